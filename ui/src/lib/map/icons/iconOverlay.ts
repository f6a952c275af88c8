// The icon overlay's drawing: atlas frames, badges, labels and stat boxes at province centres, faded in with the
// zoom, over a canvas in CSS pixels. Pure over a 2D context so it runs the same in the page and in its tests.
import type { MapPoint } from '../surface/centroids';
import type { ViewTransform } from '../surface/viewport';

/** What the overlay draws on one province; every member is optional. */
export interface OverlayItem {
	/** Atlas frame drawn centred on the province. */
	iconIndex?: number;
	/** Atlas frame drawn small at the icon's upper right corner. */
	badgeIndex?: number;
	/** Text in a dark box on the province. */
	label?: string;
	/** Lines of a dark box. */
	statBox?: string[];
	/** Atlas frames in front of the stat box lines, one per line. */
	statIcons?: number[];
}

/** An icon atlas ready to draw: its frames side by side in `image`. */
export interface OverlayAtlas {
	image: CanvasImageSource;
	frameW: number;
	frameH: number;
	count: number;
}

export interface OverlayConfig {
	/** At or below this scale nothing is drawn. */
	fadeStart: number;
	/** From this scale up everything is fully opaque. */
	fadeEnd: number;
	/** Icon side in map pixels, before the limits. */
	baseMapSize: number;
	minPx: number;
	maxPx: number;
}

export const DEFAULT_OVERLAY_CONFIG: Readonly<OverlayConfig> = { fadeStart: 2, fadeEnd: 3, baseMapSize: 12, minPx: 14, maxPx: 44 };

export const OVERLAY_FONT = 'Inter, system-ui, sans-serif';
export const LABEL_FILL = 'rgba(20, 24, 29, 0.72)';
export const LABEL_TEXT = '#eef1f5';
export const STAT_FILL = 'rgba(20, 24, 29, 0.78)';
export const STAT_TEXT = '#dfe4ea';
/** Gap between a stat icon and its text. */
const STAT_GAP = 3;
/** Room beyond the canvas in which an item's point still draws, on top of the icon's half side. */
const VIEW_MARGIN = 8;

export interface Rect {
	x: number;
	y: number;
	width: number;
	height: number;
}

/** The overlay's opacity at a view scale: 0 up to fadeStart, 1 from fadeEnd, linear between. */
export function overlayAlpha(scale: number, config: OverlayConfig = DEFAULT_OVERLAY_CONFIG): number {
	if (scale <= config.fadeStart) return 0;
	if (scale >= config.fadeEnd) return 1;
	return (scale - config.fadeStart) / (config.fadeEnd - config.fadeStart);
}

/** The icon's side in CSS pixels at a view scale. */
export function iconSide(scale: number, config: OverlayConfig = DEFAULT_OVERLAY_CONFIG): number {
	return Math.min(config.maxPx, Math.max(config.minPx, config.baseMapSize * scale));
}

/** A frame number within an atlas of `count` frames. */
export function clampFrame(frame: number, count: number): number {
	return Math.max(0, Math.min(frame, count - 1));
}

/** Whether a screen point lies within the canvas widened by the icon's half side `a` and a margin. */
export function onScreen(x: number, y: number, a: number, width: number, height: number): boolean {
	const m = a + VIEW_MARGIN;
	return x >= -m && x <= width + m && y >= -m && y <= height + m;
}

/** The badge square beside an icon of side `s` centred on (x, y). */
export function badgeRect(x: number, y: number, s: number): Rect {
	const b = 0.6 * s;
	return { x: x + s / 2 - 0.55 * b, y: y - s / 2 - 0.25 * b, width: b, height: b };
}

export function labelFontSize(s: number): number {
	return Math.max(9, Math.min(16, 0.42 * s));
}

/** The label's box for a text `textWidth` wide, centred on (x, y). */
export function labelBox(x: number, y: number, textWidth: number, fontSize: number): Rect {
	const width = textWidth + 8;
	const height = fontSize + 4;
	return { x: x - width / 2, y: y - height / 2, width, height };
}

export function statFontSize(s: number): number {
	return Math.max(9, Math.min(14, 0.34 * s));
}

export interface StatLayout {
	box: Rect;
	/** 0 without icons. */
	iconSide: number;
	/** Where each line's icon goes (its top-left corner) and where its text is anchored, middle baseline. */
	lines: { iconX: number; iconY: number; textX: number; textY: number }[];
	/** "left" after the icons, "center" on the point without them. */
	align: 'left' | 'center';
}

/** The stat box of `lines` lines, the widest text `widest` wide, centred on (x, y). */
export function statLayout(x: number, y: number, lines: number, widest: number, fontSize: number, withIcons: boolean): StatLayout {
	const lineHeight = fontSize + 3;
	const side = withIcons ? Math.round(0.9 * lineHeight) : 0;
	const gap = withIcons ? STAT_GAP : 0;
	const width = widest + side + gap + 8;
	const height = lines * lineHeight + 3;
	const box = { x: x - width / 2, y: y - height / 2, width, height };
	const placed = [];
	for (let i = 0; i < lines; i++) {
		const textY = box.y + 3 + i * lineHeight + lineHeight / 2 - 1;
		placed.push(
			withIcons
				? { iconX: box.x + 4, iconY: textY - side / 2, textX: box.x + 4 + side + gap, textY }
				: { iconX: 0, iconY: 0, textX: x, textY }
		);
	}
	return { box, iconSide: side, lines: placed, align: withIcons ? 'left' : 'center' };
}

