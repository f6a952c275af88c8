// Repainting provinces of a map image in override colours, pixel by pixel, keeping their borders visible.
import { sameRgb, type Rgb } from '$lib/edits/typedEdit';

/** A province's repaint colour: plain, or diagonal bands of fill and stripe as the core draws occupied land. */
export type OverrideColor = Rgb | { fill: Rgb; stripe: Rgb };

export type PixelBuffer = Uint8ClampedArray | Uint8Array;

/** Width of one diagonal band of a striped override, in map pixels. */
const STRIPE_WIDTH = 8;
/** Border pixels are darkened to this share of the colour. */
const BORDER_SHADE = 0.86;
/** The core's border colour; a border pixel of it stays, so repainted land keeps its drawn borders. */
const BORDER_RGB: Rgb = [96, 96, 94];

function sameOverride(a: OverrideColor, b: OverrideColor): boolean {
	if (Array.isArray(a) || Array.isArray(b)) return Array.isArray(a) && Array.isArray(b) && sameRgb(a, b);
	return sameRgb(a.fill, b.fill) && sameRgb(a.stripe, b.stripe);
}

/** Whether two repaints give the same provinces the same colours. */
export function sameOverrides(a: ReadonlyMap<number, OverrideColor>, b: ReadonlyMap<number, OverrideColor>): boolean {
	if (a.size !== b.size) return false;
	for (const [id, color] of a) {
		const other = b.get(id);
		if (other === undefined || !sameOverride(color, other)) return false;
	}
	return true;
}

/** A copy that later changes to the repaint's maps and colours leave alone. */
export function copyOverrides(overrides: ReadonlyMap<number, OverrideColor>): Map<number, OverrideColor> {
	const copy = new Map<number, OverrideColor>();
	for (const [id, color] of overrides) copy.set(id, Array.isArray(color) ? [color[0], color[1], color[2]] : { fill: [...color.fill], stripe: [...color.stripe] });
	return copy;
}

/** The colour of `override` at pixel index `d` of a map `width` pixels wide. */
export function overrideColorAt(override: OverrideColor, d: number, width: number): Rgb {
	if (Array.isArray(override)) return override;
	const x = d % width;
	const y = Math.floor(d / width);
	return Math.floor((x + y) / STRIPE_WIDTH) % 2 === 0 ? override.fill : override.stripe;
}

/** `rgb` (optionally darkened as a border) as the low three bytes of a little-endian RGBA word. */
function packRgb(rgb: Rgb, shade: number): number {
	const [r, g, b] = shade === 1 ? rgb : rgb.map((c) => Math.trunc(c * shade));
	return r | (g << 8) | (b << 16);
}

const BORDER_WORD = packRgb(BORDER_RGB, 1);
const ALPHA_MASK = 0xff000000;

/** A rectangle of map pixels, inclusive: what one repaint touches. */
export interface PixelBox {
	left: number;
	top: number;
	right: number;
	bottom: number;
}

/**
 * Writes the override colour of every pixel whose province has one into `out` (RGBA), darkening border pixels
 * against `pristine` (RGBA, the reference image), over the whole map or only inside `boxes`. Pixels of other
 * provinces and every alpha byte are left alone. The colours are packed per province id first and written as
 * whole words, a full-size map having 11 million pixels; buffers whose length or offset is not word-aligned are
 * read through a copy.
 */
