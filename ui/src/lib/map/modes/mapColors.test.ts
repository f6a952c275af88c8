// Tests of the map's own colours: development shades with their clamping and rounding, and the choice of a distinct group colour.
import { describe, expect, it } from 'vitest';
import type { Rgb } from '$lib/edits/typedEdit';
import { developmentColor, pickDistinctColor } from './mapColors';

describe('developmentColor', () => {
	it.each<{ total: number; color: Rgb }>([
		{ total: 3, color: [216, 232, 200] },
		{ total: 12, color: [151, 190, 140] },
		{ total: 30, color: [20, 105, 20] },
		{ total: 40, color: [20, 105, 20] },
		{ total: 0, color: [216, 232, 200] },
		{ total: 16.5, color: [118, 169, 110] }
	])('total $total → $color', ({ total, color }) => {
		expect(developmentColor(total)).toEqual(color);
	});
});

describe('pickDistinctColor', () => {
	it.each<{ name: string; groups: Rgb[]; color: Rgb }>([
		{ name: 'no groups: the first candidate', groups: [], color: [140, 49, 49] },
		{ name: 'the first candidate taken: the farthest one', groups: [[140, 49, 49]], color: [22, 217, 217] },
		{ name: 'equally far candidates: the first in order', groups: [[0, 0, 0]], color: [217, 217, 76] },
		{ name: 'several groups: farthest from the nearest of them', groups: [[0, 0, 0], [217, 217, 76]], color: [22, 119, 217] },
		{ name: 'several groups, another order of hues', groups: [[22, 217, 217], [217, 22, 22]], color: [119, 217, 22] }
	])('$name', ({ groups, color }) => {
		expect(pickDistinctColor(groups)).toEqual(color);
	});

	it('hands out a colour the caller may change without changing the next answer', () => {
		pickDistinctColor([])[0] = 0;
		expect(pickDistinctColor([])).toEqual([140, 49, 49]);
	});
});
