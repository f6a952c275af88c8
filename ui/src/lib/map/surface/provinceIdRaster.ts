// Reading the province id raster from the core's answer: width and height, then one 16-bit id per map pixel.

export interface ProvinceIdRaster {
	width: number;
	height: number;
	/** Province id per pixel, row by row from the top left; 0 for a pixel of undefined colour. */
	ids: Uint16Array;
}

/**
 * Reads the answer of `get_province_ids`: u32 LE width and height, then width × height u16 LE ids. The ids are a
 * view over the answer's buffer, not a copy: the raster is large, and byte 8 is always aligned for 16-bit reads.
 */
export function readProvinceIdRaster(buffer: ArrayBuffer): ProvinceIdRaster {
	if (buffer.byteLength < 8) throw new Error(`Province id raster too short: ${buffer.byteLength} bytes, the size needs 8`);
	const view = new DataView(buffer);
	const width = view.getUint32(0, true);
	const height = view.getUint32(4, true);
	const needed = 8 + 2 * width * height;
	if (needed > buffer.byteLength) throw new Error(`Province id raster of ${width} × ${height} needs ${needed} bytes, the answer has ${buffer.byteLength}`);
	return { width, height, ids: new Uint16Array(buffer, 8, width * height) };
}
