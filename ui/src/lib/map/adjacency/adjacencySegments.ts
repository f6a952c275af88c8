// Where the adjacency rows lie on the map: each row's line between its two provinces across the horizontal
// wrap, its pieces either side of the map's seam, and which row the pointer is on.
import type { MapPoint } from '../surface/centroids';
import type { ProvinceIdRaster } from '../surface/provinceIdRaster';
import type { ViewTransform } from '../surface/viewport';

/** A straight line on the map, in map pixels; its ends may lie beyond the map's left or right edge. */
export interface Segment {
	a: MapPoint;
	b: MapPoint;
}

/** A row's line on the map and its pieces on the map itself. */
export interface RowLine {
	segment: Segment;
	pieces: Segment[];
}

/** The pointer is on a row within this many CSS pixels of its line. */
export const HIT_RADIUS = 7;

/** `x` moved by whole map widths into [0, width). */
export function wrapX(x: number, width: number): number {
	return ((x % width) + width) % width;
}

const at = (a: MapPoint, b: MapPoint, t: number): MapPoint => ({ x: a.x + (b.x - a.x) * t, y: a.y + (b.y - a.y) * t });

/**
 * The line of a row from province `from` to `to`, or null when either has no centre. The second centre is taken
 * at its copy nearest the first; with a raster the line is shortened to where the walk along it leaves `from`
 * for the last time before it reaches `to`, so it shows the crossing rather than centre to centre.
 */
export function adjacencySegment(
	from: number,
	to: number,
	centres: ReadonlyMap<number, MapPoint>,
	raster: ProvinceIdRaster | null,
	width: number
): Segment | null {
	const a = centres.get(from);
	const centreTo = centres.get(to);
	if (!a || !centreTo) return null;
	const b = { x: centreTo.x + Math.round((a.x - centreTo.x) / width) * width, y: centreTo.y };
	if (raster === null) return { a, b };
	const n = Math.max(1, Math.ceil(Math.hypot(b.x - a.x, b.y - a.y)));
	let leave = -1;
	let reach = -1;
	// The walk's points as `at` gives them, without an object for each of a long line's hundreds of pixels.
	const dx = b.x - a.x;
	const dy = b.y - a.y;
	const { ids, width: columns, height: rows } = raster;
	for (let k = 0; k <= n; k++) {
		const t = k / n;
		const row = Math.round(a.y + dy * t);
		if (row < 0 || row >= rows) continue;
		const id = ids[row * columns + wrapX(Math.round(a.x + dx * t), columns)];
		if (id === from) leave = k;
		else if (id === to && leave >= 0) {
			reach = k;
			break;
		}
	}
	if (reach < 0) return { a, b };
	const start = at(a, b, leave / n);
	const end = at(a, b, reach / n);
	const shift = wrapX(start.x, width) - start.x;
	return { a: { x: start.x + shift, y: start.y }, b: { x: end.x + shift, y: end.y } };
}

/** The parts of `segment` on each copy of the map, each moved onto the map itself: one, or more across the seam. */
export function seamPieces(segment: Segment, width: number): Segment[] {
	const { a, b } = segment;
	const dx = b.x - a.x;
	if (dx === 0) {
		const shift = Math.floor(a.x / width) * width;
		return [{ a: { x: a.x - shift, y: a.y }, b: { x: b.x - shift, y: b.y } }];
	}
	const pieces: Segment[] = [];
	const last = Math.ceil(Math.max(a.x, b.x) / width) - 1;
	for (let copy = Math.floor(Math.min(a.x, b.x) / width); copy <= last; copy++) {
		const left = copy * width;
		const t0 = Math.min(1, Math.max(0, (left - a.x) / dx));
		const t1 = Math.min(1, Math.max(0, (left + width - a.x) / dx));
		const start = Math.min(t0, t1);
		const end = Math.max(t0, t1);
		if (end <= start) continue;
		const p = at(a, b, start);
		const q = at(a, b, end);
		pieces.push({ a: { x: p.x - left, y: p.y }, b: { x: q.x - left, y: q.y } });
	}
	return pieces;
}