export function paintOverrides(
	out: PixelBuffer,
	pristine: PixelBuffer,
	ids: Uint16Array,
	width: number,
	overrides: ReadonlyMap<number, OverrideColor>,
	boxes?: readonly PixelBox[]
): void {
	const has = new Uint8Array(65536);
	const fill = new Uint32Array(65536);
	const fillBorder = new Uint32Array(65536);
	const stripe = new Uint32Array(65536);
	const stripeBorder = new Uint32Array(65536);
	for (const [id, override] of overrides) {
		if (id < 0 || id >= has.length) continue;
		const plain = Array.isArray(override) ? override : override.fill;
		const band = Array.isArray(override) ? override : override.stripe;
		has[id] = 1;
		fill[id] = packRgb(plain, 1);
		fillBorder[id] = packRgb(plain, BORDER_SHADE);
		stripe[id] = packRgb(band, 1);
		stripeBorder[id] = packRgb(band, BORDER_SHADE);
	}
	const words = (buffer: PixelBuffer) => new Uint32Array(buffer.buffer, buffer.byteOffset, ids.length);
	const aligned = out.byteOffset % 4 === 0 && pristine.byteOffset % 4 === 0;
	const target = aligned ? out : new Uint8Array(out);
	const outWords = words(aligned ? out : target);
	const pristineWords = words(aligned ? pristine : new Uint8Array(pristine));
	const height = Math.floor(ids.length / width);
	const regions = boxes ?? [{ left: 0, top: 0, right: width - 1, bottom: height - 1 }];
	for (const box of regions) {
		for (let y = Math.max(0, box.top); y <= Math.min(height - 1, box.bottom); y++) {
			// The first row has no row above: its own ids stand in, so only the left neighbour can differ.
			const above = y > 0 ? width : 0;
			const right = Math.min(width - 1, box.right);
			for (let x = Math.max(0, box.left), d = y * width + x; x <= right; x++, d++) {
				const id = ids[d];
				if (has[id] === 0) continue;
				const striped = ((x + y) >> 3) & 1;
				if ((x === 0 || ids[d - 1] === id) && ids[d - above] === id) {
					outWords[d] = (outWords[d] & ALPHA_MASK) | (striped ? stripe[id] : fill[id]);
				} else if ((pristineWords[d] & 0xffffff) !== BORDER_WORD) {
					outWords[d] = (outWords[d] & ALPHA_MASK) | (striped ? stripeBorder[id] : fillBorder[id]);
				}
			}
		}
	}
	if (!aligned) out.set(target);
}

/**
 * Brings `out`, which shows `shown` painted over `pristine`, to `next` by repainting only the provinces whose
 * colour changed, inside their boxes (`provinceBoxes`, four entries per id): a brush stroke changes a few
 * provinces of a map of millions of pixels. Gives the boxes it touched, or null when they would cover more than
 * `fullShare` of the map, so that one pass over all of it is cheaper, and then leaves `out` alone.
 */
export function repaintChanged(
	out: PixelBuffer,
	pristine: PixelBuffer,
	ids: Uint16Array,
	width: number,
	provinceBoxes: Int32Array,
	shown: ReadonlyMap<number, OverrideColor>,
	next: ReadonlyMap<number, OverrideColor>,
	fullShare = 0.25
): PixelBox[] | null {
	const changed: number[] = [];
	for (const [id, color] of next) {
		const before = shown.get(id);
		if (before === undefined || !sameOverride(before, color)) changed.push(id);
	}
	for (const id of shown.keys()) if (!next.has(id)) changed.push(id);
	// The changed provinces that lie on the raster, each with its box.
	const onRaster: number[] = [];
	const boxes: PixelBox[] = [];
	let area = 0;
	for (const id of changed) {
		const b = 4 * id;
		if (id < 0 || b + 3 >= provinceBoxes.length || provinceBoxes[b + 2] < 0) continue;
		const box = { left: provinceBoxes[b], top: provinceBoxes[b + 1], right: provinceBoxes[b + 2], bottom: provinceBoxes[b + 3] };
		onRaster.push(id);
		boxes.push(box);
		area += (box.right - box.left + 1) * (box.bottom - box.top + 1);
	}
	if (area > fullShare * ids.length) return null;
	// Back to the reference first: a province leaving the repaint shows its own colour again.
	const outWords = out.byteOffset % 4 === 0 ? new Uint32Array(out.buffer, out.byteOffset, ids.length) : null;
	const pristineWords = pristine.byteOffset % 4 === 0 ? new Uint32Array(pristine.buffer, pristine.byteOffset, ids.length) : null;
	const repainted = new Map<number, OverrideColor>();
	onRaster.forEach((id, i) => {
		const { left, top, right, bottom } = boxes[i];
		for (let y = top; y <= bottom; y++) {
			for (let x = left, d = y * width + x; x <= right; x++, d++) {
				if (ids[d] !== id) continue;
				if (outWords && pristineWords) outWords[d] = pristineWords[d];
				else out.set(pristine.subarray(4 * d, 4 * d + 4), 4 * d);
			}
		}
		const color = next.get(id);
		if (color !== undefined) repainted.set(id, color);
	});
	if (repainted.size > 0) paintOverrides(out, pristine, ids, width, repainted, boxes);
	return boxes;
}
