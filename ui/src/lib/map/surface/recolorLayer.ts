// The recoloured map: the base (the mode's image with pending provinces repainted) and the overlay (the
// highlight), which the map canvas draws instead of the bare image. A full-size map's buffer is 46 MB, whose
// fresh pages cost more to fault in than any pass over them, so the base is read out of the image only
// once a province is repainted, and the overlay's buffer is kept from one mode to the next.
import type { ProvinceIdRaster } from './provinceIdRaster';
import { paintOverrides, type OverrideColor } from '../modes/recolor';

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

interface OverlaySurface extends Surface {
	image: ImageData;
	/** The image's bytes as one packed RGBA value per pixel. */
	pixels: Uint32Array;
}

/** The overlay of the last layer, reused while the map keeps its size. */
let keptOverlay: OverlaySurface | null = null;

function overlayOf(width: number, height: number): OverlaySurface {
	if (keptOverlay?.canvas.width === width && keptOverlay.canvas.height === height) return keptOverlay;
	if (keptOverlay) keptOverlay.canvas.width = keptOverlay.canvas.height = 0;
	const surface = surfaceOf(width, height);
	const image = surface.context.createImageData(width, height);
	keptOverlay = { ...surface, image, pixels: new Uint32Array(image.data.buffer) };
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
	/** Whether the base differs from pristine, so an empty repaint can skip the copy. */
	#painted = false;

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

	/** The highlight, valid after `setHighlight`. */
	get overlay(): HTMLCanvasElement {
		return overlayOf(this.width, this.height).canvas;
	}

	#pixels(): Repaint {
		if (this.#repaint) return this.#repaint;
		const surface = surfaceOf(this.width, this.height);
		surface.context.drawImage(this.#image, 0, 0);
		const image = surface.context.getImageData(0, 0, this.width, this.height);
		this.#repaint = { ...surface, image, pristine: image.data.slice() };
		return this.#repaint;
	}

	/** Repaints the base from pristine with these provinces in their override colours. */
	setOverrides(overrides: Map<number, OverrideColor>): void {
		if (overrides.size === 0 && !this.#painted) return;
		const { context, image, pristine } = this.#pixels();
		image.data.set(pristine);
		if (overrides.size > 0) paintOverrides(image.data, pristine, this.ids, this.width, overrides);
		this.#painted = overrides.size > 0;
		context.putImageData(image, 0, 0);
	}

	/** The current repaint becomes the reference: after a save the files say what the map shows. */
	commit(): void {
		if (!this.#repaint) return;
		this.#repaint.pristine.set(this.#repaint.image.data);
		this.#painted = false;
	}

	/** Writes the table's colour of each pixel's province (packed little-endian RGBA) into the overlay. */
	setHighlight(table: Uint32Array): void {
		const { context, image, pixels } = overlayOf(this.width, this.height);
		const ids = this.ids;
		for (let d = 0; d < ids.length; d++) pixels[d] = table[ids[d]];
		context.putImageData(image, 0, 0);
	}

	/** Lets the browser free the repaint's backing store at once instead of at the next collection. */
	release(): void {
		if (this.#repaint) this.#repaint.canvas.width = this.#repaint.canvas.height = 0;
		this.#repaint = null;
	}
}
