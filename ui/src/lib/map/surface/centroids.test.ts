// Tests of province centres: the mean when it is the province's own, else the ring search and its order.
import { describe, expect, it } from 'vitest';
import { computeCentroids, type MapPoint } from './centroids';
import { NO_VALUE } from '../modes/modeData';

/** A raster from rows of characters: a digit is that province id, "." no province. */
function raster(rows: string[]): { ids: Uint16Array; width: number; height: number } {
	const width = rows[0].length;
	const ids = new Uint16Array(rows.join('').split('').map((c) => (c === '.' ? NO_VALUE : Number(c))));
	return { ids, width, height: rows.length };
}

describe('computeCentroids', () => {
	it.each<{ name: string; rows: string[]; centre: MapPoint }>([
		{ name: 'a rectangle keeps its fractional mean', rows: ['.11', '.11', '.11', '...'], centre: { x: 1.5, y: 1 } },
		{ name: 'a one-pixel province gets that pixel', rows: ['...', '..1', '...'], centre: { x: 2, y: 1 } },
		{ name: 'runs over several rows give the mean of their pixels', rows: ['11111', '.1111'], centre: { x: 20 / 9, y: 4 / 9 } },
		{ name: 'a crescent whose mean lies outside gets its first pixel on the rings', rows: ['111', '1..', '1..', '1..', '111'], centre: { x: 0, y: 1 } },
		{ name: 'the mean is rounded half upward before the search', rows: ['1..1'], centre: { x: 3, y: 0 } },
		{ name: 'the rings are searched column by column, left first', rows: ['..1', '...', '1..'], centre: { x: 0, y: 2 } },
		{ name: 'an inner column is tried above before below', rows: ['.1.', '...', '.1.'], centre: { x: 1, y: 0 } },
		{ name: 'a farther ring is searched when the nearest has none', rows: ['1...1', '.....', '.....', '.....', '1...1'], centre: { x: 0, y: 0 } }
	])('$name', ({ rows, centre }) => {
		const { ids, width, height } = raster(rows);
		expect(computeCentroids(ids, width, height).get(1)).toEqual(centre);
	});

	it('gives every id a centre but no province, and counts other provinces apart', () => {
		const { ids, width, height } = raster(['0022', '0022', '.3..']);
		expect(computeCentroids(ids, width, height)).toEqual(
			new Map<number, MapPoint>([
				[0, { x: 0.5, y: 0.5 }],
				[2, { x: 2.5, y: 0.5 }],
				[3, { x: 1, y: 2 }]
			])
		);
	});

	it('keeps large ids apart, the one below no province included', () => {
		const ids = new Uint16Array([4000, 4000, NO_VALUE, 65534]);
		expect(computeCentroids(ids, 2, 2)).toEqual(
			new Map<number, MapPoint>([
				[4000, { x: 0.5, y: 0 }],
				[65534, { x: 1, y: 1 }]
			])
		);
	});
});
