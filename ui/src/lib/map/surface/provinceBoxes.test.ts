// Tests of the province boxes: a highlight draws only inside them, so a box one pixel short cuts a province off.
import { describe, expect, it } from 'vitest';
import { provinceBoxes } from './provinceBoxes';
import { RUN_SHAPES, randomRuns } from './randomRuns.fixture';

/** A raster from rows of characters, each a digit: that province id. */
function raster(rows: string[]) {
	const width = rows[0].length;
	return { ids: new Uint16Array(rows.join('').split('').map(Number)), width, height: rows.length };
}

const boxOf = (boxes: Int32Array, id: number) => [...boxes.subarray(4 * id, 4 * id + 4)];

describe('provinceBoxes', () => {
	it.each<{ name: string; rows: string[]; id: number; box: number[] }>([
		{ name: 'a run ending at the right edge', rows: ['0011', '0000'], id: 1, box: [2, 0, 3, 0] },
		{ name: 'a run starting at the left edge of a lower row', rows: ['0000', '0000', '2200'], id: 2, box: [0, 2, 1, 2] },
		{ name: 'a ring spans its hole', rows: ['33333', '30003', '33333'], id: 3, box: [0, 0, 4, 2] },
		{ name: 'pieces apart share one box', rows: ['4000', '0000', '0004'], id: 4, box: [0, 0, 3, 2] },
		{ name: 'a one-pixel province', rows: ['000', '050', '000'], id: 5, box: [1, 1, 1, 1] },
		{ name: 'the id that fills the rest', rows: ['0110', '0110'], id: 0, box: [0, 0, 3, 1] }
	])('$name', ({ rows, id, box }) => {
		expect(boxOf(provinceBoxes(raster(rows)), id)).toEqual(box);
	});

	it.each(RUN_SHAPES)('matches a box per pixel on random runs, width $width, offset $offset', (shape) => {
		const { ids, width, height } = randomRuns(shape);
		const expected = new Int32Array(4 * 65536);
		for (let b = 0; b < expected.length; b += 4) expected.set([width, height, -1, -1], b);
		for (let y = 0; y < height; y++)
			for (let x = 0; x < width; x++) {
				const b = 4 * ids[y * width + x];
				expected[b] = Math.min(expected[b], x);
				expected[b + 1] = Math.min(expected[b + 1], y);
				expected[b + 2] = Math.max(expected[b + 2], x);
				expected[b + 3] = Math.max(expected[b + 3], y);
			}
		const boxes = provinceBoxes({ ids, width, height });
		const wrong = expected.findIndex((value, k) => boxes[k] !== value);
		expect(wrong === -1 ? null : { id: wrong >> 2, box: boxOf(boxes, wrong >> 2), expected: boxOf(expected, wrong >> 2) }).toBeNull();
	});

	it('marks an id missing from the raster with max x -1', () => {
		expect(boxOf(provinceBoxes(raster(['12'])), 7)[2]).toBe(-1);
	});
});
