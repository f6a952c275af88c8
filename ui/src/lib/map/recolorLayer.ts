// The recoloured map: two off-screen canvases over the mode's image, the base (the image with pending
// provinces repainted) and the overlay (the highlight), which the map canvas draws instead of the bare image.
import type { ProvinceIdRaster } from './provinceIdRaster';
import { paintOverrides, type OverrideColor } from './recolor';

function canvasOf(width: number, height: number): { canvas: HTMLCanvasElement; context: CanvasRenderingContext2D } {
	const canvas = document.createElement('canvas');
	canvas.width = width;
	canvas.height = height;
	const context = canvas.getContext('2d');
	if (context === null) throw new Error('The browser gave no 2D canvas for the map');
	return { canvas, context };
}

export class RecolorLayer {
	readonly width: number;
	readonly height: number;
	readonly ids: Uint16Array;
	readonly base: HTMLCanvasElement;
	readonly overlay: HTMLCanvasElement;
	/** The reference for every repaint: the image as loaded, or as committed after a save. */
	#pristine: Uint8ClampedArray;
	#baseContext: CanvasRenderingContext2D;
	#baseImage: ImageData;
	#overlayContext: CanvasRenderingContext2D;
	#overlayImage: ImageData;
	#overlayPixels: Uint32Array;
	/** Whether the base differs from pristine, so an empty repaint can skip the copy. */
	#painted = false;

	/** `image` must have the raster's size. */
	constructor(image: CanvasImageSource, raster: ProvinceIdRaster) {
		const { width, height, ids } = raster;
		this.width = width;
		this.height = height;
		this.ids = ids;
		const base = canvasOf(width, height);
		this.base = base.canvas;
		this.#baseContext = base.context;
		this.#baseContext.drawImage(image, 0, 0);
		this.#baseImage = this.#baseContext.getImageData(0, 0, width, height);
		this.#pristine = this.#baseImage.data.slice();
		const overlay = canvasOf(width, height);
		this.overlay = overlay.canvas;
		this.#overlayContext = overlay.context;
		this.#overlayImage = this.#overlayContext.createImageData(width, height);
		this.#overlayPixels = new Uint32Array(this.#overlayImage.data.buffer);
	}

	/** Repaints the base from pristine with these provinces in their override colours. */
	setOverrides(overrides: Map<number, OverrideColor>): void {
		if (overrides.size === 0 && !this.#painted) return;
		const data = this.#baseImage.data;
		data.set(this.#pristine);
		if (overrides.size > 0) paintOverrides(data, this.#pristine, this.ids, this.width, overrides);
		this.#painted = overrides.size > 0;
		this.#baseContext.putImageData(this.#baseImage, 0, 0);
	}

	/** The current repaint becomes the reference: after a save the files say what the map shows. */
	commit(): void {
		this.#pristine.set(this.#baseImage.data);
		this.#painted = false;
	}

	/** Writes the table's colour of each pixel's province (packed little-endian RGBA) into the overlay. */
	setHighlight(table: Uint32Array): void {
		const out = this.#overlayPixels;
		const ids = this.ids;
		for (let d = 0; d < ids.length; d++) out[d] = table[ids[d]];
		this.#overlayContext.putImageData(this.#overlayImage, 0, 0);
	}

	/** Lets the browser free the canvases' backing stores at once instead of at the next collection. */
	release(): void {
		this.base.width = this.base.height = 0;
		this.overlay.width = this.overlay.height = 0;
	}
}
