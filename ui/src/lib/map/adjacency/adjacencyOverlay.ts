// How the straits-and-canals overlay draws the adjacency rows: each kind's dash and colour, the halo under every
// line, and the hovered and selected rows, drawn again on top, with dots at their ends.
import { wrapX, type RowLine, type Segment } from './adjacencySegments';
import type { ViewTransform } from '../surface/viewport';

export interface KindStyle {
	/** Dash lengths in screen pixels, on and off alternating; empty for a solid line. */
	dash: number[];
	color: string;
}

export const KIND_STYLES: Readonly<Record<string, KindStyle>> = {
	sea: { dash: [7, 5], color: '#4aa3df' },
	canal: { dash: [], color: '#e08a3c' },
	land: { dash: [1.5, 4], color: '#c2cf55' },
	lake: { dash: [11, 4, 2, 4], color: '#9b7be0' }
};

const OTHER_KIND: KindStyle = { dash: [4, 4], color: '#cfd4db' };

const HALO = 'rgba(10, 12, 15, 0.6)';
const MARKED = '#ffe08a';
const DOT_OUTLINE = '#10141a';
const DOT_RADIUS = 5;

export function kindStyle(kind: string): KindStyle {
	return Object.hasOwn(KIND_STYLES, kind) ? KIND_STYLES[kind] : OTHER_KIND;
}

export interface OverlayRow {
	kind: string;
	line: RowLine | null;
}

/** The size of what is drawn on, in CSS pixels: pieces wholly outside it are not traced. */
export interface ViewSize {
	width: number;
	height: number;
}

/** How far outside the view a piece may lie and still show: half the widest halo and a dot. */
const VIEW_MARGIN = DOT_RADIUS + 3;

/** The row's pieces that reach into the view as one path, a subpath each; false when none does. */
function tracePieces(context: CanvasRenderingContext2D, pieces: readonly Segment[], t: ViewTransform, view: ViewSize): boolean {
	let traced = false;
	context.beginPath();
	for (const { a, b } of pieces) {
		const ax = a.x * t.scale + t.offsetX;
		const ay = a.y * t.scale + t.offsetY;
		const bx = b.x * t.scale + t.offsetX;
		const by = b.y * t.scale + t.offsetY;
		if (Math.max(ax, bx) < -VIEW_MARGIN || Math.min(ax, bx) > view.width + VIEW_MARGIN) continue;
		if (Math.max(ay, by) < -VIEW_MARGIN || Math.min(ay, by) > view.height + VIEW_MARGIN) continue;
		context.moveTo(ax, ay);
		context.lineTo(bx, by);
		traced = true;
	}
	return traced;
}

// A stroke per row: one path of every row of a kind costs the rasteriser far more once the lines cross a lot.
function drawRow(context: CanvasRenderingContext2D, row: OverlayRow, t: ViewTransform, width: number, view: ViewSize, marked: boolean): void {
	if (row.line === null) return;
	const style = kindStyle(row.kind);
	if (tracePieces(context, row.line.pieces, t, view)) {
		context.setLineDash([]);
		context.strokeStyle = HALO;
		context.lineWidth = marked ? 5 : 3;
		context.stroke();
		context.setLineDash(style.dash);
		context.strokeStyle = marked ? MARKED : style.color;
		context.lineWidth = marked ? 2.8 : 1.7;
		context.stroke();
	}
	if (!marked) return;
	context.setLineDash([]);
	context.fillStyle = MARKED;
	context.strokeStyle = DOT_OUTLINE;
	context.lineWidth = 1.5;
	for (const end of [row.line.segment.a, row.line.segment.b]) {
		context.beginPath();
		context.arc(wrapX(end.x, width) * t.scale + t.offsetX, end.y * t.scale + t.offsetY, DOT_RADIUS, 0, Math.PI * 2);
		context.fill();
		context.stroke();
	}
}

/**
 * Draws every row with a line onto `context`, whose transform maps CSS pixels of `view`, in order: plain, or
 * `marked` (wider and bright with dots at their ends) for the layer of the hovered and selected rows
 * (`markedRows`) over the plain ones, so that a hover redraws one line, not every row.
 */
export function drawAdjacencies(
	context: CanvasRenderingContext2D,
	rows: readonly OverlayRow[],
	t: ViewTransform,
	/** The map's width in pixels. */
	width: number,
	view: ViewSize,
	marked = false
): void {
	context.lineJoin = 'round';
	context.lineCap = 'butt';
	for (const row of rows) drawRow(context, row, t, width, view, marked);
}

/** A rectangle in CSS pixels of the view. */
export interface ViewBox {
	left: number;
	top: number;
	width: number;
	height: number;
}

/**
 * The part of the view where the marked rows (`markedRows`) show, their halos and end dots included, in whole
 * pixels; null when none does. A canvas over the map costs the compositor by its size on every frame, so the
 * marked rows' layer is only this big.
 */
export function markedBox(marked: readonly OverlayRow[], t: ViewTransform, width: number, view: ViewSize): ViewBox | null {
	let left = Infinity;
	let top = Infinity;
	let right = -Infinity;
	let bottom = -Infinity;
	const take = (x: number, y: number) => {
		left = Math.min(left, x);
		top = Math.min(top, y);
		right = Math.max(right, x);
		bottom = Math.max(bottom, y);
	};
	for (const { line } of marked) {
		if (line === null) continue;
		for (const { a, b } of line.pieces) {
			take(a.x * t.scale + t.offsetX, a.y * t.scale + t.offsetY);
			take(b.x * t.scale + t.offsetX, b.y * t.scale + t.offsetY);
		}
		for (const end of [line.segment.a, line.segment.b]) take(wrapX(end.x, width) * t.scale + t.offsetX, end.y * t.scale + t.offsetY);
	}
	const x0 = Math.max(0, Math.floor(left - VIEW_MARGIN));
	const y0 = Math.max(0, Math.floor(top - VIEW_MARGIN));
	const x1 = Math.min(view.width, Math.ceil(right + VIEW_MARGIN));
	const y1 = Math.min(view.height, Math.ceil(bottom + VIEW_MARGIN));
	return x1 > x0 && y1 > y0 ? { left: x0, top: y0, width: x1 - x0, height: y1 - y0 } : null;
}

/** The hovered and then the selected row, once when they are one, leaving out an index no row has. */
export function markedRows(rows: readonly OverlayRow[], hovered: number | null, selected: number | null): OverlayRow[] {
	const marked: OverlayRow[] = [];
	for (const index of new Set([hovered, selected])) {
		const row = index === null ? undefined : rows[index];
		if (row) marked.push(row);
	}
	return marked;
}
