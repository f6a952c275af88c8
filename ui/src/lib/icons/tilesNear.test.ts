// Tests of the near-tile rule of the sprite grid: rows within the margin of the visible area, and the column count.
import { describe, expect, it } from 'vitest';
import { gridColumns, tilesNear } from './tilesNear';

describe('tilesNear', () => {
	// Rows of 100 px, 4 tiles a row, a 300-px view: 40 rows.
	const grid = { rowHeight: 100, columns: 4, count: 160, viewHeight: 300 };
	it.each([
		{ name: 'at the top: the visible rows and one more within 120 px', scrollTop: 0, first: 0, end: 20 },
		{ name: 'scrolled: rows touching 120 px above and below', scrollTop: 1000, first: 32, end: 60 },
		{ name: 'a row ending exactly at the margin is out', scrollTop: 1020, first: 36, end: 60 },
		{ name: 'at the end: cut at the last tile', scrollTop: 3700, first: 140, end: 160 }
	])('$name', ({ scrollTop, first, end }) => {
		expect(tilesNear({ ...grid, scrollTop })).toEqual({ first, end });
	});

	it.each([
		{ name: 'no tiles', count: 0, viewHeight: 300 },
		{ name: 'a grid not laid out yet', count: 10, viewHeight: 0 }
	])('$name: none', ({ count, viewHeight }) => {
		expect(tilesNear({ scrollTop: 0, rowHeight: 100, columns: 4, count, viewHeight })).toEqual({ first: 0, end: 0 });
	});

	it('a short list is near whole', () => {
		expect(tilesNear({ scrollTop: 0, rowHeight: 100, columns: 4, count: 6, viewHeight: 600 })).toEqual({ first: 0, end: 6 });
	});
});

describe('gridColumns', () => {
	it.each([
		{ width: 400, columns: 4 },
		{ width: 394, columns: 4 },
		{ width: 393, columns: 3 },
		{ width: 50, columns: 1 }
	])('$width px hold $columns tiles of 94 px with 6 px gaps', ({ width, columns }) => {
		expect(gridColumns(width, 94, 6)).toBe(columns);
	});
});
