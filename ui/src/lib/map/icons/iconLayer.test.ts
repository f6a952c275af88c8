// Tests of the icon layer's items per mode (pending edits over the loaded data).
import { describe, expect, it } from 'vitest';
import type { TypedEdit } from '$lib/edits/typedEdit';
import { keyed, row } from '../brushes/brushRules.fixture';
import {
	developmentItems,
	pendingCentreOfTradeLevels,
	tradeGoodItems,
	tradeNodeItems,
	type TradeDetailsEntry
} from './iconLayer';
import { categoricalModeData } from '../modes/modeData.fixture';
import { NO_VALUE } from '../modes/modeData';
import type { PoliticalRow } from '../modes/politicalRows';
import type { DevelopmentState, ProvinceStates } from '../modes/provinceStates';

const file = (id: number) => `history/provinces/${id} - P.txt`;
const insert = (id: number, statement: string): TypedEdit => ({ kind: 'insertStatement', file: file(id), blockPath: [], statement });
const remove = (id: number, key: string): TypedEdit => ({ kind: 'removeStatement', file: file(id), blockPath: [], key });


describe('tradeGoodItems', () => {
	const index = new Map([
		['grain', 0],
		['wine', 5],
		['unknown', 9]
	]);
	// Provinces 0 grain, 1 wine#2, 2 unknown#1, 3 none, 4 cloth (not in the atlas).
	const data = categoricalModeData(['grain', 'wine#2', 'unknown#1', 'cloth'], [0, 1, 2, NO_VALUE, 3]);

	it.each<{ name: string; states: ProvinceStates; items: [number, number][] }>([
		{ name: 'the mode data’s goods cut at "#", without unknown, none or goods the atlas lacks', states: new Map(), items: [[0, 0], [1, 5]] },
		{ name: 'a painted good wins over the group', states: new Map([[0, keyed('wine')]]), items: [[0, 5], [1, 5]] },
		{ name: 'a good painted on a province without one', states: new Map([[3, keyed('grain')]]), items: [[0, 0], [1, 5], [3, 0]] },
		{ name: 'a removed good shows no icon', states: new Map([[1, keyed(null)]]), items: [[0, 0]] },
		{ name: 'a painted unknown shows no icon', states: new Map([[0, keyed('unknown')]]), items: [[1, 5]] }
	])('$name', ({ states, items }) => {
		const built = tradeGoodItems(data, states, index);
		expect([...built].map(([id, item]): [number, number | undefined] => [id, item.iconIndex]).sort((a, b) => a[0] - b[0])).toEqual(items);
	});
});

describe('developmentItems', () => {
	const dev = (baseTax: number, baseProduction: number, baseManpower: number, present: [boolean, boolean, boolean]): DevelopmentState => ({
		family: 'development',
		baseTax,
		baseProduction,
		baseManpower,
		present
	});
	const rows = (list: PoliticalRow[]) => new Map(list.map((r) => [r.id, r]));

	it.each<{ name: string; list: PoliticalRow[]; states?: ProvinceStates; items: [number, string[]][] }>([
		{ name: 'the values of a land province', list: [row({ id: 1, base_tax: 3, base_production: 4, base_manpower: 12 })], items: [[1, ['3', '4', '12']]] },
		{ name: 'an absent value as 0', list: [row({ id: 1, base_tax: 2 })], items: [[1, ['2', '0', '0']]] },
		{ name: 'nothing for a province stating none', list: [row({ id: 1 })], items: [] },
		{
			name: 'nothing for water and wasteland',
			list: [row({ id: 1, base_tax: 1, water: true }), row({ id: 2, base_tax: 1, wasteland: true })],
			items: []
		},
		{
			name: 'pending edits over the row',
			list: [row({ id: 1, base_tax: 3, base_production: 4, base_manpower: 5 }), row({ id: 2 })],
			states: new Map([
				[1, dev(6, 4, 5, [true, true, true])],
				[2, dev(0, 2, 0, [false, true, false])]
			]),
			items: [
				[1, ['6', '4', '5']],
				[2, ['0', '2', '0']]
			]
		},
		{ name: 'nothing once pending edits remove every value', list: [row({ id: 1, base_tax: 3 })], states: new Map([[1, dev(0, 0, 0, [false, false, false])]]), items: [] }
	])('$name', ({ list, states = new Map(), items }) => {
		const built = developmentItems(rows(list), states, new Map());
		expect([...built].map(([id, item]) => [id, item.statBox])).toEqual(items);
	});

	it.each([
		{ name: 'the index’s frames of the three fields', index: new Map([['base_tax', 4], ['base_production', 7], ['base_manpower', 1]]), frames: [4, 7, 1] },
		{ name: '0, 1 and 2 for fields the index lacks', index: new Map([['base_production', 7]]), frames: [0, 7, 2] }
	])('stat icons: $name', ({ index, frames }) => {
		expect(developmentItems(new Map([[1, row({ id: 1, base_tax: 1 })]]), new Map(), index).get(1)?.statIcons).toEqual(frames);
	});

	it('builds nothing without rows', () => {
		expect(developmentItems(null, new Map(), new Map()).size).toBe(0);
	});
});

