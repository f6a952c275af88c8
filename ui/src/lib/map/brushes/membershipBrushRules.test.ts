// Tests of the trade-node and colonial brushes per province: when each changes a province, the list edits it
// gives, and which file each list is in.
import { describe, expect, it } from 'vitest';
import type { TypedEdit } from '$lib/edits/typedEdit';
import { row } from './brushRules.fixture';
import { strokeLabel } from './brushTools';
import { BrushStroke } from './brushStroke';
import {
	applyMembershipBrushRule,
	colonialEntryFile,
	membershipBrushChanges,
	tradeNodeFile,
	TRADE_NODE_PROJECT_FILE,
	type MembershipBrushTool,
	type MembershipLists
} from './membershipBrushRules';
import type { PoliticalRow } from '../modes/politicalRows';

// Province 7 is in baltic_sea (a node of the game's file), 8 in novgorod (a node new in the project), 9 in none.
const FILES = new Map([['baltic_sea', 'common/tradenodes/00_tradenodes.txt']]);
const LISTS: MembershipLists = {
	membership: new Map([
		[7, 'baltic_sea'],
		[8, 'novgorod']
	]),
	fileOf: (key) => tradeNodeFile({ source_file: FILES.get(key) ?? null })
};
const GAME = 'common/tradenodes/00_tradenodes.txt';

interface RuleCase {
	name: string;
	tool: MembershipBrushTool;
	target: string;
	id: number;
	row?: PoliticalRow | undefined;
	/** This stroke's assignments so far. */
	assigned?: [number, string | null][];
	/** Null: the province does not change. */
	edits: TypedEdit[] | null;
	state?: string | null;
}

const CASES: RuleCase[] = [
	{
		name: 'tn_add adds a province without a node to the node’s members',
		tool: 'tn_add',
		target: 'novgorod',
		id: 9,
		edits: [{ kind: 'addId', file: TRADE_NODE_PROJECT_FILE, listPath: ['novgorod', 'members'], id: '9' }],
		state: 'novgorod'
	},
	{
		name: 'tn_add takes a province from the node it was in, file to file',
		tool: 'tn_add',
		target: 'novgorod',
		id: 7,
		edits: [
			{
				kind: 'listMove',
				fromFile: GAME,
				fromPath: ['baltic_sea', 'members'],
				toFile: TRADE_NODE_PROJECT_FILE,
				toPath: ['novgorod', 'members'],
				id: '7'
			}
		],
		state: 'novgorod'
	},
	{ name: 'tn_add leaves a member of the node', tool: 'tn_add', target: 'baltic_sea', id: 7, edits: null },
	{
		name: 'tn_add paints water and provinces without a row',
		tool: 'tn_add',
		target: 'baltic_sea',
		id: 9,
		row: undefined,
		edits: [{ kind: 'addId', file: GAME, listPath: ['baltic_sea', 'members'], id: '9' }],
		state: 'baltic_sea'
	},
	{
		name: 'tn_add reads this stroke’s assignment before the view’s membership',
		tool: 'tn_add',
		target: 'baltic_sea',
		id: 8,
		assigned: [[8, null]],
		edits: [{ kind: 'addId', file: GAME, listPath: ['baltic_sea', 'members'], id: '8' }],
		state: 'baltic_sea'
	},
	{
		name: 'tn_remove removes a member from the node’s list',
		tool: 'tn_remove',
		target: 'baltic_sea',
		id: 7,
		row: row({ id: 7, water: true }),
		edits: [{ kind: 'removeId', file: GAME, listPath: ['baltic_sea', 'members'], id: '7' }],
		state: null
	},
	{ name: 'tn_remove leaves a province of another node', tool: 'tn_remove', target: 'baltic_sea', id: 8, edits: null },
	{ name: 'tn_remove leaves a province without a node', tool: 'tn_remove', target: 'baltic_sea', id: 9, edits: null },
	{ name: 'tn_remove leaves a province this stroke took out', tool: 'tn_remove', target: 'baltic_sea', id: 7, assigned: [[7, null]], edits: null },
	{
		name: 'col_add moves land between entries’ province lists',
		tool: 'col_add',
		target: 'novgorod',
		id: 7,
		edits: [
			{
				kind: 'listMove',
				fromFile: GAME,
				fromPath: ['baltic_sea', 'provinces'],
				toFile: TRADE_NODE_PROJECT_FILE,
				toPath: ['novgorod', 'provinces'],
				id: '7'
			}
		],
		state: 'novgorod'
	},
	{ name: 'col_add leaves water', tool: 'col_add', target: 'novgorod', id: 9, row: row({ id: 9, water: true }), edits: null },
	{ name: 'col_add leaves wasteland', tool: 'col_add', target: 'novgorod', id: 9, row: row({ id: 9, wasteland: true }), edits: null },
	{ name: 'col_add leaves a province without a row', tool: 'col_add', target: 'novgorod', id: 9, row: undefined, edits: null },
	{
		name: 'col_remove removes land from the entry',
		tool: 'col_remove',
		target: 'novgorod',
		id: 8,
		edits: [{ kind: 'removeId', file: TRADE_NODE_PROJECT_FILE, listPath: ['novgorod', 'provinces'], id: '8' }],
		state: null
	},
	{ name: 'col_remove leaves water of the entry', tool: 'col_remove', target: 'novgorod', id: 8, row: row({ id: 8, water: true }), edits: null }
];

