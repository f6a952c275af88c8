// The bounding box of every province id on the raster, so that a highlight touches only its provinces' pixels.
import type { ProvinceIdRaster } from './provinceIdRaster';

const ID_COUNT = 65536;

/**
 * Per id four entries: min x, min y, max x, max y (inclusive); an id absent from the raster has max x -1. Built
 * in one pass over the raster's runs of equal ids.
 */
export type ProvinceBoxes = Int32Array;

const built = new WeakMap<Uint16Array, ProvinceBoxes>();

/** The raster's boxes, computed once per raster. */
export function provinceBoxes(raster: ProvinceIdRaster): ProvinceBoxes {
	const held = built.get(raster.ids);
	if (held) return held;
	const { ids, width, height } = raster;
	const boxes = new Int32Array(4 * ID_COUNT);
	for (let b = 0; b < boxes.length; b += 4) {
		boxes[b] = width;
		boxes[b + 1] = height;
		boxes[b + 2] = -1;
		boxes[b + 3] = -1;
	}
	// Two ids at a time where the ids lie 4-byte aligned: a word equal to an id's pair is two pixels of its run.
	const pairs = ids.byteOffset % 4 === 0 ? new Uint32Array(ids.buffer, ids.byteOffset, ids.length >> 1) : null;
	for (let y = 0; y < height; y++) {
		const row = y * width;
		const end = row + width;
		let i = row;
		while (i < end) {
			const id = ids[i];
			const start = i;
			i++;
			if (pairs) {
				if ((i & 1) === 1 && i < end && ids[i] === id) i++;
				if ((i & 1) === 0) {
					const pair = (id | (id << 16)) >>> 0;
					while (i + 1 < end && pairs[i >> 1] === pair) i += 2;
				}
			}
			while (i < end && ids[i] === id) i++;
			// The run is [start, i) of this row.
			const b = 4 * id;
			const first = start - row;
			const last = i - 1 - row;
			if (first < boxes[b]) boxes[b] = first;
			if (boxes[b + 1] > y) boxes[b + 1] = y;
			if (last > boxes[b + 2]) boxes[b + 2] = last;
			boxes[b + 3] = y;
		}
	}
	built.set(ids, boxes);
	return boxes;
}

/** Computes the raster's boxes when the page is idle, so that the first highlight need not. */
export function prepareProvinceBoxes(raster: ProvinceIdRaster): void {
	const later = globalThis.requestIdleCallback ?? ((run: () => void) => setTimeout(run, 0));
	later(() => provinceBoxes(raster));
}
