// Tests of the adjacency geometry: lines across the wrap and the raster walk, the seam pieces, the pointer hit,
// the nearest water province of a new row and the reading of the panel's number fields.
import { describe, expect, it } from 'vitest';
import type { MapPoint } from '../surface/centroids';
import {
	adjacencySegment,
	hitAdjacency,
	nearestWater,
	parseAdjacencyNumber,
	rowLines,
	seamPieces,
	type Segment
} from './adjacencySegments';
import { NO_VALUE } from '../modes/modeData';
import type { ProvinceIdRaster } from '../surface/provinceIdRaster';

/** A raster from rows of characters: a digit is that province id, "." no province. */
function raster(rows: string[]): ProvinceIdRaster {
	const ids = new Uint16Array(rows.join('').split('').map((c) => (c === '.' ? NO_VALUE : Number(c))));
	return { ids, width: rows[0].length, height: rows.length };
}

const centres = (entries: Record<number, [number, number]>) =>
	new Map<number, MapPoint>(Object.entries(entries).map(([id, [x, y]]) => [Number(id), { x, y }]));

const seg = (ax: number, ay: number, bx: number, by: number): Segment => ({ a: { x: ax, y: ay }, b: { x: bx, y: by } });

describe('adjacencySegment', () => {
	it.each<{ name: string; points: Record<number, [number, number]>; map: string[] | null; width: number; segment: Segment | null }>([
		{ name: 'no line when a province has no centre', points: { 1: [0, 0] }, map: null, width: 10, segment: null },
		{ name: 'the centre line without a raster', points: { 1: [1, 1], 2: [6, 3] }, map: null, width: 10, segment: seg(1, 1, 6, 3) },
		{ name: 'the second centre at its copy nearest the first', points: { 1: [1, 0], 2: [9, 0] }, map: null, width: 10, segment: seg(1, 0, -1, 0) },
		{ name: 'a copy to the right when that is nearer', points: { 1: [8, 0], 2: [1, 0] }, map: null, width: 10, segment: seg(8, 0, 11, 0) },
		{
			name: 'the raster walk keeps the crossing: the last pixel of the first province to the first of the second',
			points: { 1: [1, 0], 2: [6, 0] },
			map: ['111..222....'],
			width: 12,
			segment: seg(2, 0, 5, 0)
		},
		{
			name: 'the first province met again before the second moves the start',
			points: { 1: [0, 0], 2: [6, 0] },
			map: ['11.1.22.....'],
			width: 12,
			segment: seg(3, 0, 5, 0)
		},
		{
			name: 'a walk across the seam starts on the map and ends beyond it',
			points: { 1: [1, 0], 2: [8, 0] },
			map: ['11.....22.'],
			width: 10,
			segment: seg(0, 0, -2, 0)
		},
		{
			name: 'the centre line when the walk never reaches the second province',
			points: { 1: [0, 0], 2: [2, 1] },
			map: ['11...', '.....'],
			width: 5,
			segment: seg(0, 0, 2, 1)
		}
	])('$name', ({ points, map, width, segment }) => {
		expect(adjacencySegment(1, 2, centres(points), map ? raster(map) : null, width)).toEqual(segment);
	});
});

describe('rowLines', () => {
	it('gives each row its line and pieces, and none to a row without centres', () => {
		const lines = rowLines([{ from: 1, to: 2 }, { from: 1, to: 5 }], centres({ 1: [1, 0], 2: [9, 0] }), null, 10);
		expect(lines).toEqual([{ segment: seg(1, 0, -1, 0), pieces: [seg(10, 0, 9, 0), seg(1, 0, 0, 0)] }, null]);
	});
});

