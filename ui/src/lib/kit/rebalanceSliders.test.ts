// Tests of the slider group's rebalancing.
import { describe, expect, it } from 'vitest';
import { rebalanceSliders } from './rebalanceSliders';

describe('rebalanceSliders', () => {
	it.each([
		{ name: 'the others share the rest in proportion', values: [50, 25, 25], index: 0, value: 70, locks: [], total: 100, result: [70, 15, 15] },
		{ name: 'a locked row keeps its value and caps the moved one', values: [50, 25, 25], index: 0, value: 90, locks: [false, false, true], total: 100, result: [75, 0, 25] },
		{ name: 'free rows at zero share equally', values: [50, 0, 0], index: 0, value: 40, locks: [], total: 100, result: [40, 30, 30] },
		{ name: 'with both other rows locked nothing moves', values: [50, 25, 25], index: 0, value: 10, locks: [false, true, true], total: 100, result: [50, 25, 25] },
		{ name: 'a locked row itself does not move', values: [50, 25, 25], index: 1, value: 60, locks: [false, true], total: 100, result: [50, 25, 25] },
		{ name: 'an index outside the list changes nothing', values: [50, 50], index: 2, value: 10, locks: [], total: 100, result: [50, 50] },
		{ name: 'a negative index changes nothing', values: [50, 50], index: -1, value: 10, locks: [], total: 100, result: [50, 50] },
		{ name: 'a value below zero is clamped to zero', values: [50, 30, 20], index: 0, value: -20, locks: [], total: 100, result: [0, 60, 40] },
		{ name: 'another total', values: [1, 1, 2], index: 2, value: 1, locks: [], total: 4, result: [1.5, 1.5, 1] },
		{ name: 'a lone row cannot move', values: [100], index: 0, value: 30, locks: [], total: 100, result: [100] },
		{ name: 'a sum of the free rows of 1e-12 counts as zero', values: [99, 1e-13, 0], index: 0, value: 50, locks: [], total: 100, result: [50, 25, 25] }
	])('$name', ({ values, index, value, locks, total, result }) => {
		const before = [...values];
		const next = rebalanceSliders(values, index, value, locks, total);
		expect(next).toHaveLength(result.length);
		next.forEach((v, i) => expect(v).toBeCloseTo(result[i], 9));
		expect(values).toEqual(before);
		expect(next).not.toBe(values);
	});
});
