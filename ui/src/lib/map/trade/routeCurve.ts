// The curve of a trade route as the game draws it (a uniform Catmull-Rom spline through its control points,
// taken the short way across the map's east-west wrap) and the hit tests of the route tools on screen.
import type { RoutePoint } from './tradeNetwork';

/** Samples per curve segment when drawing, and when testing a click against a curve. */
export const DRAW_SAMPLES = 16;
export const HIT_SAMPLES = 12;

/**
 * The points with each x moved by whole map widths so that no two consecutive points lie more than half a map
 * apart: the curve may then run past the map's left or right edge.
 */
export function unwrapPoints(points: readonly RoutePoint[], mapWidth: number): RoutePoint[] {
	if (points.length === 0) return [];
	const out: RoutePoint[] = [[points[0][0], points[0][1]]];
	for (let i = 1; i < points.length; i++) {
		const u = out[i - 1][0];
		const d = points[i][0] - u;
		const x = mapWidth > 0 ? u + (d - Math.round(d / mapWidth) * mapWidth) : points[i][0];
		out.push([x, points[i][1]]);
	}
	return out;
}

/**
 * The spline through `points` with `samples` points per segment and the last point itself, so segment j's
 * samples start at index j × samples. Two points give the straight line between them; fewer give them back.
 */
export function catmullRom(points: readonly RoutePoint[], samples: number): RoutePoint[] {
	const n = points.length - 1;
	if (n < 2) return points.map(([x, y]) => [x, y]);
	const out: RoutePoint[] = [];
	for (let j = 0; j < n; j++) {
		const p0 = points[Math.max(0, j - 1)];
		const p1 = points[j];
		const p2 = points[j + 1];
		const p3 = points[Math.min(n, j + 2)];
		const coefficients = [0, 1].map((axis) => [
			p1[axis] + p1[axis],
			p2[axis] - p0[axis],
			4 * p2[axis] + (-5 * p1[axis] + 2 * p0[axis]) - p3[axis],
			3 * p1[axis] - p0[axis] - 3 * p2[axis] + p3[axis]
		]);
		for (let k = 0; k < samples; k++) {
			const t = k / samples;
			const [x, y] = coefficients.map(([c0, c1, c2, c3]) => 0.5 * (t * t * t * c3 + (t * t * c2 + (t * c1 + c0))));
			out.push([x, y]);
		}
	}
	out.push([points[n][0], points[n][1]]);
	return out;
}

function distanceToSegment(px: number, py: number, a: RoutePoint, b: RoutePoint): number {
	const ex = b[0] - a[0];
	const ey = b[1] - a[1];
	const length = ex * ex + ey * ey;
	const t = length === 0 ? 0 : Math.max(0, Math.min(1, ((px - a[0]) * ex + (py - a[1]) * ey) / length));
	return Math.hypot(px - (a[0] + t * ex), py - (a[1] + t * ey));
}

/** The closest approach of a polyline to a point, and the index of the piece where it is. */
export function nearestOnPolyline(polyline: readonly RoutePoint[], px: number, py: number): { distance: number; piece: number } {
	if (polyline.length === 1) return { distance: Math.hypot(px - polyline[0][0], py - polyline[0][1]), piece: 0 };
	let best = { distance: Infinity, piece: -1 };
	for (let i = 0; i + 1 < polyline.length; i++) {
		const distance = distanceToSegment(px, py, polyline[i], polyline[i + 1]);
		if (distance < best.distance) best = { distance, piece: i };
	}
	return best;
}

/** How the map lies on the screen: a map point (x, y) shows at (x × scale + offsetX, y × scale + offsetY). */
export interface ScreenTransform {
	scale: number;
	offsetX: number;
	offsetY: number;
}

/** A route's curve in map pixels, taken the short way across the map's wrap. */
export function mapCurve(controls: readonly RoutePoint[], mapWidth: number, samples: number): RoutePoint[] {
	return catmullRom(unwrapPoints(controls, mapWidth), samples);
}

/** The whole map widths a curve is shown shifted by: 0, and once more for each edge it runs past. */
export function curveShifts(curve: readonly RoutePoint[], mapWidth: number): number[] {
	const shifts = [0];
	if (mapWidth <= 0) return shifts;
	if (curve.some(([x]) => x < 0)) shifts.push(mapWidth);
	if (curve.some(([x]) => x > mapWidth)) shifts.push(-mapWidth);
	return shifts;
}

/**
 * The distance in screen pixels from a point to a curve of `HIT_SAMPLES` per segment through `points` control
 * points (in map pixels, as `mapCurve` gives it), and the control-point segment nearest the point.
 */
export function curveHit(curve: readonly RoutePoint[], points: number, mapWidth: number, view: ScreenTransform, x: number, y: number): { distance: number; segment: number } {
	let best = { distance: Infinity, segment: -1 };
	if (curve.length < 2) return best;
	// The point in map pixels: the curve is tested where it lies, not moved to the screen.
	const mx = (x - view.offsetX) / view.scale;
	const my = (y - view.offsetY) / view.scale;
	for (const shift of curveShifts(curve, mapWidth)) {
		const hit = nearestOnPolyline(curve, mx - shift, my);
		// Two points are drawn as one straight piece; more are sampled per segment.
		const segment = points < 3 ? 0 : Math.min(points - 2, Math.floor(hit.piece / HIT_SAMPLES));
		if (hit.distance * view.scale < best.distance) best = { distance: hit.distance * view.scale, segment };
	}
	return best;
}

/** The distance in screen pixels from a point to a route's curve, and the control-point segment nearest it. */
export function routeHit(controls: readonly RoutePoint[], mapWidth: number, view: ScreenTransform, x: number, y: number): { distance: number; segment: number } {
	return curveHit(mapCurve(controls, mapWidth, HIT_SAMPLES), controls.length, mapWidth, view, x, y);
}

/** The control point within `radius` screen pixels of a point, the nearest; -1 for none. */
export function controlPointAt(controls: readonly RoutePoint[], mapWidth: number, view: ScreenTransform, x: number, y: number, radius: number): number {
	const unwrapped = unwrapPoints(controls, mapWidth);
	let best = -1;
	let bestDistance = radius;
	unwrapped.forEach(([cx, cy], i) => {
		for (const shift of mapWidth > 0 ? [0, mapWidth, -mapWidth] : [0]) {
			const distance = Math.hypot((cx + shift) * view.scale + view.offsetX - x, cy * view.scale + view.offsetY - y);
			if (distance <= bestDistance) {
				best = i;
				bestDistance = distance;
			}
		}
	});
	return best;
}

/** The control points with a new one at `point` after control point `segment` (between it and the next). */
export function insertControlPoint(controls: readonly RoutePoint[], segment: number, point: RoutePoint): RoutePoint[] {
	const out = controls.map(([x, y]) => [x, y] as RoutePoint);
	out.splice(segment + 1, 0, point);
	return out;
}

/** Image points to file points (y up) for a map `height` pixels high. */
export function toFilePoints(points: readonly RoutePoint[], height: number): RoutePoint[] {
	return points.map(([x, y]) => [x, height - y]);
}

/** Points as a control block writes them: x and y with six decimals, all separated by single spaces. */
export function controlText(filePoints: readonly RoutePoint[]): string {
	return filePoints.map(([x, y]) => `${x.toFixed(6)} ${y.toFixed(6)}`).join(' ');
}