describe('seamPieces', () => {
	it.each<[string, Segment, Segment[]]>([
		['a line on the map is one piece', seg(1, 1, 6, 3), [seg(1, 1, 6, 3)]],
		['a line past the left edge is cut in two, one at each edge', seg(2, 0, -2, 4), [seg(10, 2, 8, 4), seg(2, 0, 0, 2)]],
		['a line past the right edge is cut in two', seg(8, 0, 12, 0), [seg(8, 0, 10, 0), seg(0, 0, 2, 0)]],
		['a line ending on the right edge stays whole', seg(5, 0, 10, 0), [seg(5, 0, 10, 0)]],
		['a vertical line beyond the edge is moved onto the map', seg(-3, 0, -3, 5), [seg(7, 0, 7, 5)]]
	])('%s', (_name, segment, pieces) => {
		expect(seamPieces(segment, 10)).toEqual(pieces);
	});
});

describe('hitAdjacency', () => {
	const identity = { scale: 1, offsetX: 0, offsetY: 0 };
	const rows = [[seg(0, 0, 100, 0)], null, [seg(0, 10, 100, 10)], [seg(200, 0, 210, 0), seg(0, 50, 10, 50)]].map((pieces) =>
		pieces ? { pieces } : null
	);

	it.each<[string, number, number, number | null]>([
		['on a line', 50, 0, 0],
		['7 pixels from a line still hits', 50, -7, 0],
		['beyond 7 pixels misses', 50, -7.5, null],
		['the nearer of two lines wins', 50, 6, 2],
		['on equal distance the later row wins', 50, 5, 2],
		['past the end of a line the distance is to its end', 105, 0, 0],
		['every piece of a row counts', 5, 52, 3]
	])('%s', (_name, x, y, hit) => {
		expect(hitAdjacency(rows, identity, x, y)).toBe(hit);
	});

	it('measures in screen pixels through the view transform', () => {
		const zoomed = { scale: 4, offsetX: 10, offsetY: 20 };
		// The first line shows from (10, 20) to (410, 20); 6 screen pixels are 1.5 map pixels.
		expect([hitAdjacency(rows, zoomed, 200, 26), hitAdjacency(rows, zoomed, 200, 28)]).toEqual([0, null]);
	});
});

describe('nearestWater', () => {
	const water = new Set([7, 8]);

	it.each<{ name: string; map: string[]; points: Record<number, [number, number]>; through: number }>([
		{ name: 'the water province under the midpoint', map: ['1.7.2'], points: { 1: [0, 0], 2: [4, 0] }, through: 7 },
		{ name: 'the midpoint is rounded', map: ['18.7.2'], points: { 1: [0, 0], 2: [5, 0] }, through: 7 },
		{ name: 'rows above before rows below', map: ['..8..', '1...2', '..7..'], points: { 1: [0, 1], 2: [4, 1] }, through: 8 },
		{ name: 'the rows of a ring before its columns', map: ['.....', '17..2', '...8.'], points: { 1: [0, 1], 2: [4, 1] }, through: 8 },
		{ name: 'columns left before right', map: ['.....', '17.82', '.....'], points: { 1: [0, 1], 2: [4, 1] }, through: 7 },
		{ name: 'a land province under the midpoint is not water', map: ['1.3.2'], points: { 1: [0, 0], 2: [4, 0] }, through: -1 },
		{ name: 'no centre gives none', map: ['1.7..'], points: { 1: [0, 0] }, through: -1 }
	])('$name', ({ map, points, through }) => {
		expect(nearestWater(1, 2, centres(points), raster(map), water)).toBe(through);
	});

	it('looks 60 pixels far, without wrapping round the map', () => {
		const wide = { ids: new Uint16Array(200).fill(NO_VALUE), width: 200, height: 1 };
		const at = (x: number) => nearestWater(1, 2, centres({ 1: [x, 0], 2: [x, 0] }), wide, water);
		wide.ids[0] = 7;
		expect([at(60), at(61), at(199)]).toEqual([7, -1, -1]);
	});
});

describe('parseAdjacencyNumber', () => {
	it.each([
		['12', 12],
		[' 12 ', 12],
		['-', -1],
		['', -1],
		['   ', -1],
		['7.9', 7],
		['12abc', 12],
		['-3', -3],
		['+4', 4],
		['abc', -1],
		['--2', -1]
	])('%j reads as %d', (text, value) => {
		expect(parseAdjacencyNumber(text)).toBe(value);
	});
});
