// The province bitmap as the province-colours tools preview it: the queued paint and dissolve operations
// applied to the mode image's RGBA pixels exactly as the core applies them at save, and the province ids read
// back from the resulting colours. The large buffers are kept at module level and refilled, because a fresh
// 32 MiB buffer costs more to fault in than a pass over it.
import type { BmpOp, Rgb, TypedEdit } from '$lib/edits/typedEdit';
import { NO_VALUE } from '../modes/modeData';

/** The file the tools edit. */
export const PROVINCE_BITMAP = 'map/provinces.bmp';

/** One entry per 24-bit colour, R × 65536 + G × 256 + B. */
const COLOR_COUNT = 1 << 24;
const RGB_MASK = 0xffffff;
const ALPHA_MASK = 0xff000000;

/** A map-sized image: RGBA bytes, row by row from the top left. */
export interface RgbaImage {
	width: number;
	height: number;
	pixels: Uint8ClampedArray;
}

/** A province carved since the last save, whose colour the raster does not know yet. */
export interface CarvedColor {
	id: number;
	color: Rgb;
}

/** A rectangle of map pixels; `right` and `bottom` are exclusive. */
export interface PixelRect {
	left: number;
	top: number;
	right: number;
	bottom: number;
}

let colorTable: Uint16Array | null = null;

/** The colour table's index of a colour. */
export function colorIndex([r, g, b]: Rgb): number {
	return (r << 16) | (g << 8) | b;
}

/** The colour as the low three bytes of a little-endian RGBA word, as the pixel loops read it. */
function wordOf([r, g, b]: Rgb): number {
	return r | (g << 8) | (b << 16);
}

/** The pixels as one little-endian RGBA word each. */
function wordsOf(pixels: Uint8ClampedArray): Uint32Array {
	return new Uint32Array(pixels.buffer, pixels.byteOffset, pixels.byteLength >> 2);
}

/**
 * Colour → province id, 65535 where unknown: every base pixel's colour gets the raster's id there (later pixels
 * win; the raster's 0, a colour of no province, stays unknown), then each carved colour its id. One table for
 * the page, refilled on every call.
 */
export function buildColorTable(base: Uint8ClampedArray, ids: Uint16Array, carved: Iterable<CarvedColor>): Uint16Array {
	colorTable ??= new Uint16Array(COLOR_COUNT);
	const table = colorTable;
	table.fill(NO_VALUE);
	const words = wordsOf(base);
	for (let p = 0; p < ids.length; p++) {
		const id = ids[p];
		if (id === 0) continue;
		const w = words[p];
		table[((w & 0xff) << 16) | (w & 0xff00) | ((w >>> 16) & 0xff)] = id;
	}
	for (const { id, color } of carved) table[colorIndex(color)] = id;
	return table;
}

/** Gives the listed pixels the colour; indices past the image are skipped. Alpha stays. */
export function paintPixels(words: Uint32Array, pixels: Iterable<number>, color: Rgb): void {
	const word = wordOf(color);
	const count = words.length;
	for (const p of pixels) if (p >= 0 && p < count) words[p] = (words[p] & ALPHA_MASK) | word;
}

/**
 * Calls `visit` with the neighbours of p in the order left, right, up, down (the last two where they exist);
 * rows wrap east to west, columns do not. Stops when `visit` answers true.
 */
function forEachNeighbour(p: number, width: number, height: number, visit: (n: number) => boolean): void {
	const x = p % width;
	const y = (p - x) / width;
	if (visit(x === 0 ? p + width - 1 : p - 1)) return;
	if (visit(x === width - 1 ? p - width + 1 : p + 1)) return;
	if (y > 0 && visit(p - width)) return;
	if (y < height - 1) visit(p + width);
}

/**
 * Hands every pixel of `from` to the nearest target-coloured pixel reached through `from` pixels (ties to the
 * seed queued first, seeds in ascending index); patches no target reaches take the first target. Without
 * targets nothing changes: the core refuses such a dissolve, and the tools never queue one.
 */
export function dissolvePixels(words: Uint32Array, width: number, height: number, from: Rgb, into: readonly Rgb[]): void {
	if (into.length === 0) return;
	const fromWord = wordOf(from);
	const targets = into.map(wordOf);
	const fromList: number[] = [];
	for (let p = 0; p < words.length; p++) if ((words[p] & RGB_MASK) === fromWord) fromList.push(p);
	if (fromList.length === 0) return;
	// Nothing is recoloured until every pixel has its colour: seeds and spread read the image as it was.
	const assigned = new Map<number, number>();
	const queue: number[] = [];
	for (const p of fromList) {
		forEachNeighbour(p, width, height, (n) => {
			const c = words[n] & RGB_MASK;
			if (!targets.includes(c)) return false;
			assigned.set(p, c);
			queue.push(p);
			return true;
		});
	}
	for (let head = 0; head < queue.length; head++) {
		const c = assigned.get(queue[head])!;
		forEachNeighbour(queue[head], width, height, (n) => {
			if ((words[n] & RGB_MASK) === fromWord && !assigned.has(n)) {
				assigned.set(n, c);
				queue.push(n);
			}
			return false;
		});
	}
	for (const p of fromList) words[p] = (words[p] & ALPHA_MASK) | (assigned.get(p) ?? targets[0]);
}

