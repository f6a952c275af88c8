// The recoloured map: the base (the mode's image with pending provinces repainted) and the overlay (the
// highlight), which the map canvas draws instead of the bare image. A full-size map's buffer is 46 MB, whose
// fresh pages cost more to fault in than any pass over them, so the base is read out of the image only
// once a province is repainted, and the overlay covers only the box of the highlighted provinces.
import { provinceBoxes } from './provinceBoxes';
import type { ProvinceIdRaster } from './provinceIdRaster';
import { copyOverrides, paintOverrides, repaintChanged, type OverrideColor } from '../modes/recolor';

interface Surface {
	canvas: HTMLCanvasElement;
	context: CanvasRenderingContext2D;
}

function surfaceOf(width: number, height: number): Surface {
	const canvas = document.createElement('canvas');
	canvas.width = width;
	canvas.height = height;
	const context = canvas.getContext('2d');
	if (context === null) throw new Error('The browser gave no 2D canvas for the map');
	return { canvas, context };
}

/** Transparent pixels around the highlighted box, so that a smoothed draw fades its edge as over the whole map. */
const OVERLAY_MARGIN = 2;

/** Where the highlight lies on the map and its size; its canvas may be larger. */
interface Overlay {
	x: number;
	y: number;
	width: number;
	height: number;
}

/**
 * The highlight's canvas and pixels, kept from one layer to the next and only grown: a hover moving over bigger
 * and smaller groups allocates nothing, and a full-size one is allocated once.
 */
interface OverlaySurface extends Surface {
	image: ImageData;
	pixels: Uint32Array;
	/** The layer whose highlight it holds. */
	owner: RecolorLayer | null;
}

let keptOverlay: OverlaySurface | null = null;

/** A surface of at least this size, grown by half again at least (up to the map's size) so a few steps reach any box. */
function overlaySurface(width: number, height: number, mapWidth: number, mapHeight: number): OverlaySurface {
	const held = keptOverlay;
	if (held && held.image.width >= width && held.image.height >= height) return held;
	const grow = (needed: number, had: number, most: number) => Math.max(needed, Math.min(most, Math.ceil(had * 1.5)));
	const grown = surfaceOf(grow(width, held?.image.width ?? 0, mapWidth), grow(height, held?.image.height ?? 0, mapHeight));
	const image = grown.context.createImageData(grown.canvas.width, grown.canvas.height);
	if (held) held.canvas.width = held.canvas.height = 0;
	keptOverlay = { ...grown, image, pixels: new Uint32Array(image.data.buffer), owner: null };
	return keptOverlay;
}

/** The repainted image: its canvas, its pixels and the reference they are repainted from. */
interface Repaint extends Surface {
	image: ImageData;
	/** The image as loaded, or as committed after a save. */
	pristine: Uint8ClampedArray;
}

export class RecolorLayer {
	readonly width: number;
	readonly height: number;
	readonly ids: Uint16Array;
	#image: CanvasImageSource;
	#repaint: Repaint | null = null;
	/** The provinces the base shows repainted, in their colours; empty while it shows pristine. */
	#shown = new Map<number, OverrideColor>();
	/** Where the highlight lies; null while nothing is lit. */
	#overlay: Overlay | null = null;

	/** `image` must have the raster's size. */
	constructor(image: CanvasImageSource, raster: ProvinceIdRaster) {
		this.width = raster.width;
		this.height = raster.height;
		this.ids = raster.ids;
		this.#image = image;
	}

	/** What the map canvas draws: the image itself until a province was repainted. */
	get base(): CanvasImageSource {
		return this.#repaint?.canvas ?? this.#image;
	}

	/** Draws the highlight of the last `setHighlight` in map coordinates; nothing while none is lit. */
	drawHighlight(context: CanvasRenderingContext2D): void {
		const overlay = this.#overlay;
		if (!overlay || keptOverlay?.owner !== this) return;
		const { x, y, width, height } = overlay;
		context.drawImage(keptOverlay.canvas, 0, 0, width, height, x, y, width, height);
	}