describe('applyMembershipBrushRule', () => {
	it.each(CASES)('$name', (c) => {
		const provinceRow = 'row' in c ? c.row : row({ id: c.id });
		const assigned = new Map(c.assigned ?? []);
		const change = applyMembershipBrushRule(c.tool, c.target, c.id, provinceRow, assigned, LISTS);
		expect(change?.edits ?? null).toEqual(c.edits);
		if (c.state !== undefined) expect(change?.state).toBe(c.state);
		// The preview asks the same question without building edits.
		const current = assigned.has(c.id) ? (assigned.get(c.id) ?? null) : (LISTS.membership.get(c.id) ?? null);
		expect(membershipBrushChanges(c.tool, c.target, current, provinceRow)).toBe(c.edits !== null);
	});

	it('a stroke over three provinces makes one step labelled with the node', () => {
		const stroke: BrushStroke<string | null> = new BrushStroke(strokeLabel('tn_add', 'novgorod'), (id) =>
			applyMembershipBrushRule('tn_add', 'novgorod', id, row({ id }), stroke.states, LISTS)
		);
		stroke.handleDisc([7, 8, 9]);
		stroke.handleDisc([9, 7]);
		const step = stroke.end();
		expect(step?.label).toBe('Add provinces to novgorod');
		expect(step?.edits.map((edit) => edit.kind)).toEqual(['listMove', 'addId']);
	});
});

describe('list files', () => {
	it.each<{ name: string; file: string; expected: string }>([
		{ name: 'a node with a file of its own', file: tradeNodeFile({ source_file: GAME }), expected: GAME },
		{ name: 'a node without one', file: tradeNodeFile({ source_file: null }), expected: TRADE_NODE_PROJECT_FILE },
		{ name: 'a node the view does not know', file: tradeNodeFile(undefined), expected: TRADE_NODE_PROJECT_FILE },
		{ name: 'an entry with a file of its own', file: colonialEntryFile({ source_file: 'common/colonial_regions/00.txt' }, 'common/colonial_regions/zz.txt'), expected: 'common/colonial_regions/00.txt' },
		{ name: 'an entry without one', file: colonialEntryFile({}, 'common/colonial_regions/zz.txt'), expected: 'common/colonial_regions/zz.txt' }
	])('$name', ({ file, expected }) => {
		expect(file).toBe(expected);
	});
});

describe('colonial stroke labels', () => {
	it.each<{ tool: MembershipBrushTool; label: string }>([
		{ tool: 'col_add', label: 'Add provinces to colonial_brazil' },
		{ tool: 'col_remove', label: 'Remove provinces from colonial_brazil' }
	])('$tool names the entry', ({ tool, label }) => {
		expect(strokeLabel(tool, 'colonial_brazil')).toBe(label);
	});
});
