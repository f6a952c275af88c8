// Tests of the pending province states and their repaint: which dated edits show, how each mode's keys change a
// province, which provinces are repainted in which colour, and how a save folds the repaint into the mode data.
import { describe, expect, it } from 'vitest';
import { EditQueue } from '$lib/edits/EditQueue';
import type { Rgb, TypedEdit } from '$lib/edits/typedEdit';
import { emptyColorOverrides } from './colorOverrides.svelte';
import { NO_VALUE, type ModeData, type ModeGroup, type ModeStripe } from './modeData';
import type { PoliticalRow, PoliticalRows } from './politicalRows';
import type { OverrideColor } from './recolor';
import {
	buildProvinceStates,
	commitSavedRepaint,
	NONE_COLOR,
	planRepaint,
	REBEL_STRIPE,
	visibleAt,
	type ProvinceStates,
	type RepaintContext
} from './provinceStates';

const A: Rgb = [10, 20, 30];
const B: Rgb = [40, 50, 60];
const PINK: Rgb = [250, 0, 250];
const DATA_STRIPE: Rgb = [1, 2, 3];

function row(id: number, fields: Partial<PoliticalRow> = {}): PoliticalRow {
	return { id, file: `history/provinces/${id} - P.txt`, owner: null, controller: null, cores: [], water: false, wasteland: false, base_tax: null, base_production: null, base_manpower: null, ...fields };
}

interface Fixture {
	mode?: string;
	groups?: ModeGroup[];
	values?: number[];
	stripes?: ModeStripe[];
	rows?: PoliticalRow[] | null;
}

/** Groups AAA and BBB by default; provinces 0 and 1 of AAA, 2 of BBB, 3 of none. */
function context({ mode = 'political', groups, values = [0, 0, 1, NO_VALUE], stripes = [], rows = [] }: Fixture = {}): RepaintContext {
	const shown = groups ?? [
		{ key: 'AAA', label: 'A', color: A },
		{ key: 'BBB', label: 'B', color: B }
	];
	const data: ModeData = { kind: 'categorical', groups: shown, maxId: values.length - 1, valueScale: null, values: new Uint16Array(values), stripes };
	return {
		mode,
		data,
		groupIndex: new Map(shown.map((group, index) => [group.key, index])),
		rows: rows === null ? null : new Map(rows.map((r) => [r.id, r])) satisfies PoliticalRows,
		colors: emptyColorOverrides()
	};
}

function insert(id: number, statement: string): TypedEdit {
	return { kind: 'insertStatement', file: `history/provinces/${id} - P.txt`, blockPath: [], statement };
}

function remove(id: number, key: string, value?: string): TypedEdit {
	return { kind: 'removeStatement', file: `history/provinces/${id} - P.txt`, blockPath: [], key, value };
}

function plan(ctx: RepaintContext, edits: TypedEdit[]) {
	return planRepaint(ctx, buildProvinceStates(ctx, edits));
}

describe('visibleAt', () => {
	it.each<{ name: string; view: string | null; start: string | null; date: string | undefined; shown: boolean }>([
		{ name: 'undated, with a view date', view: '1444.11.11', start: '1444.11.11', date: undefined, shown: true },
		{ name: 'undated, without any date', view: null, start: null, date: undefined, shown: true },
		{ name: 'dated before the view date', view: '1500.1.1', start: '1444.11.11', date: '1499.12.31', shown: true },
		{ name: 'dated on the view date', view: '1500.1.1', start: '1444.11.11', date: '1500.01.01', shown: true },
		{ name: 'dated after the view date', view: '1500.1.1', start: '1444.11.11', date: '1500.1.2', shown: false },
		{ name: 'no view date: judged by the start date', view: null, start: '1444.11.11', date: '1444.11.11', shown: true },
		{ name: 'no view date: after the start date', view: null, start: '1444.11.11', date: '1444.11.12', shown: false },
		{ name: 'no dates at all: a dated composite', view: null, start: null, date: '1.1.1', shown: false }
	])('$name', ({ view, start, date, shown }) => {
		expect(visibleAt(view, start)(date)).toBe(shown);
	});
});

