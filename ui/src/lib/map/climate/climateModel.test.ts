// Tests of the climate lists with pending edits, their colours and the climate brush's edits.
import { describe, expect, it } from 'vitest';
import type { TypedEdit } from '$lib/edits/typedEdit';
import { climateColor, climateOverrides } from './climateColors';
import { buildClimateModel, climateCounts, readClimateLists, type ClimateLists } from './climateModel';
import type { ClimateEntry } from './climateEntries';
import { climatePaint, climateStrokeLabel } from './climatePaint';
import type { PoliticalRows } from '../modes/politicalRows';
import { row } from '../brushes/brushRules.fixture';

const FILE = 'map/climate.txt';

// Province 1 is arid with a mild winter, 2 tropical, 3 has no lists, 4 is water.
const LISTS: ClimateLists = {
	file: FILE,
	zones: [
		{ id: 1, key: 'arid' },
		{ id: 2, key: 'arid' },
		{ id: 2, key: 'tropical' }
	],
	winters: [{ id: 1, key: 'mild_winter' }],
	existingLists: ['tropical', 'arid', 'impassable', 'mild_winter', 'normal_winter', 'severe_winter', 'mild_monsoon']
};

const ROWS: PoliticalRows = new Map([1, 2, 3, 4].map((id) => [id, row({ id, file: `history/provinces/${id}.txt`, water: id === 4 })]));

describe('buildClimateModel', () => {
	it('takes the later entry for a province listed twice', () => {
		const model = buildClimateModel(LISTS, []);
		expect(model.zone.get(2)).toBe('tropical');
		expect(climateCounts(model)).toEqual(new Map([['arid', 1], ['tropical', 1], ['mild_winter', 1]]));
	});

	it.each<[string, TypedEdit[], number, string | undefined]>([
		['an add', [{ kind: 'addId', file: FILE, listPath: ['arctic'], id: '3' }], 3, 'arctic'],
		['an add to another file', [{ kind: 'addId', file: 'map/other.txt', listPath: ['arctic'], id: '3' }], 3, undefined],
		['an add to a list of no slot', [{ kind: 'addId', file: FILE, listPath: ['mild_monsoon'], id: '3' }], 3, undefined],
		['an add with a bad id', [{ kind: 'addId', file: FILE, listPath: ['arctic'], id: '3x' }], 3, undefined],
		['a remove of its key', [{ kind: 'removeId', file: FILE, listPath: ['arid'], id: '1' }], 1, undefined],
		['a remove of another key', [{ kind: 'removeId', file: FILE, listPath: ['tropical'], id: '1' }], 1, 'arid'],
		['a move', [{ kind: 'listMove', fromFile: FILE, fromPath: ['arid'], toFile: FILE, toPath: ['arctic'], id: '1' }], 1, 'arctic']
	])('replays %s', (_, edits, id, zone) => {
		expect(buildClimateModel(LISTS, edits).zone.get(id)).toBe(zone);
	});

	it('learns the lists a pending statement creates', () => {
		const model = buildClimateModel(LISTS, [
			{ kind: 'insertStatement', file: FILE, blockPath: [], statement: ' arctic = { }' },
			{ kind: 'insertStatement', file: FILE, blockPath: [], statement: '= broken' },
			{ kind: 'insertStatement', file: FILE, blockPath: ['arid'], statement: 'nested = { }' }
		]);
		expect(model.existingLists.has('arctic')).toBe(true);
		expect(model.existingLists.has('nested')).toBe(false);
		expect(model.existingLists.has('')).toBe(false);
	});

	it.each([null, 1, { file: FILE }, { ...LISTS, zones: [{ id: 'x', key: 'arid' }] }])('refuses the answer %j', (answer) => {
		expect(readClimateLists(answer)).toBeNull();
	});
});

