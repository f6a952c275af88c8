import { describe, expect, it } from 'vitest';
import { area, smallNetwork } from './geographyModel.fixture';
import { categoricalModeData } from '../modes/modeData.fixture';
import { NO_VALUE, type ModeData } from '../modes/modeData';
import { NONE_COLOR } from '../modes/provinceStates';
import { adoptSavedGeography } from './savedGeography';

const N = NO_VALUE;

/** Mode data whose groups carry these colours, with its group index. */
function shown(groups: [string, [number, number, number]][], values: number[]): { data: ModeData; index: Map<string, number> } {
	const data = categoricalModeData(
		groups.map(([key]) => key),
		values
	);
	groups.forEach(([, color], i) => (data.groups[i].color = color));
	return { data, index: new Map(groups.map(([key], i) => [key, i])) };
}

describe('adoptSavedGeography', () => {
	it.each([
		{
			name: 'an area made on the map takes the hash colour, and only its provinces repaint',
			mode: 'areas' as const,
			groups: [['a', [1, 2, 3]], ['b', [1, 2, 3]], ['c', [1, 2, 3]], ['n', [200, 100, 50]]] as [string, [number, number, number]][],
			values: [N, 0, 0, 1, 2, 3],
			extra: [area('n', [5])],
			repaint: [[5, [7, 8, 9]]],
			keys: ['a', 'b', 'c', 'n'],
			after: [N, 0, 0, 1, 2, 3]
		},
		{
			name: 'an area without a group is appended with its name and hash colour',
			mode: 'areas' as const,
			groups: [['a', [1, 2, 3]], ['b', [1, 2, 3]]] as [string, [number, number, number]][],
			values: [N, 0, 0, 1, N],
			extra: [],
			repaint: [[4, [1, 2, 3]]],
			keys: ['a', 'b', 'c'],
			after: [N, 0, 0, 1, 2]
		},
		{
			name: 'regions go by the region of each area; a province of no region shows none',
			mode: 'regions' as const,
			groups: [['r', [4, 5, 6]]] as [string, [number, number, number]][],
			values: [N, 0, 0, 0, 0],
			extra: [],
			repaint: [[4, NONE_COLOR]],
			keys: ['r', 'q'],
			after: [N, 0, 0, 0, N]
		}
	])('$name', ({ mode, groups, values, extra, repaint, keys, after }) => {
		const network = smallNetwork();
		for (const added of extra) network.areas.push({ ...added, hash_color: [7, 8, 9] });
		const { data, index } = shown(groups, values);
		expect([...adoptSavedGeography(mode, data, index, network)]).toEqual(repaint);
		expect(data.groups.map((group) => group.key)).toEqual(keys);
		expect([...data.values]).toEqual(after);
		expect([...index]).toEqual(keys.map((key, i) => [key, i]));
	});

	it('labels an appended group by the block name', () => {
		const { data, index } = shown([], [N, N]);
		adoptSavedGeography('areas', data, index, smallNetwork());
		expect(data.groups[0]).toEqual({ key: 'a', label: 'A', color: [1, 2, 3] });
	});
});
