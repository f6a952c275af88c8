// Tests of the history brushes' rules per province: when each changes a province, its edits and the new state.
import { describe, expect, it } from 'vitest';
import type { TypedEdit } from '$lib/edits/typedEdit';
import { FILE, keyed, political, row } from './brushRules.fixture';
import { applyBrushRule, brushChanges, type BrushProvince, type BrushState, type HistoryBrushTool } from './brushRules';
import type { PoliticalRow } from '../modes/politicalRows';
import type { WarContext } from './warContext';

// AAA, the edited country, fights BBB beside CCC.
const WARS: WarContext = { enemies: new Set(['BBB']), partners: new Set(['AAA', 'BBB', 'CCC']) };

const set = (key: string, value: string): TypedEdit => ({ kind: 'setScalar', file: FILE, path: [key], value, quoted: false });
const insert = (statement: string): TypedEdit => ({ kind: 'insertStatement', file: FILE, blockPath: [], statement });
const remove = (key: string): TypedEdit => ({ kind: 'removeStatement', file: FILE, blockPath: [], key });

interface RuleCase {
	name: string;
	tool: HistoryBrushTool;
	target: string | null;
	state: BrushState;
	row?: PoliticalRow | undefined;
	inEmpire?: boolean;
	/** Whether the history states hre at the top level; as `inEmpire` unless given. */
	hreStated?: boolean;
	/** Null: the province does not change. */
	edits: TypedEdit[] | null;
	next?: BrushState;
}

