// The provinces under the round brush at a fractional map position, and where a dragged brush stops on its way.
import type { MapPoint } from '../surface/centroids';
import { NO_VALUE } from '../modes/modeData';
import type { ProvinceIdRaster } from '../surface/provinceIdRaster';

/** The raster's "no province" id is 0; the interface's is `NO_VALUE`. Neither is painted. */
function isProvince(id: number): boolean {
	return id !== 0 && id !== NO_VALUE;
}

/**
 * The province ids of the brush of diameter `size` (map pixels) centred at (cx, cy): the one pixel under the
 * point for a size of 1 or less, else every pixel whose centre lies within half the size, cut off at the map's
 * edges (the map does not wrap). Each row reads only its span inside the circle, and each pixel at most once.
 */
export function brushDisc(raster: ProvinceIdRaster, cx: number, cy: number, size: number): Set<number> {
	const { width, height, ids } = raster;
	const found = new Set<number>();
	if (size <= 1) {
		const x = Math.floor(cx);
		const y = Math.floor(cy);
		if (x >= 0 && x < width && y >= 0 && y < height && isProvince(ids[y * width + x])) found.add(ids[y * width + x]);
		return found;
	}
	const h = size / 2;
	const x0 = Math.max(0, Math.floor(cx - h));
	const x1 = Math.min(width - 1, Math.ceil(cx + h));
	const y0 = Math.max(0, Math.floor(cy - h));
	const y1 = Math.min(height - 1, Math.ceil(cy + h));
	const h2 = h * h;
	for (let y = y0; y <= y1; y++) {
		const dy = y + 0.5 - cy;
		const rest = h2 - dy * dy;
		if (rest < 0) continue;
		// The span from the circle's width; the per-pixel test then settles its ends, which rounding may move by one.
		const inside = (x: number) => (x + 0.5 - cx) * (x + 0.5 - cx) <= rest;
		const w = Math.sqrt(rest);
		let from = Math.max(x0, Math.ceil(cx - 0.5 - w));
		let to = Math.min(x1, Math.floor(cx - 0.5 + w));
		if (from > x0 && inside(from - 1)) from--;
		else if (from <= to && !inside(from)) from++;
		if (to < x1 && inside(to + 1)) to++;
		else if (to >= from && !inside(to)) to--;
		const row = y * width;
		// Neighbouring pixels mostly share a province: a run of one id is added once.
		let last = -1;
		for (let x = from; x <= to; x++) {
			const id = ids[row + x];
			if (id === last) continue;
			last = id;
			if (isProvince(id)) found.add(id);
		}
	}
	return found;
}

/**
 * The points a pointer move from `from` to `to` handles a disc at: the segment cut into equal steps of at most
 * half the brush size (and at least one pixel), each step's end; `from` itself was handled before. Fast moves
 * thus leave no gaps.
 */
export function strokeSteps(from: MapPoint, to: MapPoint, size: number): MapPoint[] {
	const dx = to.x - from.x;
	const dy = to.y - from.y;
	const steps = Math.max(1, Math.ceil(Math.hypot(dx, dy) / Math.max(1, size / 2)));
	const points: MapPoint[] = [];
	for (let i = 1; i < steps; i++) points.push({ x: from.x + (dx * i) / steps, y: from.y + (dy * i) / steps });
	// The last step ends on the pointer itself, free of rounding, as the next move starts there.
	points.push({ x: to.x, y: to.y });
	return points;
}