describe('buildProvinceStates', () => {
	const rows = [row(1, { owner: 'AAA', controller: 'AAA', cores: ['AAA'], base_tax: 2, base_production: 3, base_manpower: 1 })];

	it.each<{ name: string; edits: TypedEdit[]; owner: string | null; controller: string | null; cores: string[]; hre: boolean | null }>([
		{ name: 'starts from the political row', edits: [insert(1, 'hre = no')], owner: 'AAA', controller: 'AAA', cores: ['AAA'], hre: false },
		{ name: 'sets owner and controller', edits: [insert(1, 'owner = BBB controller = BBB')], owner: 'BBB', controller: 'BBB', cores: ['AAA'], hre: null },
		{ name: 'clears the owner on remove', edits: [remove(1, 'owner')], owner: null, controller: 'AAA', cores: ['AAA'], hre: null },
		{ name: 'clears the controller on remove', edits: [remove(1, 'controller', 'AAA')], owner: 'AAA', controller: null, cores: ['AAA'], hre: null },
		{ name: 'adds a core', edits: [insert(1, 'add_core = BBB')], owner: 'AAA', controller: 'AAA', cores: ['AAA', 'BBB'], hre: null },
		{ name: 'a removed add_core removes the core', edits: [remove(1, 'add_core', 'AAA')], owner: 'AAA', controller: 'AAA', cores: [], hre: null },
		{ name: 'remove_core removes the core', edits: [insert(1, 'remove_core = AAA')], owner: 'AAA', controller: 'AAA', cores: [], hre: null },
		{ name: 'hre = yes sets the flag', edits: [insert(1, 'hre = yes')], owner: 'AAA', controller: 'AAA', cores: ['AAA'], hre: true },
		{ name: 'a removed hre = yes clears the flag', edits: [insert(1, 'hre = yes'), remove(1, 'hre', 'yes')], owner: 'AAA', controller: 'AAA', cores: ['AAA'], hre: false },
		{ name: 'later edits win, in queue order', edits: [insert(1, 'owner = BBB'), insert(1, 'owner = CCC')], owner: 'CCC', controller: 'AAA', cores: ['AAA'], hre: null }
	])('political: $name', ({ edits, owner, controller, cores, hre }) => {
		const state = buildProvinceStates(context({ rows }), edits).get(1);
		expect(state).toEqual({ family: 'political', owner, controller, cores: new Set(cores), hre });
	});

	it('political: a province without a row starts with no owner, controller or cores', () => {
		expect(buildProvinceStates(context({ rows: null }), [insert(2, 'add_core = BBB')]).get(2)).toEqual({ family: 'political', owner: null, controller: null, cores: new Set(['BBB']), hre: null });
	});

	it.each<{ name: string; mode: string; edits: TypedEdit[]; id: number; key: string | null }>([
		{ name: 'starts from the group key and takes the new one', mode: 'religion', edits: [insert(2, 'religion = AAA')], id: 2, key: 'AAA' },
		{ name: 'starts from the group key and clears it on remove', mode: 'culture', edits: [remove(2, 'culture')], id: 2, key: null },
		{ name: 'a province without a group starts with none', mode: 'trade_goods', edits: [insert(3, 'base_tax = 1'), remove(3, 'trade_goods', 'grain'), insert(3, 'culture = x')], id: 3, key: null },
		{ name: 'a province past the values starts with none', mode: 'religion', edits: [insert(9, 'owner = AAA'), remove(9, 'religion')], id: 9, key: null },
		{ name: 'a quoted value is the key', mode: 'trade_goods', edits: [insert(0, 'trade_goods = "BBB"')], id: 0, key: 'BBB' }
	])('$mode: $name', ({ mode, edits, id, key }) => {
		expect(buildProvinceStates(context({ mode }), edits).get(id)).toEqual({ family: 'key', key });
	});

	const all: [boolean, boolean, boolean] = [true, true, true];
	it.each<{ name: string; edits: TypedEdit[]; id: number; values: [number, number, number]; present: [boolean, boolean, boolean] }>([
		{ name: 'starts from the political row', edits: [insert(1, 'base_tax = 2')], id: 1, values: [2, 3, 1], present: all },
		{ name: 'rounds a value', edits: [insert(1, 'base_tax = 4.5 base_production = 2.4')], id: 1, values: [5, 2, 1], present: all },
		{ name: 'a negative value is 0', edits: [insert(1, 'base_manpower = -3')], id: 1, values: [2, 3, 0], present: all },
		{ name: 'a value that is not a number is 0', edits: [insert(1, 'base_tax = lots')], id: 1, values: [0, 3, 1], present: all },
		{ name: 'a removed value is 0 and no longer stated', edits: [remove(1, 'base_production')], id: 1, values: [2, 0, 1], present: [true, false, true] },
		{ name: 'a province without a row starts at zeros, none stated', edits: [insert(2, 'base_tax = 7')], id: 2, values: [7, 0, 0], present: [true, false, false] }
	])('development: $name', ({ edits, id, values, present }) => {
		const [baseTax, baseProduction, baseManpower] = values;
		expect(buildProvinceStates(context({ mode: 'development', rows }), edits).get(id)).toEqual({ family: 'development', baseTax, baseProduction, baseManpower, present });
	});

	it.each<{ name: string; mode: string; edits: TypedEdit[] }>([
		{ name: 'keys of another mode touch no state', mode: 'religion', edits: [insert(1, 'owner = BBB culture = x'), { kind: 'setScalar', file: 'history/provinces/1 - P.txt', path: ['base_tax'], value: '3' }] },
		{ name: 'a file outside the province history is skipped', mode: 'political', edits: [{ kind: 'insertStatement', file: 'history/countries/AAA - A.txt', blockPath: [], statement: 'owner = BBB' }] },
		{ name: 'a province file without an id is skipped', mode: 'political', edits: [{ kind: 'setScalar', file: 'history/provinces/Foo.txt', path: ['owner'], value: 'BBB' }] },
		{ name: 'an edit kind without history statements is skipped', mode: 'political', edits: [{ kind: 'appendText', file: 'history/provinces/1 - P.txt', text: 'owner = BBB' }] },
		{ name: 'a mode without province states', mode: 'trade_nodes', edits: [insert(1, 'center_of_trade = 2 owner = BBB')] }
	])('$name', ({ mode, edits }) => {
		expect(buildProvinceStates(context({ mode, rows }), edits).size).toBe(0);
	});
});

