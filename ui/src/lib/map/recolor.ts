// Repainting provinces of a map image in override colours, pixel by pixel, keeping their borders visible.
import type { Rgb } from '$lib/edits/typedEdit';

/** A province's repaint colour: plain, or diagonal bands of fill and stripe as the core draws occupied land. */
export type OverrideColor = Rgb | { fill: Rgb; stripe: Rgb };

export type PixelBuffer = Uint8ClampedArray | Uint8Array;

/** Width of one diagonal band of a striped override, in map pixels. */
const STRIPE_WIDTH = 8;
/** Border pixels are darkened to this share of the colour. */
const BORDER_SHADE = 0.86;
/** The core's border colour; a border pixel of it stays, so repainted land keeps its drawn borders. */
const BORDER_RGB: Rgb = [96, 96, 94];

/** The colour of `override` at pixel index `d` of a map `width` pixels wide. */
export function overrideColorAt(override: OverrideColor, d: number, width: number): Rgb {
	if (Array.isArray(override)) return override;
	const x = d % width;
	const y = Math.floor(d / width);
	return Math.floor((x + y) / STRIPE_WIDTH) % 2 === 0 ? override.fill : override.stripe;
}

/**
 * Writes the override colour of every pixel whose province has one into `out` (RGBA), darkening border pixels
 * against `pristine` (RGBA, the reference image). Pixels of other provinces and every alpha byte are left alone.
 */
export function paintOverrides(out: PixelBuffer, pristine: PixelBuffer, ids: Uint16Array, width: number, overrides: Map<number, OverrideColor>): void {
	// An array indexed by id: a map lookup per pixel costs more than the painting on a full-size map.
	const byId: (OverrideColor | undefined)[] = new Array(65536);
	for (const [id, override] of overrides) if (id >= 0 && id < byId.length) byId[id] = override;
	for (let d = 0; d < ids.length; d++) {
		const id = ids[d];
		const override = byId[id];
		if (override === undefined) continue;
		const color = overrideColorAt(override, d, width);
		const p = d * 4;
		const border = (d % width > 0 && ids[d - 1] !== id) || (d >= width && ids[d - width] !== id);
		if (!border) {
			out[p] = color[0];
			out[p + 1] = color[1];
			out[p + 2] = color[2];
		} else if (pristine[p] !== BORDER_RGB[0] || pristine[p + 1] !== BORDER_RGB[1] || pristine[p + 2] !== BORDER_RGB[2]) {
			out[p] = Math.trunc(color[0] * BORDER_SHADE);
			out[p + 1] = Math.trunc(color[1] * BORDER_SHADE);
			out[p + 2] = Math.trunc(color[2] * BORDER_SHADE);
		}
	}
}