/** The line of every row (null for a row whose province has no centre), in row order. */
export function rowLines(
	rows: readonly { from: number; to: number }[],
	centres: ReadonlyMap<number, MapPoint>,
	raster: ProvinceIdRaster | null,
	width: number
): (RowLine | null)[] {
	return rows.map((row) => {
		const segment = adjacencySegment(row.from, row.to, centres, raster, width);
		return segment ? { segment, pieces: seamPieces(segment, width) } : null;
	});
}

/** The distance from (px, py) to the nearest point of the line from (ax, ay) to (bx, by). */
function distanceToLine(px: number, py: number, ax: number, ay: number, bx: number, by: number): number {
	const dx = bx - ax;
	const dy = by - ay;
	const length = dx * dx + dy * dy;
	const t = length === 0 ? 0 : Math.min(1, Math.max(0, ((px - ax) * dx + (py - ay) * dy) / length));
	return Math.hypot(px - ax - t * dx, py - ay - t * dy);
}

/**
 * The row whose pieces (null for a row without a line) pass nearest the canvas point (x, y), within
 * `HIT_RADIUS`; on equal distance the later row. Null when none is that near.
 */
export function hitAdjacency(
	lines: readonly ({ readonly pieces: readonly Segment[] } | null)[],
	transform: ViewTransform,
	x: number,
	y: number
): number | null {
	const { scale, offsetX, offsetY } = transform;
	let best = HIT_RADIUS;
	let hit: number | null = null;
	for (let row = 0; row < lines.length; row++) {
		const line = lines[row];
		if (line === null) continue;
		for (const { a, b } of line.pieces) {
			const distance = distanceToLine(x, y, a.x * scale + offsetX, a.y * scale + offsetY, b.x * scale + offsetX, b.y * scale + offsetY);
			if (distance <= best) {
				best = distance;
				hit = row;
			}
		}
	}
	return hit;
}

/** How far from the midpoint of a new row the blocking water province is looked for, in map pixels. */
const WATER_REACH = 60;

/**
 * The water province a fleet can block between `from` and `to`: the one under the midpoint of their centres, else
 * the first on square rings of up to 60 pixels around it (rows above and below, then columns left and right).
 * -1 when either has no centre or no water is that near. No wrap: beyond the map's edges there is nothing.
 */
export function nearestWater(
	from: number,
	to: number,
	centres: ReadonlyMap<number, MapPoint>,
	raster: ProvinceIdRaster,
	water: ReadonlySet<number>
): number {
	const a = centres.get(from);
	const b = centres.get(to);
	if (!a || !b) return -1;
	const x = Math.round((a.x + b.x) / 2);
	const y = Math.round((a.y + b.y) / 2);
	const waterAt = (column: number, row: number): number => {
		if (column < 0 || column >= raster.width || row < 0 || row >= raster.height) return -1;
		const id = raster.ids[row * raster.width + column];
		return water.has(id) ? id : -1;
	};
	let found = waterAt(x, y);
	for (let r = 1; r <= WATER_REACH && found < 0; r++) {
		for (let d = -r; d <= r && found < 0; d++) {
			found = waterAt(x + d, y - r);
			if (found < 0) found = waterAt(x + d, y + r);
		}
		for (let d = -r + 1; d <= r - 1 && found < 0; d++) {
			found = waterAt(x - r, y + d);
			if (found < 0) found = waterAt(x + r, y + d);
		}
	}
	return found;
}

/** A number field's text as a row value: its leading base-10 integer; -1 when empty, "-" or without one. */
export function parseAdjacencyNumber(text: string): number {
	const digits = /^[+-]?\d+/.exec(text.trim());
	return digits ? Number(digits[0]) : -1;
}