describe('planRepaint', () => {
	it('a religion without a group paints the none colour', () => {
		const result = plan(context({ mode: 'religion' }), [insert(0, 'religion = new_faith')]);
		expect(result.overrides).toEqual(new Map([[0, NONE_COLOR]]));
		expect(result.pendingValues).toEqual(new Map([[0, NO_VALUE]]));
	});

	it('a province moved to another group takes its colour and new value', () => {
		const result = plan(context({ mode: 'culture' }), [insert(0, 'culture = BBB')]);
		expect(result.overrides).toEqual(new Map([[0, B]]));
		expect(result.pendingValues).toEqual(new Map([[0, 1]]));
	});

	it.each<{ name: string; mode: string; edits: TypedEdit[] }>([
		{ name: 'no pending edits (an undone paint): nothing, so the pristine image shows', mode: 'religion', edits: [] },
		{ name: 'an edit to the group the province has already', mode: 'trade_goods', edits: [insert(2, 'trade_goods = BBB')] },
		{ name: 'political: the owner it has, not occupied', mode: 'political', edits: [insert(0, 'owner = AAA controller = AAA')] }
	])('repaints nothing for $name', ({ mode, edits }) => {
		const result = plan(context({ mode }), edits);
		expect(result.overrides.size).toBe(0);
		expect(result.pendingValues.size).toBe(0);
	});

	it.each<{ name: string; statement: string; stripes?: ModeStripe[]; country?: [string, Rgb][]; color: unknown }>([
		{ name: 'owned by A, controlled by rebels: A striped with the rebel stripe', statement: 'owner = AAA controller = REB', color: { fill: A, stripe: REBEL_STRIPE } },
		{ name: 'a controller without a group: the rebel stripe', statement: 'owner = AAA controller = ZZZ', color: { fill: A, stripe: REBEL_STRIPE } },
		{ name: 'a controller with a group: its colour', statement: 'owner = AAA controller = BBB', color: { fill: A, stripe: B } },
		{ name: "a controller's country override is its stripe", statement: 'owner = AAA controller = BBB', country: [['BBB', PINK]], color: { fill: A, stripe: PINK } },
		{ name: 'an owner without a group: the none colour, striped', statement: 'owner = ZZZ controller = BBB', color: { fill: NONE_COLOR, stripe: B } },
		{ name: 'the same stripe as the mode data: repainted for the owner change only', statement: 'owner = BBB controller = REB', stripes: [{ id: 0, color: REBEL_STRIPE }], color: { fill: B, stripe: REBEL_STRIPE } },
		{ name: 'restoring control: plain A although the mode data had a stripe', statement: 'controller = AAA', stripes: [{ id: 0, color: REBEL_STRIPE }], color: A }
	])('political: $name', ({ statement, stripes, country = [], color }) => {
		const ctx = context({ stripes, rows: [row(0, { owner: 'AAA', controller: 'AAA' })] });
		for (const [key, rgb] of country) ctx.colors.country.set(key, rgb);
		// Only province 0 is under test; an override also repaints the other provinces of its country.
		expect(plan(ctx, [insert(0, statement)]).overrides.get(0)).toEqual(color);
	});

	it('political: a province already occupied as the mode data shows is not repainted', () => {
		const ctx = context({ stripes: [{ id: 0, color: REBEL_STRIPE }], rows: [row(0, { owner: 'AAA', controller: 'REB' })] });
		expect(plan(ctx, [insert(0, 'add_core = AAA')]).overrides.size).toBe(0);
	});

	it('a country colour override repaints every province of the country, an occupied one keeping its stripe', () => {
		const ctx = context({ values: [0, 0, 1, NO_VALUE, 0], stripes: [{ id: 1, color: DATA_STRIPE }] });
		ctx.colors.country.set('AAA', PINK);
		ctx.colors.country.set('NEW', B);
		const result = plan(ctx, []);
		expect(result.overrides).toEqual(
			new Map<number, unknown>([
				[0, PINK],
				[1, { fill: PINK, stripe: DATA_STRIPE }],
				[4, PINK]
			])
		);
		expect(result.pendingValues.size).toBe(0);
	});

	it('an override applies to the pending owner of a province moved into the group', () => {
		const ctx = context();
		ctx.colors.country.set('BBB', PINK);
		const result = plan(ctx, [insert(0, 'owner = BBB')]);
		expect(result.overrides).toEqual(new Map([[0, PINK], [2, PINK]]));
		expect(result.pendingValues).toEqual(new Map([[0, 1]]));
	});

	it.each<{ mode: string; family: 'religion' | 'culture' | 'tradeGood' }>([
		{ mode: 'religion', family: 'religion' },
		{ mode: 'culture', family: 'culture' },
		{ mode: 'trade_goods', family: 'tradeGood' }
	])('$mode: its own colour overrides repaint its groups, the other families none', ({ mode, family }) => {
		const ctx = context({ mode });
		ctx.colors.country.set('AAA', A);
		for (const other of ['religion', 'culture', 'tradeGood'] as const) if (other !== family) ctx.colors[other].set('AAA', A);
		ctx.colors[family].set('BBB', PINK);
		expect(plan(ctx, []).overrides).toEqual(new Map([[2, PINK]]));
	});

	it('a dated edit shows only once the view date reaches it', () => {
		const queue = new EditQueue();
		queue.push({ label: 'convert', edits: [insert(0, 'religion = BBB')], date: '1500.1.1' });
		const ctx = context({ mode: 'religion' });
		const at = (view: string) => planRepaint(ctx, buildProvinceStates(ctx, queue.serializeVisibleAt(visibleAt(view, '1444.11.11')))).overrides;
		expect(at('1499.12.31').size).toBe(0);
		expect(at('1500.1.1')).toEqual(new Map([[0, B]]));
	});

	it('development: land provinces take the shade of their total, water and unknown provinces none', () => {
		const ctx = context({
			mode: 'development',
			rows: [row(0, { base_tax: 1, base_production: 1, base_manpower: 1 }), row(1), row(2, { water: true }), row(3, { wasteland: true })]
		});
		const result = plan(ctx, [insert(0, 'base_tax = 1'), insert(1, 'base_tax = 20 base_production = 10 base_manpower = 10'), insert(2, 'base_tax = 5'), insert(3, 'base_tax = 5'), insert(4, 'base_tax = 5')]);
		expect(result.overrides).toEqual(
			new Map([
				[0, [216, 232, 200]],
				[1, [20, 105, 20]]
			])
		);
		expect(result.pendingValues.size).toBe(0);
	});

	it('development: without political rows nothing is land', () => {
		expect(plan(context({ mode: 'development', rows: null }), [insert(0, 'base_tax = 12')]).overrides.size).toBe(0);
	});

	it.each(['areas', 'regions', 'trade_nodes'])('%s: a province whose key moved takes its group colour, the country colours do not count', (mode) => {
		const ctx = context({ mode });
		ctx.colors.country.set('BBB', PINK);
		const states: ProvinceStates = new Map([
			[0, { family: 'key', key: 'BBB' }],
			[1, { family: 'key', key: null }]
		]);
		const { overrides, pendingValues } = planRepaint(ctx, states);
		expect([...pendingValues]).toEqual([
			[0, 1],
			[1, NO_VALUE]
		]);
		expect([...overrides.keys()]).toEqual([0, 1]);
		expect(overrides.get(0)).toEqual(ctx.data.groups[1].color);
	});

	it('trade_nodes: a node whose colour its tool changed repaints every province of its group in that colour', () => {
		const ctx = { ...context({ mode: 'trade_nodes' }), keyColors: new Map([['AAA', PINK]]) };
		const states: ProvinceStates = new Map([[2, { family: 'key', key: 'AAA' }]]);
		const { overrides, pendingValues } = planRepaint(ctx, states);
		expect([...pendingValues]).toEqual([[2, 0]]);
		expect([...overrides].sort(([a], [b]) => a - b)).toEqual([
			[0, PINK],
			[1, PINK],
			[2, PINK]
		]);
	});

	it.each(['colonial_regions', 'trade_companies'])('%s: a set whose shown colour differs repaints its provinces; a pending owner moves one', (mode) => {
		const ctx = { ...context({ mode }), keyColors: new Map([['AAA', PINK]]) };
		const { overrides, pendingValues } = planRepaint(ctx, new Map([[2, { family: 'key', key: 'AAA' }]]));
		expect([...pendingValues]).toEqual([[2, 0]]);
		expect([...overrides.keys()].sort()).toEqual([0, 1, 2]);
	});

	it.each(['climate', 'winter', 'simple_terrain', 'provinces'])(
		'%s: an empty plan',
		(mode) => {
			const ctx = context({ mode });
			ctx.colors.country.set('AAA', PINK);
			const states: ProvinceStates = new Map([[0, { family: 'key', key: 'BBB' }]]);
			expect(planRepaint(ctx, states)).toEqual({ overrides: new Map(), pendingValues: new Map() });
		}
	);
});

