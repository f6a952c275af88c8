// The provinces under the round brush at a fractional map position, and where a dragged brush stops on its way.
import type { MapPoint } from './centroids';
import { NO_VALUE } from './modeData';
import type { ProvinceIdRaster } from './provinceIdRaster';

/** The raster's "no province" id is 0; the interface's is `NO_VALUE`. Neither is painted. */
function isProvince(id: number): boolean {
	return id !== 0 && id !== NO_VALUE;
}

/**
 * The province ids of the brush of diameter `size` (map pixels) centred at (cx, cy): the one pixel under the
 * point for a size of 1 or less, else every pixel whose centre lies within half the size, cut off at the map's
 * edges (the map does not wrap). Each pixel of the bounding square is read at most once.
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
		const row = y * width;
		for (let x = x0; x <= x1; x++) {
			const dx = x + 0.5 - cx;
			if (dx * dx + dy * dy > h2) continue;
			const id = ids[row + x];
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
