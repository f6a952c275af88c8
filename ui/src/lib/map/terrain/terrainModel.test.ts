// Tests of the terrain overrides with pending edits, the terrain brush's edits and the category modifiers.
import { describe, expect, it } from 'vitest';
import type { TypedEdit } from '$lib/edits/typedEdit';
import { AUTO, effectiveTerrain, pendingOverrideLists, pendingOverrides, TERRAIN_FILE, terrainCounts, terrainPaint, type TerrainSource } from './terrainModel';
import { category } from './terrainModel.fixture';
import { categoryRows, modifierComposite, modifierSummary, pendingCategories } from './terrainModifiers';

const list = (category: string) => ['categories', category, 'terrain_override'];

// Province 1 is forest by override (auto hills), 2 is plains from the raster, 3 has no terrain at all.
function source(pending: Map<number, string> = new Map()): TerrainSource {
	const groups: Record<number, string> = { 1: 'forest', 2: 'plains' };
	return { pending, auto: new Map([[1, 'hills'], [2, 'plains']]), overridden: new Map([[1, true], [2, false]]), groupKey: (id) => groups[id] ?? null };
}

describe('pendingOverrides', () => {
	it.each<[string, TypedEdit, string | undefined]>([
		['an add', { kind: 'addId', file: TERRAIN_FILE, listPath: list('hills'), id: '2' }, 'hills'],
		['a remove', { kind: 'removeId', file: TERRAIN_FILE, listPath: list('forest'), id: '2' }, AUTO],
		['an add to another file', { kind: 'addId', file: 'map/climate.txt', listPath: list('hills'), id: '2' }, undefined],
		['an add to another list', { kind: 'addId', file: TERRAIN_FILE, listPath: ['categories', 'hills'], id: '2' }, undefined],
		['a move between lists', { kind: 'listMove', fromFile: TERRAIN_FILE, fromPath: list('forest'), toFile: TERRAIN_FILE, toPath: list('hills'), id: '2' }, 'hills'],
		['a move out of the file', { kind: 'listMove', fromFile: TERRAIN_FILE, fromPath: list('forest'), toFile: 'map/x.txt', toPath: ['x'], id: '2' }, AUTO],
		['a move with a bad id', { kind: 'listMove', fromFile: TERRAIN_FILE, fromPath: list('forest'), toFile: TERRAIN_FILE, toPath: list('hills'), id: 'two' }, undefined]
	])('reads %s', (_, edit, override) => {
		expect(pendingOverrides([edit]).get(2)).toBe(override);
	});

	it('gives the effective terrain: the pending override, the auto class for a removed one, else the group', () => {
		const terrain = source(new Map([[1, AUTO], [3, 'hills']]));
		expect(effectiveTerrain(terrain, 1)).toEqual({ terrain: 'hills', isOverride: false });
		expect(effectiveTerrain(terrain, 2)).toEqual({ terrain: 'plains', isOverride: false });
		expect(effectiveTerrain(terrain, 3)).toEqual({ terrain: 'hills', isOverride: true });
		expect(terrainCounts(terrain, 4)).toEqual(new Map([['hills', 2], ['plains', 1]]));
	});
});

describe('terrainPaint', () => {
	const has = (lists: string[]) => (key: string) => lists.includes(key);

	it.each<[string, string, number, TypedEdit[] | null]>([
		['auto over a raster province', AUTO, 2, null],
		['auto over an override', AUTO, 1, [{ kind: 'removeId', file: TERRAIN_FILE, listPath: list('forest'), id: '1' }]],
		['the same override', 'forest', 1, null],
		['another override', 'hills', 1, [{ kind: 'listMove', fromFile: TERRAIN_FILE, fromPath: list('forest'), toFile: TERRAIN_FILE, toPath: list('hills'), id: '1' }]],
		['an override of a raster province', 'hills', 2, [{ kind: 'addId', file: TERRAIN_FILE, listPath: list('hills'), id: '2' }]]
	])('%s', (_, target, id, edits) => {
		expect(terrainPaint(source(), target, id, undefined, has(['forest', 'hills']), new Set())?.edits ?? null).toEqual(edits);
	});

	it('creates a missing list once, also beside a pending modifier statement in the category', () => {
		const pending: TypedEdit[] = [{ kind: 'insertStatement', file: TERRAIN_FILE, blockPath: ['categories', 'marsh'], statement: 'defence = 1' }];
		const lists = pendingOverrideLists(pending);
		const created = new Set<string>();
		const hasList = (key: string) => key === 'forest' || lists.has(key);
		const first = terrainPaint(source(), 'marsh', 2, undefined, hasList, created)!.edits;
		const second = terrainPaint(source(), 'marsh', 1, undefined, hasList, created)!.edits;
		expect(first).toEqual([
			{ kind: 'insertStatement', file: TERRAIN_FILE, blockPath: ['categories', 'marsh'], statement: 'terrain_override = { }' },
			{ kind: 'addId', file: TERRAIN_FILE, listPath: list('marsh'), id: '2' }
		]);
		expect(second.map((edit) => edit.kind)).toEqual(['listMove']);
		expect(pendingOverrideLists(first).has('marsh')).toBe(true);
	});
});

describe('terrain modifiers', () => {
	const forest = category('forest', { movementCost: 1.25, defence: 1, localDefensiveness: 0.1 });

	it.each<[string, { key: string; value: string }[], TypedEdit[]]>([
		['the loaded values', [{ key: 'movement_cost', value: '1.25' }, { key: 'defence', value: '1' }, { key: 'local_defensiveness', value: '0.10' }], []],
		[
			'a changed, a removed and a new value',
			[{ key: 'movement_cost', value: '1.5' }, { key: 'defence', value: '1' }, { key: 'supply_limit', value: '2' }],
			[
				{ kind: 'removeStatement', file: TERRAIN_FILE, blockPath: ['categories', 'forest'], key: 'local_defensiveness' },
				{ kind: 'setScalar', file: TERRAIN_FILE, path: ['categories', 'forest', 'movement_cost'], value: '1.5', quoted: false },
				{ kind: 'insertStatement', file: TERRAIN_FILE, blockPath: ['categories', 'forest'], statement: 'supply_limit = 2' }
			]
		],
		[
			'an unknown key',
			[...categoryRows(forest), { key: 'custom_mod', value: '3' }],
			[{ kind: 'insertStatement', file: TERRAIN_FILE, blockPath: ['categories', 'forest'], statement: 'custom_mod = 3' }]
		]
	])('commits %s', (_, rows, edits) => {
		const composite = modifierComposite(forest, rows);
		expect(composite.edits).toEqual(edits);
		expect(composite).toMatchObject({ label: 'Edit forest terrain', coalesceKey: 'terrainmod:forest' });
	});

	it('shows the pending values back and summarises them', () => {
		const rows = [{ key: 'movement_cost', value: '2' }, { key: 'supply_limit', value: '-1' }];
		const [shown] = pendingCategories([forest], modifierComposite(forest, rows).edits);
		expect(categoryRows(shown)).toEqual(rows);
		expect(modifierSummary(shown)).toBe('Move ×2 · Supply -1');
		expect(modifierSummary(forest)).toBe('Move ×1.25 · Def +1 · Fort +10%');
		expect(modifierSummary(category('plains', { defence: 0 }))).toBe('');
	});
});