describe('pendingCentreOfTradeLevels', () => {
	it.each<{ name: string; edits: TypedEdit[]; levels: [number, number][] }>([
		{ name: 'the level a statement sets', edits: [insert(4, 'center_of_trade = 2')], levels: [[4, 2]] },
		{ name: 'the latest edit wins', edits: [insert(4, 'center_of_trade = 2'), insert(4, 'center_of_trade = 3')], levels: [[4, 3]] },
		{ name: 'a removal as level 0', edits: [insert(4, 'center_of_trade = 2'), remove(4, 'center_of_trade')], levels: [[4, 0]] },
		{ name: 'other keys and files are left out', edits: [insert(4, 'owner = AAA'), { kind: 'insertStatement', file: 'common/x.txt', blockPath: [], statement: 'center_of_trade = 1' }], levels: [] }
	])('$name', ({ edits, levels }) => {
		expect([...pendingCentreOfTradeLevels(edits)]).toEqual(levels);
	});
});

describe('tradeNodeItems', () => {
	const index = new Map([
		['cot_inland_1', 0],
		['cot_inland_2', 1],
		['cot_inland_3', 2],
		['cot_coastal_1', 3],
		['cot_coastal_2', 4],
		['cot_coastal_3', 5],
		['trade_modifier', 6]
	]);
	const entry = (id: number, cot: number | null, coastal: boolean, modifiers = 0): TradeDetailsEntry => ({
		id,
		cot,
		coastal,
		modifiers: Array.from({ length: modifiers }, (_, i) => ({ key: `m${i}`, name: `M${i}` }))
	});

	it.each<{ name: string; details: TradeDetailsEntry[]; pending?: [number, number][]; items: [number, { iconIndex: number; badgeIndex?: number }][] }>([
		{ name: 'an inland centre of trade by its level', details: [entry(1, 2, false)], items: [[1, { iconIndex: 1 }]] },
		{ name: 'a coastal centre of trade by its level', details: [entry(1, 3, true)], items: [[1, { iconIndex: 5 }]] },
		{ name: 'a badge beside the icon with trade modifiers', details: [entry(1, 1, true, 2)], items: [[1, { iconIndex: 3, badgeIndex: 6 }]] },
		{ name: 'the badge alone for modifiers without a centre of trade', details: [entry(1, null, false, 1)], items: [[1, { iconIndex: 6 }]] },
		{ name: 'a pending level wins over the details', details: [entry(1, 1, true)], pending: [[1, 3]], items: [[1, { iconIndex: 5 }]] },
		{ name: 'a pending removal leaves no icon', details: [entry(1, 2, false)], pending: [[1, 0]], items: [] },
		{ name: 'a pending level on a province without details counts as inland', details: [], pending: [[8, 1]], items: [[8, { iconIndex: 0 }]] },
		{ name: 'a level beyond 3 gives no icon', details: [entry(1, 4, false)], items: [] }
	])('$name', ({ details, pending = [], items }) => {
		expect([...tradeNodeItems(details, new Map(pending), index)]).toEqual(items);
	});
});
