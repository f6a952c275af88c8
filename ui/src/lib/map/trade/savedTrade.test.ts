// Tests of the mode data after a save in the trade-node mode: groups take the saved nodes' colours, new nodes
// get groups, and every province the node that now lists it.
import { expect, it } from 'vitest';
import { NO_VALUE } from '../modes/modeData';
import { categoricalModeData } from '../modes/modeData.fixture';
import { adoptSavedTrade } from './savedTrade';
import { node } from './tradeNetwork.fixture';

it('recolours coloured nodes, keeps the group colour of a node without one, appends new nodes and moves provinces', () => {
	// Provinces 1 and 2 in a, 3 in b, 4 in none.
	const data = categoricalModeData(['a', 'b'], [NO_VALUE, 0, 0, 1, NO_VALUE]);
	const [aColor, bColor] = data.groups.map((group) => group.color);
	const groupIndex = new Map([
		['a', 0],
		['b', 1]
	]);
	const network = {
		map_width: 10,
		map_height: 10,
		nodes: [node('a', [1], [], { color: [9, 9, 9] }), node('b', [3], [], { color: null }), node('new', [2, 4], [], { color: null })]
	};
	const repaint = adoptSavedTrade(data, groupIndex, network);
	expect(data.groups.map((group) => [group.key, group.color])).toEqual([
		['a', [9, 9, 9]],
		['b', bColor],
		['new', [128, 128, 128]]
	]);
	expect(aColor).not.toEqual([9, 9, 9]);
	expect([...data.values]).toEqual([NO_VALUE, 0, 2, 1, 2]);
	expect([...repaint].sort(([x], [y]) => x - y)).toEqual([
		[1, [9, 9, 9]],
		[2, [128, 128, 128]],
		[4, [128, 128, 128]]
	]);
	expect(repaint.has(3)).toBe(false);
});
