// Tests of route curves: the spline through the control points, the way across the map's east-west wrap, and
// the screen hit tests of the route tools.
import { describe, expect, it } from 'vitest';
import { catmullRom, controlPointAt, controlText, insertControlPoint, routeHit, unwrapPoints } from './routeCurve';
import type { RoutePoint } from './tradeNetwork';

const IDENTITY = { scale: 1, offsetX: 0, offsetY: 0 };

describe('catmullRom', () => {
	const points: RoutePoint[] = [
		[0, 0],
		[10, 0],
		[20, 10],
		[30, 10]
	];

	it('gives 16 samples per segment and the last point, passing through every control point', () => {
		const curve = catmullRom(points, 16);
		expect(curve).toHaveLength(16 * 3 + 1);
		expect([curve[0], curve[16], curve[32], curve[48]]).toEqual(points);
	});

	it('takes the first and last point as their own neighbours', () => {
		// Halfway along the first segment of 0,0 → 10,0 → 20,10 with P0 = P1.
		expect(catmullRom(points, 2)[1]).toEqual([4.375, -0.625]);
	});

	it.each([
		{ name: 'two points', given: points.slice(0, 2), curve: points.slice(0, 2) },
		{ name: 'one point', given: points.slice(0, 1), curve: points.slice(0, 1) },
		{ name: 'none', given: [], curve: [] }
	])('$name give themselves back', ({ given, curve }) => {
		expect(catmullRom(given, 16)).toEqual(curve);
	});
});

describe('unwrapPoints', () => {
	it.each([
		{ name: 'across the left edge of a 5632 map', x: [100, 42, 5616, 5558, 5500], width: 5632, unwrapped: [100, 42, -16, -74, -132] },
		{ name: 'across the right edge', x: [5600, 20], width: 5632, unwrapped: [5600, 5652] },
		{ name: 'within the map', x: [100, 2000, 100], width: 5632, unwrapped: [100, 2000, 100] },
		{ name: 'a map without width', x: [100, 5000], width: 0, unwrapped: [100, 5000] }
	])('$name', ({ x, width, unwrapped }) => {
		expect(unwrapPoints(x.map((v) => [v, 7] as RoutePoint), width).map(([v]) => v)).toEqual(unwrapped);
	});
});

describe('hit tests', () => {
	const route: RoutePoint[] = [
		[0, 0],
		[100, 0],
		[200, 0]
	];

	it.each([
		{ name: 'on the curve in the first segment', at: [50, 3], distance: 3, segment: 0 },
		{ name: 'on the curve in the second segment', at: [150, -4], distance: 4, segment: 1 },
		{ name: 'off the curve', at: [150, 40], distance: 40, segment: 1 }
	])('$name', ({ at, distance, segment }) => {
		const hit = routeHit(route, 1000, IDENTITY, at[0], at[1]);
		expect([Math.round(hit.distance * 1000) / 1000, hit.segment]).toEqual([distance, segment]);
	});

	it('follows the view: at scale 2 a click 10 pixels off lies 10 pixels off', () => {
		expect(routeHit(route, 1000, { scale: 2, offsetX: 5, offsetY: 5 }, 105, 15).distance).toBeCloseTo(10);
	});

	it('finds a route across the wrap on the other side of the map', () => {
		// From x 990 to 10 on a map 1000 wide: drawn past the right edge, and again from the left edge.
		const wrapped: RoutePoint[] = [
			[990, 50],
			[10, 50]
		];
		expect(routeHit(wrapped, 1000, IDENTITY, 5, 52).distance).toBeCloseTo(2);
		expect(routeHit(wrapped, 1000, IDENTITY, 500, 52).distance).toBeGreaterThan(400);
	});

	it.each([
		{ at: [101, 2], radius: 9, point: 1 },
		{ at: [110, 0], radius: 9, point: -1 },
		{ at: [196, 0], radius: 9, point: 2 }
	])('the control point within $radius of $at is $point', ({ at, radius, point }) => {
		expect(controlPointAt(route, 1000, IDENTITY, at[0], at[1], radius)).toBe(point);
	});

	it('inserts a point between the two control points of the segment', () => {
		expect(insertControlPoint(route, 1, [150, 5])).toEqual([
			[0, 0],
			[100, 0],
			[150, 5],
			[200, 0]
		]);
	});
});

it('writes control points with six decimals separated by single spaces', () => {
	expect(
		controlText([
			[3113, 500.25],
			[-3, 7]
		])
	).toBe('3113.000000 500.250000 -3.000000 7.000000');
});
