// Tests of the pass over runs of equal ids: every pixel in exactly one run, each run as long as it is.
import { describe, expect, it } from 'vitest';
import { forEachIdRun } from './idRuns';
import { RUN_SHAPES, randomRuns } from './randomRuns.fixture';

const runsOf = (ids: Uint16Array, width: number, height: number) => {
	const runs: number[][] = [];
	forEachIdRun(ids, width, height, (id, y, first, last) => runs.push([id, y, first, last]));
	return runs;
};

describe('forEachIdRun', () => {
	it.each([
		{ name: 'a run stops at the row end, even when the next row goes on with its id', ids: [1, 1, 1, 1], width: 2, runs: [[1, 0, 0, 1], [1, 1, 0, 1]] },
		{ name: 'one-pixel runs', ids: [1, 2, 1], width: 3, runs: [[1, 0, 0, 0], [2, 0, 1, 1], [1, 0, 2, 2]] },
		{ name: 'ids that share a pair word with their neighbour', ids: [3, 3, 3, 4, 4], width: 5, runs: [[3, 0, 0, 2], [4, 0, 3, 4]] }
	])('$name', ({ ids, width, runs }) => {
		expect(runsOf(new Uint16Array(ids), width, ids.length / width)).toEqual(runs);
	});

	it.each(RUN_SHAPES)('finds the runs a pixel-by-pixel scan finds, width $width, offset $offset', (shape) => {
		const { ids, width, height } = randomRuns(shape);
		const expected: number[][] = [];
		for (let y = 0; y < height; y++)
			for (let x = 0; x < width; x++) {
				const id = ids[y * width + x];
				const last = expected.at(-1);
				if (x > 0 && last && last[0] === id) last[3] = x;
				else expected.push([id, y, x, x]);
			}
		expect(runsOf(ids, width, height)).toEqual(expected);
	});
});