/** The part of a 2D context the overlay uses. */
export type OverlayContext = Pick<
	CanvasRenderingContext2D,
	'globalAlpha' | 'font' | 'fillStyle' | 'textAlign' | 'textBaseline' | 'drawImage' | 'fillRect' | 'fillText' | 'measureText'
>;

export interface OverlayScene {
	items: ReadonlyMap<number, OverlayItem>;
	centres: ReadonlyMap<number, MapPoint> | null;
	atlas: OverlayAtlas | null;
	view: ViewTransform;
	/** The canvas size in CSS pixels. */
	width: number;
	height: number;
	config?: OverlayConfig;
}

/** Draws atlas frame `frame` (clamped to the atlas) into the square of `side` at (x, y). */
export function drawAtlasFrame(context: Pick<OverlayContext, 'drawImage'>, atlas: OverlayAtlas, frame: number, x: number, y: number, side: number): void {
	const u = clampFrame(frame, atlas.count);
	context.drawImage(atlas.image, u * atlas.frameW, 0, atlas.frameW, atlas.frameH, x, y, side, side);
}

/**
 * The placeholder of an icon that has no frame to show: the square filled in `color`, a darker outline and the
 * diagonal from the lower left to the upper right in a lighter tone.
 */
export function drawFramePlaceholder(
	context: Pick<CanvasRenderingContext2D, 'fillStyle' | 'strokeStyle' | 'lineWidth' | 'fillRect' | 'strokeRect' | 'beginPath' | 'moveTo' | 'lineTo' | 'stroke'>,
	[r, g, b]: readonly [number, number, number],
	side: number
): void {
	const line = Math.max(1, Math.round(side / 12));
	const tone = (factor: number, floor: number) => [r, g, b].map((c) => Math.max(floor, Math.round(c * factor))).join(', ');
	context.fillStyle = `rgb(${r}, ${g}, ${b})`;
	context.fillRect(0, 0, side, side);
	context.lineWidth = line;
	context.strokeStyle = `rgb(${tone(0.45, 0)})`;
	context.strokeRect(line / 2, line / 2, side - line, side - line);
	context.strokeStyle = `rgb(${tone(1, 180)})`;
	context.beginPath();
	context.moveTo(line, side - line);
	context.lineTo(side - line, line);
	context.stroke();
}

/**
 * Draws the scene on a cleared context whose transform maps CSS pixels to the canvas; returns how many items
 * were drawn (those whose point lies near the canvas).
 */
export function drawIconOverlay(context: OverlayContext, scene: OverlayScene): number {
	const config = scene.config ?? DEFAULT_OVERLAY_CONFIG;
	const { scale, offsetX, offsetY } = scene.view;
	const alpha = overlayAlpha(scale, config);
	if (alpha === 0 || scene.items.size === 0 || !scene.centres || scene.centres.size === 0) return 0;
	const s = iconSide(scale, config);
	const a = s / 2;
	const atlas = scene.atlas && scene.atlas.count > 0 ? scene.atlas : null;
	const labelFont = `${labelFontSize(s)}px ${OVERLAY_FONT}`;
	const statSize = statFontSize(s);
	const statFont = `${statSize}px ${OVERLAY_FONT}`;
	context.globalAlpha = alpha;
	context.textBaseline = 'middle';
	// Setting a font and measuring a text are the costly calls: the font changes only between a label and a stat
	// box, and the same few texts (development values) recur on most provinces.
	let font = '';
	const useFont = (next: string) => {
		if (font !== next) context.font = font = next;
	};
	const widths = new Map<string, number>();
	const widthOf = (text: string) => {
		let width = widths.get(font + '|' + text);
		if (width === undefined) widths.set(font + '|' + text, (width = context.measureText(text).width));
		return width;
	};
	let drawn = 0;
	for (const [id, item] of scene.items) {
		const centre = scene.centres.get(id);
		if (!centre) continue;
		const x = centre.x * scale + offsetX;
		const y = centre.y * scale + offsetY;
		if (!onScreen(x, y, a, scene.width, scene.height)) continue;
		drawn++;
		if (item.iconIndex !== undefined && atlas) {
			drawAtlasFrame(context, atlas, item.iconIndex, x - a, y - a, s);
			if (item.badgeIndex !== undefined) {
				const badge = badgeRect(x, y, s);
				drawAtlasFrame(context, atlas, item.badgeIndex, badge.x, badge.y, badge.width);
			}
		}
		if (item.label !== undefined) {
			useFont(labelFont);
			const box = labelBox(x, y, widthOf(item.label), labelFontSize(s));
			context.fillStyle = LABEL_FILL;
			context.fillRect(box.x, box.y, box.width, box.height);
			context.fillStyle = LABEL_TEXT;
			context.textAlign = 'center';
			context.fillText(item.label, x, y + 0.5);
		}
		if (item.statBox !== undefined && item.statBox.length > 0) {
			const texts = item.statBox;
			useFont(statFont);
			let widest = 0;
			for (const text of texts) widest = Math.max(widest, widthOf(text));
			const icons = atlas && item.statIcons && item.statIcons.length === texts.length ? item.statIcons : null;
			const layout = statLayout(x, y, texts.length, widest, statSize, icons !== null);
			context.fillStyle = STAT_FILL;
			context.fillRect(layout.box.x, layout.box.y, layout.box.width, layout.box.height);
			context.fillStyle = STAT_TEXT;
			context.textAlign = layout.align;
			texts.forEach((text, i) => {
				const line = layout.lines[i];
				if (icons) drawAtlasFrame(context, atlas!, icons[i], line.iconX, line.iconY, layout.iconSide);
				context.fillText(text, line.textX, line.textY);
			});
		}
	}
	context.globalAlpha = 1;
	return drawn;
}
