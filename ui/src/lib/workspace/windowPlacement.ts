// Where workspace windows go on the page: a new window's rect, the minimum size a rect is held to, and a
// restored window brought back within reach.
import type { CatalogEntry, Size, WindowKind } from './viewCatalog';

export interface Rect {
	x: number;
	y: number;
	w: number;
	h: number;
}

/** The page's inner size and the bottom tool bar's height. */
export interface PageSize {
	width: number;
	height: number;
	bottomToolbar: number;
}

const NO_PAGE: PageSize = { width: 1200, height: 800, bottomToolbar: 0 };
/** Below the editor's top bar. */
const TOP = 48;
const EDGE = 12;
const CASCADE_X = 22;
const CASCADE_Y = 18;
const CASCADE_LENGTH = 8;
/** A title bar with its borders: each docked window below another on its side keeps its title bar in view. */
const DOCK_STEP = 36;
/** The minimum size of a window without tabs. */
export const EMPTY_WINDOW_MIN: Size = { w: 320, h: 240 };
/** How much of a restored window must stay on the page: enough of the title bar to grab it. */
const KEEP_VISIBLE_X = 40;
const KEEP_VISIBLE_Y = 34;

/** A window already on the page, as far as placing another one goes. */
export interface PlacedWindow {
	kind: WindowKind;
	rect: Rect;
}

/**
 * New floating windows cascade, eight to a round, by the number of floating windows open. A window docked to a
 * side goes down one title bar into the first step no window docked there holds, so the title bar (and the
 * Close button) of every window on that side stays in reach.
 */
export function defaultWindowRect(
	entry: Pick<CatalogEntry, 'defaultSize' | 'minSize'>,
	dock: WindowKind,
	page: PageSize | null,
	open: readonly PlacedWindow[]
): Rect {
	const { width, height, bottomToolbar } = page ?? NO_PAGE;
	const toolbar = Number.isFinite(bottomToolbar) ? bottomToolbar : 0;
	const w = Math.min(entry.defaultSize.w, Math.max(entry.minSize.w, width - 32));
	const h = Math.min(entry.defaultSize.h, Math.max(entry.minSize.h, height - 64));
	const sameKind = open.filter((window) => window.kind === dock);
	if (dock !== 'floating') {
		const y = TOP + DOCK_STEP * dockStep(sameKind);
		const x = dock === 'docked-right' ? Math.max(EDGE, width - w - EDGE) : EDGE;
		return { x, y, w, h: Math.max(240, height - y - EDGE - toolbar) };
	}
	const step = sameKind.length % CASCADE_LENGTH;
	return {
		x: Math.max(EDGE, Math.round((width - w) / 2) + CASCADE_X * step),
		y: Math.max(TOP, Math.round((height - h) / 2) + CASCADE_Y * step),
		w,
		h
	};
}

/** The first step down that no window docked to the side starts at; when all are taken, the round goes on. */
function dockStep(docked: readonly PlacedWindow[]): number {
	for (let step = 0; step < CASCADE_LENGTH; step++) {
		if (!docked.some((window) => window.rect.y === TOP + DOCK_STEP * step)) return step;
	}
	return docked.length % CASCADE_LENGTH;
}

/** Whole numbers, and never smaller than the minimum. */
export function rectWithMinimum(rect: Rect, min: Size): Rect {
	return {
		x: Math.round(rect.x),
		y: Math.round(rect.y),
		w: Math.max(min.w, Math.round(rect.w)),
		h: Math.max(min.h, Math.round(rect.h))
	};
}

/**
 * A stored rect whose title bar would lie past the page's right or bottom edge (a smaller screen than the
 * one it was saved on) is moved back along that axis so the window lies in view; its size is kept.
 */
export function rectOnPage(rect: Rect, page: PageSize | null): Rect {
	if (!page) return rect;
	const x = rect.x > page.width - KEEP_VISIBLE_X ? Math.max(0, page.width - rect.w) : rect.x;
	const y = rect.y > page.height - KEEP_VISIBLE_Y ? Math.max(0, page.height - rect.h) : rect.y;
	return x === rect.x && y === rect.y ? rect : { ...rect, x, y };
}

/** How far the windows docked to each side reach into the page, so the map's chrome can stand beside them. */
export function dockedInsets(windows: readonly PlacedWindow[], pageWidth: number): { left: number; right: number } {
	let left = 0;
	let right = 0;
	for (const { kind, rect } of windows) {
		if (kind === 'docked-left') left = Math.max(left, rect.x + rect.w);
		else if (kind === 'docked-right') right = Math.max(right, pageWidth - rect.x);
	}
	return { left: Math.max(0, left), right: Math.max(0, right) };
}
