// Tests of the geography choices: the effective choice through pending moves, the edits a new choice queues,
// the impassable flag, and the continent list with its creations, deletions and renames.
import { describe, expect, it } from 'vitest';
import type { TypedEdit } from '$lib/edits/typedEdit';
import {
	continentOptions,
	createContinentComposite,
	effectiveChoice,
	effectiveImpassable,
	impassableComposite,
	localContinentBlock,
	newContinentKey,
	panelKeySlug,
	setChoiceComposite,
	type GeoOption,
	type GeoOptions
} from './geoChoices';

const option = (key: string, file = 'map/area.txt'): GeoOption => ({ key, name: key.toUpperCase(), file, list_path: [key] });
const A = option('a_area');
const B = option('b_area');
const X = option('x_continent', 'map/continent.txt');

const geo = (continents: GeoOption[] = [X]): GeoOptions => ({
	areas: [A, B],
	continents,
	trade_nodes: [],
	terrains: [],
	climate_zones: [],
	winters: [],
	impassable_file: 'map/climate.txt',
	continent_file: 'map/continent.txt'
});

const move = (from: GeoOption, to: GeoOption, id = '7'): TypedEdit => ({
	kind: 'listMove',
	fromFile: from.file,
	fromPath: from.list_path,
	toFile: to.file,
	toPath: to.list_path,
	id
});
const add = (to: GeoOption, id = '7'): TypedEdit => ({ kind: 'addId', file: to.file, listPath: to.list_path, id });
const remove = (from: GeoOption, id = '7'): TypedEdit => ({ kind: 'removeId', file: from.file, listPath: from.list_path, id });

describe('effectiveChoice', () => {
	it.each<[string, string | null, TypedEdit[], string | null]>([
		['no edits keep the loaded key', 'a_area', [], 'a_area'],
		['a move to B', 'a_area', [move(A, B)], 'b_area'],
		['a move there and back', 'a_area', [move(A, B), move(B, A)], 'a_area'],
		['a move of another province', 'a_area', [move(A, B, '8')], 'a_area'],
		['a removal from the loaded list', 'a_area', [remove(A)], null],
		['a removal from another list', 'a_area', [remove(B)], 'a_area'],
		['an addition to a province without a choice', null, [add(B)], 'b_area'],
		['a move into a list that is no option', 'a_area', [move(A, option('gone'))], null]
	])('%s', (_name, loaded, edits, expected) => {
		expect(effectiveChoice([A, B], loaded, edits, 7)?.key ?? null).toBe(expected);
	});
});

describe('setChoiceComposite', () => {
	it.each<[string, GeoOption | null, GeoOption | null, TypedEdit[] | null]>([
		['both: one move', A, B, [move(A, B)]],
		['only the new one: an addition', null, B, [add(B)]],
		['only the old one: a removal', A, null, [remove(A)]],
		['the same option: nothing', A, A, null],
		['none to none: nothing', null, null, null]
	])('%s', (_name, from, to, edits) => {
		const composite = setChoiceComposite('area', from, to, 7);
		expect(composite?.edits ?? null).toEqual(edits);
		if (composite) expect(composite.label).toBe('Set area of #7');
	});
});

describe('effectiveImpassable', () => {
	it('follows the last addition or removal of the province on the impassable list', () => {
		const set = impassableComposite('map/climate.txt', 7, true);
		const clear = impassableComposite('map/climate.txt', 7, false);
		expect([set.label, clear.label]).toEqual(['Set impassable on #7', 'Clear impassable on #7']);
		expect(effectiveImpassable(false, set.edits, 'map/climate.txt', 7)).toBe(true);
		expect(effectiveImpassable(false, [...set.edits, ...clear.edits], 'map/climate.txt', 7)).toBe(false);
		expect(effectiveImpassable(true, [], 'map/climate.txt', 7)).toBe(true);
		// Another file's or another province's list says nothing about this one.
		expect(effectiveImpassable(false, impassableComposite('map/other.txt', 7, true).edits, 'map/climate.txt', 7)).toBe(false);
		expect(effectiveImpassable(false, impassableComposite('map/climate.txt', 8, true).edits, 'map/climate.txt', 7)).toBe(false);
	});
});

describe('continents', () => {
	it('a created continent is listed at once and a pending removal drops the loaded choice', () => {
		const options = geo();
		const key = newContinentKey('Terra Nova', options.continents);
		expect(key).toBe('terra_nova_continent');
		const composite = createContinentComposite(options, X, { key, name: 'Terra Nova', text: localContinentBlock(key) }, 7);
		expect(composite.label).toBe('Create continent Terra Nova');
		expect(composite.edits).toEqual([
			{ kind: 'removeId', file: 'map/continent.txt', listPath: ['x_continent'], id: '7' },
			{ kind: 'appendText', file: 'map/continent.txt', text: 'terra_nova_continent = {\n\t\n}' },
			{ kind: 'addId', file: 'map/continent.txt', listPath: ['terra_nova_continent'], id: '7' },
			{ kind: 'locOverride', key: 'terra_nova_continent', value: 'Terra Nova' }
		]);
		const listed = continentOptions(options, composite.edits);
		expect(listed.map((c) => [c.key, c.name])).toEqual([
			['x_continent', 'X_CONTINENT'],
			['terra_nova_continent', 'Terra Nova']
		]);
		expect(effectiveChoice(listed, 'x_continent', composite.edits, 7)?.key).toBe('terra_nova_continent');
	});

	it('a deletion removes the continent, a rename replaces its name, another file is ignored', () => {
		const Y = option('y_continent', 'map/continent.txt');
		const edits: TypedEdit[] = [
			{ kind: 'removeStatement', file: 'map/continent.txt', blockPath: [], key: 'x_continent' },
			{ kind: 'locOverride', key: 'y_continent', value: 'Yonder' },
			{ kind: 'appendText', file: 'map/area.txt', text: 'z_area = {\n}' }
		];
		expect(continentOptions(geo([X, Y]), edits).map((c) => [c.key, c.name])).toEqual([['y_continent', 'Yonder']]);
	});

	it.each([
		['Terra Nova', 'terra_nova'],
		['  Éire  ', 'e_ire'],
		['!!!', 'unnamed'],
		['Ｆｕｌｌ width', 'full_width']
	])('panelKeySlug(%j) is %j', (name, slug) => {
		expect(panelKeySlug(name)).toBe(slug);
	});

	it('a taken key gets the first free number', () => {
		const taken = [option('new_continent'), option('new_continent_2')];
		expect(newContinentKey('New', taken)).toBe('new_continent_3');
	});
});