describe('climatePaint', () => {
	const model = buildClimateModel(LISTS, []);
	const arid: ClimateEntry = { slot: 'zone', key: 'arid' };

	it.each<[string, ClimateEntry, number, TypedEdit[] | null]>([
		['arid over arid', arid, 1, null],
		['tropical over arid', { slot: 'zone', key: 'tropical' }, 1, [{ kind: 'listMove', fromFile: FILE, fromPath: ['arid'], toFile: FILE, toPath: ['tropical'], id: '1' }]],
		['arid onto no zone', arid, 3, [{ kind: 'addId', file: FILE, listPath: ['arid'], id: '3' }]],
		['the eraser on arid', { slot: 'zone', key: null }, 1, [{ kind: 'removeId', file: FILE, listPath: ['arid'], id: '1' }]],
		['the eraser on no zone', { slot: 'zone', key: null }, 3, null]
	])('%s', (_, entry, id, edits) => {
		expect(climatePaint(model, entry, id, model[entry.slot].get(id), new Set())?.edits ?? null).toEqual(edits);
	});

	it('creates a missing list once per stroke, and not again once the queue holds it', () => {
		const arctic: ClimateEntry = { slot: 'zone', key: 'arctic' };
		const created = new Set<string>();
		const first = climatePaint(model, arctic, 1, 'arid', created)!.edits;
		const second = climatePaint(model, arctic, 3, undefined, created)!.edits;
		expect(first.map((edit) => edit.kind)).toEqual(['insertStatement', 'listMove']);
		expect(first[0]).toEqual({ kind: 'insertStatement', file: FILE, blockPath: [], statement: 'arctic = { }' });
		expect(second.map((edit) => edit.kind)).toEqual(['addId']);
		const later = buildClimateModel(LISTS, [...first, ...second]);
		expect(climatePaint(later, arctic, 2, later.zone.get(2), new Set())!.edits.map((edit) => edit.kind)).toEqual(['listMove']);
	});

	it.each<[ClimateEntry, string]>([
		[{ slot: 'zone', key: 'arid' }, 'Paint arid'],
		[{ slot: 'zone', key: null }, 'Paint Temperate'],
		[{ slot: 'winter', key: null }, 'Paint No winter']
	])('labels a stroke of %j', (entry, label) => {
		expect(climateStrokeLabel(entry)).toBe(label);
	});
});

describe('climateOverrides', () => {
	const loaded = buildClimateModel(LISTS, []);
	const from = (model = loaded) => (slot: 'zone' | 'winter', id: number) => model[slot].get(id);

	it('leaves provinces with their loaded colour to the base image', () => {
		expect(climateOverrides({ mode: 'climate', tint: false, length: 5, rows: ROWS, loaded, current: from() })).toEqual(new Map());
	});

	it('recolours a repainted land province, never water', () => {
		const edits: TypedEdit[] = [
			{ kind: 'addId', file: FILE, listPath: ['arctic'], id: '3' },
			{ kind: 'addId', file: FILE, listPath: ['arctic'], id: '4' }
		];
		const overrides = climateOverrides({ mode: 'climate', tint: false, length: 5, rows: ROWS, loaded, current: from(buildClimateModel(LISTS, edits)) });
		expect(overrides).toEqual(new Map([[3, [235, 235, 238]]]));
	});

	it('tints a tropical province with a severe winter halfway', () => {
		const current = (slot: 'zone' | 'winter', id: number) => (id === 2 ? (slot === 'zone' ? 'tropical' : 'severe_winter') : undefined);
		const overrides = climateOverrides({ mode: 'climate', tint: true, length: 5, rows: ROWS, loaded, current });
		expect(overrides.get(2)).toEqual([68, 117, 106]);
		expect(overrides.has(3)).toBe(false);
	});

	it('colours the winter slot in the winter mode, unknown keys as none', () => {
		expect(climateColor('winter', 'severe_winter')).toEqual([72, 92, 148]);
		expect(climateColor('winter', 'odd')).toEqual([200, 200, 196]);
		expect(climateColor('zone', undefined)).toEqual([126, 171, 97]);
		const current = (slot: 'zone' | 'winter', id: number) => (slot === 'winter' && id === 1 ? undefined : loaded[slot].get(id));
		expect(climateOverrides({ mode: 'winter', tint: false, length: 5, rows: ROWS, loaded, current })).toEqual(new Map([[1, [200, 200, 196]]]));
	});
});