const CASES: RuleCase[] = [
	{
		name: 'add_province inserts owner, controller and core into unowned land',
		tool: 'add_province',
		target: 'AAA',
		state: political(null, null),
		edits: [insert('owner = AAA'), insert('controller = AAA'), insert('add_core = AAA')],
		next: political('AAA', 'AAA', ['AAA'])
	},
	{
		name: 'add_province changes the stated owner and controller, keeping an existing core',
		tool: 'add_province',
		target: 'AAA',
		state: political('BBB', 'CCC', ['AAA', 'BBB']),
		edits: [set('owner', 'AAA'), set('controller', 'AAA')],
		next: political('AAA', 'AAA', ['AAA', 'BBB'])
	},
	{ name: 'add_province leaves the country’s own province', tool: 'add_province', target: 'AAA', state: political('AAA', 'BBB'), edits: null },
	{ name: 'add_province leaves water', tool: 'add_province', target: 'AAA', state: political(null, null), row: row({ water: true }), edits: null },
	{ name: 'add_province leaves wasteland', tool: 'add_province', target: 'AAA', state: political(null, null), row: row({ wasteland: true }), edits: null },
	{ name: 'no brush changes a province without a row', tool: 'add_province', target: 'AAA', state: political(null, null), row: undefined, edits: null },
	{ name: 'a country brush without a country changes nothing', tool: 'add_province', target: null, state: political('BBB', 'BBB'), edits: null },
	{
		name: 'remove_province removes owner, controller and the country’s core',
		tool: 'remove_province',
		target: 'AAA',
		state: political('AAA', 'BBB', ['AAA', 'BBB']),
		edits: [remove('owner'), remove('controller'), { kind: 'removeStatement', file: FILE, blockPath: [], key: 'add_core', value: 'AAA' }],
		next: political(null, null, ['BBB'])
	},
	{
		name: 'remove_province removes only what is there',
		tool: 'remove_province',
		target: 'AAA',
		state: political('AAA', null),
		edits: [remove('owner')],
		next: political(null, null)
	},
	{
		name: 'remove_province applies to water the country owns',
		tool: 'remove_province',
		target: 'AAA',
		state: political('AAA', 'AAA', ['AAA']),
		row: row({ water: true }),
		edits: [remove('owner'), remove('controller'), { kind: 'removeStatement', file: FILE, blockPath: [], key: 'add_core', value: 'AAA' }],
		next: political(null, null)
	},
	{ name: 'remove_province leaves another country’s province', tool: 'remove_province', target: 'AAA', state: political('BBB', 'BBB', ['AAA']), edits: null },
	{ name: 'occupy takes an enemy’s land', tool: 'occupy', target: 'AAA', state: political('BBB', 'BBB'), edits: [set('controller', 'AAA')], next: political('BBB', 'AAA') },
	{ name: 'occupy inserts a controller the history lacks', tool: 'occupy', target: 'AAA', state: political('BBB', null), edits: [insert('controller = AAA')], next: political('BBB', 'AAA') },
	{ name: 'occupy leaves an ally’s land', tool: 'occupy', target: 'AAA', state: political('CCC', 'CCC'), edits: null },
	{ name: 'occupy leaves land it controls already', tool: 'occupy', target: 'AAA', state: political('BBB', 'AAA'), edits: null },
	{ name: 'occupy leaves enemy water', tool: 'occupy', target: 'AAA', state: political('BBB', 'BBB'), row: row({ water: true }), edits: null },
	{
		name: 'restore_control gives an occupied enemy province back to its owner',
		tool: 'restore_control',
		target: 'AAA',
		state: political('BBB', 'AAA'),
		edits: [set('controller', 'BBB')],
		next: political('BBB', 'BBB')
	},
	{ name: 'restore_control gives an ally’s province back too', tool: 'restore_control', target: 'AAA', state: political('CCC', 'REB'), edits: [set('controller', 'CCC')], next: political('CCC', 'CCC') },
	{ name: 'restore_control leaves a province of a country outside the wars', tool: 'restore_control', target: 'AAA', state: political('DDD', 'AAA'), edits: null },
	{ name: 'restore_control leaves a province its owner controls', tool: 'restore_control', target: 'AAA', state: political('BBB', 'BBB'), edits: null },
	{ name: 'restore_control leaves a province without a controller', tool: 'restore_control', target: 'AAA', state: political('BBB', null), edits: null },
	{ name: 'hre_add inserts membership on land outside the empire', tool: 'hre_add', target: null, state: political('AAA', 'AAA'), edits: [insert('hre = yes')], next: political('AAA', 'AAA', [], true) },
	{ name: 'hre_add leaves a member', tool: 'hre_add', target: null, state: political('AAA', 'AAA'), inEmpire: true, edits: null },
	{ name: 'hre_add leaves water', tool: 'hre_add', target: null, state: political(null, null), row: row({ water: true }), edits: null },
	{
		name: 'hre_remove sets membership to no on a member',
		tool: 'hre_remove',
		target: null,
		state: political('AAA', 'AAA', [], true),
		inEmpire: true,
		edits: [set('hre', 'no')],
		next: political('AAA', 'AAA')
	},
	{
		name: 'hre_remove inserts hre = no where the history states no hre at the top level',
		tool: 'hre_remove',
		target: null,
		state: political('AAA', 'AAA', [], null),
		inEmpire: true,
		hreStated: false,
		edits: [insert('hre = no')],
		next: political('AAA', 'AAA')
	},
	{ name: 'hre_remove leaves a province outside the empire', tool: 'hre_remove', target: null, state: political('AAA', 'AAA'), edits: null },
	{ name: 'paint_religion changes a stated religion', tool: 'paint_religion', target: 'catholic', state: keyed('sunni'), edits: [set('religion', 'catholic')], next: keyed('catholic') },
	{ name: 'paint_religion inserts a religion the history lacks', tool: 'paint_religion', target: 'catholic', state: keyed(null), edits: [insert('religion = catholic')], next: keyed('catholic') },
	{ name: 'paint_religion leaves a province of that religion', tool: 'paint_religion', target: 'catholic', state: keyed('catholic'), edits: null },
	{ name: 'paint_religion leaves wasteland', tool: 'paint_religion', target: 'catholic', state: keyed(null), row: row({ wasteland: true }), edits: null },
	{ name: 'unpaint_religion removes that religion', tool: 'unpaint_religion', target: 'catholic', state: keyed('catholic'), edits: [remove('religion')], next: keyed(null) },
	{ name: 'unpaint_religion applies to water too', tool: 'unpaint_religion', target: 'catholic', state: keyed('catholic'), row: row({ water: true }), edits: [remove('religion')], next: keyed(null) },
	{ name: 'unpaint_religion leaves another religion', tool: 'unpaint_religion', target: 'catholic', state: keyed('sunni'), edits: null },
	{ name: 'paint_culture writes the culture key', tool: 'paint_culture', target: 'swedish', state: keyed('danish'), edits: [set('culture', 'swedish')], next: keyed('swedish') },
	{ name: 'unpaint_culture removes the culture key', tool: 'unpaint_culture', target: 'swedish', state: keyed('swedish'), edits: [remove('culture')], next: keyed(null) },
	{ name: 'paint_good writes the trade_goods key', tool: 'paint_good', target: 'grain', state: keyed('unknown#2'), edits: [set('trade_goods', 'grain')], next: keyed('grain') },
	{ name: 'paint_good takes an unknown group for the unknown good', tool: 'paint_good', target: 'unknown', state: keyed('unknown#2'), edits: null },
	{ name: 'a key brush does not read a political state', tool: 'paint_religion', target: 'catholic', state: political('AAA', 'AAA'), edits: null },
	{ name: 'a political brush does not read a key state', tool: 'hre_add', target: null, state: keyed('catholic'), edits: null }
];

describe('applyBrushRule', () => {
	it.each(CASES)('$name', (c) => {
		const inEmpire = c.inEmpire ?? false;
		const province: BrushProvince = { state: c.state, row: 'row' in c ? c.row : row(), inEmpire, hreStated: c.hreStated ?? inEmpire };
		const change = applyBrushRule(c.tool, c.target, province, WARS);
		expect(change?.edits ?? null).toEqual(c.edits);
		if (c.next !== undefined) expect(change?.state).toEqual(c.next);
		// The preview asks the same question without building edits.
		expect(brushChanges(c.tool, c.target, province, WARS)).toBe(c.edits !== null);
	});

	it('leaves the state it was given as it was', () => {
		const state = political('BBB', 'CCC', ['BBB']);
		applyBrushRule('add_province', 'AAA', { state, row: row(), inEmpire: false, hreStated: false }, WARS);
		expect(state).toEqual(political('BBB', 'CCC', ['BBB']));
	});
});
