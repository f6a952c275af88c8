// Tests of a brush stroke: every province handled once, its changes kept, and the one step it ends in.
import { describe, expect, it } from 'vitest';
import { keyed, row } from './brushRules.fixture';
import { applyBrushRule, type BrushState } from './brushRules';
import { BrushStroke } from './brushStroke';

const NO_WARS = { enemies: new Set<string>(), partners: new Set<string>() };

/** A religion stroke over provinces 1..4: 1 and 2 are sunni, 3 is already catholic, 4 is water. */
function religionStroke(calls: number[] = []): BrushStroke<BrushState> {
	const religions = new Map([
		[1, 'sunni'],
		[2, 'sunni'],
		[3, 'catholic'],
		[4, 'sunni']
	]);
	return new BrushStroke<BrushState>('Paint catholic', (id) => {
		calls.push(id);
		const province = { state: keyed(religions.get(id) ?? null), row: row({ id, file: `history/provinces/${id}.txt`, water: id === 4 }), inEmpire: false, hreStated: false };
		return applyBrushRule('paint_religion', 'catholic', province, NO_WARS);
	});
}

describe('BrushStroke', () => {
	it('handles each province once over overlapping discs and ends in one step', () => {
		const calls: number[] = [];
		const stroke = religionStroke(calls);
		expect(stroke.handleDisc([1, 3])).toBe(true);
		expect(stroke.handleDisc([3, 1, 2])).toBe(true);
		expect(stroke.handleDisc([2, 1])).toBe(false);
		expect(calls).toEqual([1, 3, 2]);
		expect(stroke.states).toEqual(
			new Map([
				[1, keyed('catholic')],
				[2, keyed('catholic')]
			])
		);
		expect(stroke.end()).toEqual({
			label: 'Paint catholic',
			edits: [
				{ kind: 'setScalar', file: 'history/provinces/1.txt', path: ['religion'], value: 'catholic', quoted: false },
				{ kind: 'setScalar', file: 'history/provinces/2.txt', path: ['religion'], value: 'catholic', quoted: false }
			]
		});
	});

	it.each<{ name: string; discs: number[][] }>([
		{ name: 'a stroke over nothing', discs: [] },
		{ name: 'a stroke over provinces it cannot change', discs: [[3, 4], [4]] }
	])('$name pushes nothing', ({ discs }) => {
		const stroke = religionStroke();
		for (const disc of discs) expect(stroke.handleDisc(disc)).toBe(false);
		expect(stroke.end()).toBeNull();
	});
});
