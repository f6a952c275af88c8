// Province centres on the map: where a province's label or zoom target goes, always on a pixel of its own.
import { forEachIdRun } from './idRuns';
import { NO_VALUE } from '../modes/modeData';

export interface MapPoint {
	x: number;
	y: number;
}

const ID_COUNT = 65536;

/**
 * Province id → centre in map pixels, for every id of `ids` (row by row, `width` × `height`) but `NO_VALUE`.
 * The centre is the mean pixel when it lies in the province, else the first own pixel on square rings around
 * the rounded mean, so that crescents and rings get a centre on their own land.
 */
export function computeCentroids(ids: Uint16Array, width: number, height: number): Map<number, MapPoint> {
	const sumX = new Float64Array(ID_COUNT);
	const sumY = new Float64Array(ID_COUNT);
	const count = new Uint32Array(ID_COUNT);
	const minX = new Int32Array(ID_COUNT).fill(width);
	const maxX = new Int32Array(ID_COUNT).fill(-1);
	const minY = new Int32Array(ID_COUNT).fill(height);
	const maxY = new Int32Array(ID_COUNT).fill(-1);
	forEachIdRun(ids, width, height, (id, y, first, last) => {
		if (id === NO_VALUE) return;
		const n = last - first + 1;
		// The sum of the columns first..last: a whole number, as exact as adding them one by one.
		sumX[id] += ((first + last) * n) / 2;
		sumY[id] += y * n;
		count[id] += n;
		if (first < minX[id]) minX[id] = first;
		if (last > maxX[id]) maxX[id] = last;
		if (y < minY[id]) minY[id] = y;
		if (y > maxY[id]) maxY[id] = y;
	});
	const owns = (id: number, x: number, y: number) => x >= 0 && x < width && y >= 0 && y < height && ids[y * width + x] === id;
	const centres = new Map<number, MapPoint>();
	for (let id = 0; id < ID_COUNT; id++) {
		if (count[id] === 0) continue;
		const mean = { x: sumX[id] / count[id], y: sumY[id] / count[id] };
		const cx = Math.round(mean.x);
		const cy = Math.round(mean.y);
		centres.set(id, owns(id, cx, cy) ? mean : (ringSearch(owns, id, cx, cy, Math.max(maxX[id] - minX[id], maxY[id] - minY[id], 1) + 1) ?? mean));
	}
	return centres;
}

/** The first pixel of `id` on the rings 1..`maxDistance` around (cx, cy): columns left to right, rows top to bottom. */
function ringSearch(owns: (id: number, x: number, y: number) => boolean, id: number, cx: number, cy: number, maxDistance: number): MapPoint | null {
	for (let d = 1; d <= maxDistance; d++) {
		for (let dx = -d; dx <= d; dx++) {
			if (dx === -d || dx === d) {
				for (let dy = -d; dy <= d; dy++) if (owns(id, cx + dx, cy + dy)) return { x: cx + dx, y: cy + dy };
			} else {
				if (owns(id, cx + dx, cy - d)) return { x: cx + dx, y: cy - d };
				if (owns(id, cx + dx, cy + d)) return { x: cx + dx, y: cy + d };
			}
		}
	}
	return null;
}
