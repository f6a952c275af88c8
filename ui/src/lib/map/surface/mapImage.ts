// Decoding a mode's map image. Elsewhere an image decoder (or createImageBitmap) decodes it off the page's
// thread, and an image element would decode it again at its first draw; in the program's window an ImageBitmap
// of a full-size map costs several times what an image element's decode and first draw do, and the window says so.

/** A decoded map image, drawable and of the map's size. */
export type MapImage = ImageBitmap | HTMLImageElement;

/** What the program's window tells its page about itself before the page runs. */
interface HostCapabilities {
	decodeImagesInElements?: boolean;
}

function decodesInElements(): boolean {
	const stated = (globalThis as { rkHostCapabilities?: HostCapabilities }).rkHostCapabilities;
	return stated?.decodeImagesInElements === true;
}

/**
 * Decodes PNG bytes with an image decoder, which reads them where they are: a Blob's bytes would first make a
 * round trip through the browser's own process, some 30–60 ms for a full-size map.
 */
async function decodeWithDecoder(png: ArrayBuffer): Promise<ImageBitmap> {
	const decoder = new ImageDecoder({ data: png, type: 'image/png' });
	try {
		const { image } = await decoder.decode();
		try {
			return await createImageBitmap(image);
		} finally {
			image.close();
		}
	} finally {
		decoder.close();
	}
}

/** Decodes PNG bytes; rejects when they are no picture. */
export async function decodeMapImage(png: ArrayBuffer): Promise<MapImage> {
	if (!decodesInElements() && typeof ImageDecoder === 'function') return decodeWithDecoder(png);
	const blob = new Blob([png], { type: 'image/png' });
	if (!decodesInElements()) return createImageBitmap(blob);
	const url = URL.createObjectURL(blob);
	try {
		const element = new Image();
		element.src = url;
		await element.decode();
		return element;
	} finally {
		// The element keeps the bytes it loaded.
		URL.revokeObjectURL(url);
	}
}

/** Frees a decoded image at once where the browser allows it. */
export function releaseMapImage(image: MapImage): void {
	if ('close' in image) image.close();
}
