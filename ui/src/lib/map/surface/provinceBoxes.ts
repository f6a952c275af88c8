// The bounding box of every province id on the raster, so that a highlight touches only its provinces' pixels.
import { forEachIdRun } from './idRuns';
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
	forEachIdRun(ids, width, height, (id, y, first, last) => {
		const b = 4 * id;
		if (first < boxes[b]) boxes[b] = first;
		if (boxes[b + 1] > y) boxes[b + 1] = y;
		if (last > boxes[b + 2]) boxes[b + 2] = last;
		boxes[b + 3] = y;
	});
	built.set(ids, boxes);
	return boxes;
}

/** Computes the raster's boxes when the page is idle, so that the first highlight need not. */
export function prepareProvinceBoxes(raster: ProvinceIdRaster): void {
	const later = globalThis.requestIdleCallback ?? ((run: () => void) => setTimeout(run, 0));
	later(() => provinceBoxes(raster));
}
