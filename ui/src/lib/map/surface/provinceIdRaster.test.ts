// Tests of the province id raster reader: size and ids little-endian, read in place, and short answers refused.
import { describe, expect, it } from 'vitest';
import { readProvinceIdRaster } from './provinceIdRaster';

function answer(width: number, height: number, ids: number[]): ArrayBuffer {
	const view = new DataView(new ArrayBuffer(8 + 2 * ids.length));
	view.setUint32(0, width, true);
	view.setUint32(4, height, true);
	ids.forEach((id, i) => view.setUint16(8 + 2 * i, id, true));
	return view.buffer as ArrayBuffer;
}

describe('readProvinceIdRaster', () => {
	it('reads the size and the ids over the answer without copying', () => {
		const buffer = answer(3, 2, [0, 1, 0x0102, 300, 65535, 7]);
		const raster = readProvinceIdRaster(buffer);
		expect(raster).toEqual({ width: 3, height: 2, ids: new Uint16Array([0, 1, 0x0102, 300, 65535, 7]) });
		expect(raster.ids.buffer).toBe(buffer);
	});

	it('takes width × height ids and leaves trailing bytes', () => {
		expect(readProvinceIdRaster(answer(2, 1, [5, 6, 9])).ids).toEqual(new Uint16Array([5, 6]));
	});

	it('reads an empty map', () => {
		expect(readProvinceIdRaster(answer(0, 0, []))).toEqual({ width: 0, height: 0, ids: new Uint16Array(0) });
	});

	it.each([
		{ name: 'shorter than the size', buffer: new ArrayBuffer(7), error: /too short/ },
		{ name: 'with fewer ids than pixels', buffer: answer(2, 2, [1, 2, 3]), error: /2 × 2 needs 16 bytes, the answer has 14/ }
	])('refuses an answer $name', ({ buffer, error }) => {
		expect(() => readProvinceIdRaster(buffer)).toThrow(error);
	});
});