describe('commitSavedRepaint', () => {
	it('writes the new values and the mode\'s overridden group colours', () => {
		const ctx = context({ mode: 'religion' });
		ctx.colors.religion.set('AAA', PINK);
		ctx.colors.religion.set('gone', B);
		ctx.colors.country.set('BBB', PINK);
		commitSavedRepaint(ctx, { overrides: new Map(), pendingValues: new Map([[2, 0], [3, 1], [9, 1]]) });
		expect(Array.from(ctx.data.values)).toEqual([0, 0, 0, 1]);
		expect(ctx.data.groups.map((group) => group.color)).toEqual([PINK, B]);
	});

	it('political: repainted provinces keep the stripe they were repainted with, or lose theirs', () => {
		const ctx = context({ stripes: [{ id: 1, color: DATA_STRIPE }, { id: 2, color: DATA_STRIPE }] });
		commitSavedRepaint(ctx, { overrides: new Map<number, OverrideColor>([[1, A], [3, { fill: A, stripe: B }]]), pendingValues: new Map() });
		expect(ctx.data.stripes).toEqual([{ id: 2, color: DATA_STRIPE }, { id: 3, color: B }]);
	});

	it('culture: its colours go into the groups and stay', () => {
		const ctx = context({ mode: 'culture' });
		ctx.colors.culture.set('BBB', PINK);
		commitSavedRepaint(ctx, { overrides: new Map(), pendingValues: new Map() });
		expect(ctx.data.groups[1].color).toEqual(PINK);
		expect(ctx.colors.culture).toEqual(new Map([['BBB', PINK]]));
	});

	it('a group colour is a copy, so a later override does not reach it', () => {
		const ctx = context({ mode: 'political' });
		const color: Rgb = [5, 5, 5];
		ctx.colors.country.set('AAA', color);
		commitSavedRepaint(ctx, { overrides: new Map(), pendingValues: new Map() });
		color[0] = 99;
		expect(ctx.data.groups[0].color).toEqual([5, 5, 5]);
	});

	it('development: writes nothing into the mode data', () => {
		const ctx = context({ mode: 'development' });
		ctx.colors.country.set('AAA', PINK);
		commitSavedRepaint(ctx, { overrides: new Map([[0, PINK]]), pendingValues: new Map([[0, 1]]) });
		expect(Array.from(ctx.data.values)).toEqual([0, 0, 1, NO_VALUE]);
		expect(ctx.data.groups[0].color).toEqual(A);
	});
});
