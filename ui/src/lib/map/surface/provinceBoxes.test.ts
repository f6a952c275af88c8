// Tests of the province boxes: a highlight draws only inside them, so a box one pixel short cuts a province off.
import { describe, expect, it } from 'vitest';
import { provinceBoxes } from './provinceBoxes';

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

	// The runs are found two ids at a time where the ids are aligned for it: odd widths start rows between two
	// words, a view at an odd word offset has no aligned words, and runs of every length end inside or between them.
	it.each([
		{ width: 1, offset: 0 },
		{ width: 2, offset: 0 },
		{ width: 5, offset: 0 },
		{ width: 8, offset: 0 },
		{ width: 7, offset: 1 },
		{ width: 6, offset: 1 }
	])('matches a box per pixel on random runs, width $width, offset $offset', ({ width, offset }) => {
		let seed = 7 * width + offset;
		const random = (n: number) => ((seed = (seed * 1103515245 + 12345) % 2147483648) >>> 8) % n;
		const height = 9;
		const ids = new Uint16Array(new ArrayBuffer(2 * (offset + width * height)), 2 * offset, width * height);
		for (let i = 0; i < ids.length; ) {
			// Ids above 32767 too: a pair's word must not turn negative.
			const id = random(3) === 0 ? 65535 - random(3) : random(4);
			for (let run = 1 + random(5); run > 0 && i < ids.length; run--) ids[i++] = id;
		}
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