	#pixels(): Repaint {
		if (this.#repaint) return this.#repaint;
		const surface = surfaceOf(this.width, this.height);
		surface.context.drawImage(this.#image, 0, 0);
		const image = surface.context.getImageData(0, 0, this.width, this.height);
		this.#repaint = { ...surface, image, pristine: image.data.slice() };
		return this.#repaint;
	}

	/**
	 * Repaints the base from pristine with these provinces in their override colours. Only the provinces whose
	 * colour changed since the last call are repainted and put back, inside their boxes, unless they cover so
	 * much of the map that one pass over all of it is cheaper.
	 */
	setOverrides(overrides: Map<number, OverrideColor>): void {
		if (overrides.size === 0 && this.#shown.size === 0) return;
		const { context, image, pristine } = this.#pixels();
		const boxes = repaintChanged(image.data, pristine, this.ids, this.width, provinceBoxes(this), this.#shown, overrides);
		if (boxes === null) {
			image.data.set(pristine);
			if (overrides.size > 0) paintOverrides(image.data, pristine, this.ids, this.width, overrides);
			context.putImageData(image, 0, 0);
		} else {
			for (const box of boxes) context.putImageData(image, 0, 0, box.left, box.top, box.right - box.left + 1, box.bottom - box.top + 1);
		}
		this.#shown = copyOverrides(overrides);
	}

	/** The current repaint becomes the reference: after a save the files say what the map shows. */
	commit(): void {
		if (!this.#repaint) return;
		this.#repaint.pristine.set(this.#repaint.image.data);
		this.#shown = new Map();
	}

	/**
	 * Writes the table's colour of each pixel's province (packed little-endian RGBA) into the overlay, which
	 * covers the box of the provinces the table colours: a hover touches its own pixels, not the map's.
	 */
	setHighlight(table: Uint32Array): void {
		const boxes = provinceBoxes(this);
		const lit: number[] = [];
		let left = this.width;
		let top = this.height;
		let right = -1;
		let bottom = -1;
		let litArea = 0;
		const end = Math.min(table.length, boxes.length / 4);
		for (let id = 0; id < end; id++) {
			const b = 4 * id;
			if (table[id] === 0 || boxes[b + 2] < 0) continue;
			lit.push(id);
			left = Math.min(left, boxes[b]);
			top = Math.min(top, boxes[b + 1]);
			right = Math.max(right, boxes[b + 2]);
			bottom = Math.max(bottom, boxes[b + 3]);
			litArea += (boxes[b + 2] - boxes[b] + 1) * (boxes[b + 3] - boxes[b + 1] + 1);
		}
		this.#overlay = null;
		if (lit.length === 0) return;
		left = Math.max(0, left - OVERLAY_MARGIN);
		top = Math.max(0, top - OVERLAY_MARGIN);
		right = Math.min(this.width - 1, right + OVERLAY_MARGIN);
		bottom = Math.min(this.height - 1, bottom + OVERLAY_MARGIN);
		const w = right - left + 1;
		const h = bottom - top + 1;
		const surface = overlaySurface(w, h, this.width, this.height);
		surface.owner = this;
		const { context, image, pixels } = surface;
		// One row and column past the box stay clear, so that a smoothed draw of the box reads nothing older.
		const stride = image.width;
		const clearWidth = Math.min(w + 1, stride);
		const clearHeight = Math.min(h + 1, image.height);
		for (let y = 0; y < clearHeight; y++) pixels.fill(0, y * stride, y * stride + clearWidth);
		const { ids, width } = this;
		if (litArea < w * h) {
			// Scattered provinces: each one's own box.
			for (const id of lit) {
				const b = 4 * id;
				const color = table[id];
				for (let y = boxes[b + 1]; y <= boxes[b + 3]; y++) {
					const from = y * width;
					const to = (y - top) * stride - left;
					for (let x = boxes[b]; x <= boxes[b + 2]; x++) if (ids[from + x] === id) pixels[to + x] = color;
				}
			}
		} else {
			for (let y = top; y <= bottom; y++) {
				const from = y * width;
				const to = (y - top) * stride - left;
				for (let x = left; x <= right; x++) pixels[to + x] = table[ids[from + x]];
			}
		}
		context.putImageData(image, 0, 0, 0, 0, clearWidth, clearHeight);
		this.#overlay = { x: left, y: top, width: w, height: h };
	}

	/** Lets the browser free the repaint's backing store at once instead of at the next collection. */
	release(): void {
		if (this.#repaint) this.#repaint.canvas.width = this.#repaint.canvas.height = 0;
		this.#repaint = null;
		this.#shown = new Map();
		if (keptOverlay?.owner === this) keptOverlay.owner = null;
		this.#overlay = null;
	}
}