/** Applies the operations in order, each seeing the pixels the previous ones left. */
export function applyBmpOps(image: RgbaImage, ops: readonly BmpOp[]): void {
	const words = wordsOf(image.pixels);
	for (const op of ops) {
		if (op.op === 'paint') paintPixels(words, op.pixels, op.color);
		else dissolvePixels(words, image.width, image.height, op.from, op.into);
	}
}

/** The preview's pixels: `base` copied into `out`, then every queued operation on the province bitmap, in order. */
export function rebuildPreview(out: RgbaImage, base: Uint8ClampedArray, edits: readonly TypedEdit[]): void {
	out.pixels.set(base);
	for (const edit of edits) if (edit.kind === 'provinceBmp' && edit.file === PROVINCE_BITMAP) applyBmpOps(out, edit.ops);
}

/** Every pixel's province id: the colour table's entry for its colour. */
export function deriveRaster(pixels: Uint8ClampedArray, table: Uint16Array, out: Uint16Array): void {
	const words = wordsOf(pixels);
	for (let p = 0; p < out.length; p++) {
		const w = words[p];
		out[p] = table[((w & 0xff) << 16) | (w & 0xff00) | ((w >>> 16) & 0xff)];
	}
}

/** The colour of the province's first pixel (lowest index); null when the province has no pixel. */
export function provinceColor(pixels: Uint8ClampedArray, raster: Uint16Array, id: number): Rgb | null {
	const p = raster.indexOf(id);
	if (p < 0) return null;
	return [pixels[p * 4], pixels[p * 4 + 1], pixels[p * 4 + 2]];
}

/** Every pixel index of the province, ascending. */
export function provincePixels(raster: Uint16Array, id: number): number[] {
	const found: number[] = [];
	for (let p = raster.indexOf(id); p >= 0; p = raster.indexOf(id, p + 1)) found.push(p);
	return found;
}

/** The other provinces found left, right, above and below the province's pixels (rows wrapping). */
export function borderingProvinces(raster: Uint16Array, width: number, height: number, id: number): Set<number> {
	const found = new Set<number>();
	const note = (n: number) => {
		const other = raster[n];
		if (other !== id && other !== NO_VALUE) found.add(other);
		return false;
	};
	for (let p = raster.indexOf(id); p >= 0; p = raster.indexOf(id, p + 1)) forEachNeighbour(p, width, height, note);
	return found;
}

/**
 * The carving brush at map pixel (cx, cy): every pixel within the radius floor(size) of it, rows outside the map
 * left out, columns wrapped around; with the rectangles (one, or two where it crosses the side) it covers.
 */
export function carvingDisc(cx: number, cy: number, size: number, width: number, height: number): { pixels: number[]; rects: PixelRect[] } {
	const r = Math.floor(size);
	const pixels: number[] = [];
	const top = Math.max(0, cy - r);
	const bottom = Math.min(height, cy + r + 1);
	for (let y = top; y < bottom; y++) {
		const dy = y - cy;
		for (let dx = -r; dx <= r; dx++) {
			if (dx * dx + dy * dy > r * r) continue;
			pixels.push(y * width + ((((cx + dx) % width) + width) % width));
		}
	}
	if (top >= bottom) return { pixels, rects: [] };
	const left = cx - r;
	const right = cx + r + 1;
	if (right - left >= width) return { pixels, rects: [{ left: 0, top, right: width, bottom }] };
	const from = ((left % width) + width) % width;
	const to = from + (right - left);
	const rects =
		to <= width
			? [{ left: from, top, right: to, bottom }]
			: [
					{ left: from, top, right: width, bottom },
					{ left: 0, top, right: to - width, bottom }
				];
	return { pixels, rects };
}

/** Colours of the selection overlay as little-endian RGBA words, alpha 120. */
const SELECTED_WORD = 255 | (120 << 8) | (60 << 16) | (120 << 24);
const TARGET_WORD = 80 | (200 << 8) | (120 << 16) | (120 << 24);

/** Which overlay colour each province id takes: 0 none, 1 selected, 2 target. */
const overlayKinds = new Uint8Array(NO_VALUE + 1);

/** The overlay over the map: the selected province and the targets in their colours, transparent elsewhere. */
export function fillSelectionOverlay(out: Uint32Array, raster: Uint16Array, selected: number, targets: Iterable<number>): void {
	overlayKinds.fill(0);
	for (const id of targets) overlayKinds[id] = 2;
	overlayKinds[selected] = 1;
	overlayKinds[NO_VALUE] = 0;
	const words = [0, SELECTED_WORD, TARGET_WORD];
	for (let p = 0; p < raster.length; p++) out[p] = words[overlayKinds[raster[p]]];
}
