import { describe, expect, it } from 'vitest';
import type { TypedEdit } from '$lib/edits/typedEdit';
import { AREA_FILE, REGION_FILE, smallNetwork, SUPERREGION_FILE } from './geographyModel.fixture';
import { geographyModel, geoMemberships, type GeoNetwork } from './geographyModel';
import { provisionalColor } from './provisionalColor';

const areaOf = (n: GeoNetwork, key: string) => n.areas.find((a) => a.key === key);
const regionOf = (n: GeoNetwork, key: string) => n.regions.find((r) => r.key === key);
const superOf = (n: GeoNetwork, key: string) => n.superregions.find((s) => s.key === key);

describe('geographyModel: new blocks', () => {
	it('a new area lists the province added to it and has no region until a region lists it', () => {
		const edits: TypedEdit[] = [
			{ kind: 'appendText', file: AREA_FILE, text: 'new_area = {\n\t7 x 8\n}' },
			{ kind: 'addId', file: AREA_FILE, listPath: ['new_area'], id: '9' }
		];
		const working = geographyModel(smallNetwork(), edits);
		expect(areaOf(working, 'new_area')).toEqual({
			key: 'new_area',
			name: 'new_area',
			color: null,
			hash_color: provisionalColor('new_area'),
			provinces: [7, 8, 9],
			region: null,
			source_file: AREA_FILE
		});
		const listed = geographyModel(smallNetwork(), [...edits, { kind: 'addId', file: REGION_FILE, listPath: ['q', 'areas'], id: 'new_area' }]);
		expect(areaOf(listed, 'new_area')?.region).toBe('q');
	});

	it.each<[string, TypedEdit, (n: GeoNetwork) => unknown, unknown]>([
		[
			'a region takes its first areas group',
			{ kind: 'appendText', file: REGION_FILE, text: '  x_region = {\n\tareas = {\n\t\tc\n\t}\n\tmonsoon = { 00.01.01 00.02.01 }\n}' },
			(n) => [regionOf(n, 'x_region')?.areas, regionOf(n, 'x_region')?.has_monsoon, areaOf(n, 'c')?.region],
			[['c'], false, 'x_region']
		],
		['a region without areas group lists none', { kind: 'createFile', file: REGION_FILE, text: 'y = { }' }, (n) => regionOf(n, 'y')?.areas, []],
		[
			'a superregion lists its words',
			{ kind: 'appendText', file: SUPERREGION_FILE, text: 't = {\n\tq\n}' },
			(n) => [superOf(n, 't')?.regions, regionOf(n, 'q')?.superregion],
			[['q'], 't']
		],
		['a text without key adds nothing', { kind: 'appendText', file: AREA_FILE, text: '# just a comment' }, (n) => n.areas.length, 3],
		['a key that exists adds nothing', { kind: 'appendText', file: AREA_FILE, text: 'a = { 50 }' }, (n) => areaOf(n, 'a')?.provinces, [1, 2]],
		['another file is not read', { kind: 'appendText', file: 'map/continent.txt', text: 'z = { 5 }' }, (n) => n.areas.length, 3]
	])('%s', (_, edit, read, expected) => {
		expect(read(geographyModel(smallNetwork(), [edit]))).toEqual(expected);
	});
});

describe('geographyModel: lists and removals', () => {
	it.each<[string, TypedEdit[], (n: GeoNetwork) => unknown, unknown]>([
		['addId adds a province once', [{ kind: 'addId', file: AREA_FILE, listPath: ['a'], id: '2' }, { kind: 'addId', file: AREA_FILE, listPath: ['a'], id: '5' }], (n) => areaOf(n, 'a')?.provinces, [1, 2, 5]],
		['addId of a word that is no number', [{ kind: 'addId', file: AREA_FILE, listPath: ['a'], id: 'x' }], (n) => areaOf(n, 'a')?.provinces, [1, 2]],
		['removeId takes the first occurrence', [{ kind: 'removeId', file: AREA_FILE, listPath: ['a'], id: '1' }], (n) => areaOf(n, 'a')?.provinces, [2]],
		[
			'listMove moves a province between areas',
			[{ kind: 'listMove', fromFile: AREA_FILE, fromPath: ['a'], toFile: AREA_FILE, toPath: ['c'], id: '2' }],
			(n) => [areaOf(n, 'a')?.provinces, areaOf(n, 'c')?.provinces],
			[[1], [4, 2]]
		],
		[
			'moving an area between regions changes its region',
			[{ kind: 'listMove', fromFile: REGION_FILE, fromPath: ['r', 'areas'], toFile: REGION_FILE, toPath: ['q', 'areas'], id: 'b' }],
			(n) => [regionOf(n, 'r')?.areas, areaOf(n, 'b')?.region],
			[['a'], 'q']
		],
		[
			'two regions listing an area: the earlier owns it, both list it',
			[{ kind: 'addId', file: REGION_FILE, listPath: ['q', 'areas'], id: 'a' }],
			(n) => [areaOf(n, 'a')?.region, regionOf(n, 'q')?.areas],
			['r', ['a']]
		],
		[
			'removing an area takes it out of its region',
			[{ kind: 'removeStatement', file: AREA_FILE, blockPath: [], key: 'a' }],
			(n) => [n.areas.map((a) => a.key), regionOf(n, 'r')?.areas],
			[['b', 'c'], ['b']]
		],
		[
			'removing a region takes it out of every superregion',
			[{ kind: 'removeStatement', file: REGION_FILE, blockPath: [], key: 'r' }],
			(n) => [superOf(n, 's')?.regions, areaOf(n, 'a')?.region],
			[[], null]
		],
		[
			'removing a superregion frees its regions',
			[{ kind: 'removeStatement', file: SUPERREGION_FILE, blockPath: [], key: 's' }],
			(n) => [n.superregions, regionOf(n, 'r')?.superregion],
			[[], null]
		],
		[
			'superregion listMove, addId and removeId',
			[
				{ kind: 'appendText', file: SUPERREGION_FILE, text: 't = {\n\tq\n}' },
				{ kind: 'listMove', fromFile: SUPERREGION_FILE, fromPath: ['s'], toFile: SUPERREGION_FILE, toPath: ['t'], id: 'r' },
				{ kind: 'removeId', file: SUPERREGION_FILE, listPath: ['t'], id: 'q' }
			],
			(n) => [superOf(n, 't')?.regions, regionOf(n, 'r')?.superregion, regionOf(n, 'q')?.superregion],
			[['r'], 't', null]
		],
		['an unknown key removes nothing', [{ kind: 'removeStatement', file: AREA_FILE, blockPath: [], key: 'zz' }], (n) => n.areas.length, 3]
	])('%s', (_, edits, read, expected) => {
		expect(read(geographyModel(smallNetwork(), edits))).toEqual(expected);
	});

	it('leaves the base network as it was', () => {
		const base = smallNetwork();
		geographyModel(base, [
			{ kind: 'addId', file: AREA_FILE, listPath: ['a'], id: '9' },
			{ kind: 'removeId', file: REGION_FILE, listPath: ['r', 'areas'], id: 'a' },
			{ kind: 'setBlock', file: REGION_FILE, path: ['r', 'monsoon'], value: '00.01.01 00.02.02' }
		]);
		expect(base).toEqual(smallNetwork());
	});
});

describe('geographyModel: monsoon', () => {
	const monsoon = (edits: TypedEdit[]) => {
		const r = regionOf(geographyModel(smallNetwork(), edits), 'r');
		return [r?.monsoon.map((m) => `${m.start}-${m.end}`), r?.has_monsoon];
	};
	it.each<[string, TypedEdit[], unknown]>([
		['insert appends a range', [{ kind: 'insertStatement', file: REGION_FILE, blockPath: ['r'], statement: 'monsoon = {\n\t00.11.01\n\t00.12.01\n}' }], [['00.06.01-00.09.30', '00.11.01-00.12.01'], true]],
		['insert of one word adds nothing', [{ kind: 'insertStatement', file: REGION_FILE, blockPath: ['r'], statement: 'monsoon = { 00.11.01 }' }], [['00.06.01-00.09.30'], true]],
		['insert of another key adds nothing', [{ kind: 'insertStatement', file: REGION_FILE, blockPath: ['r'], statement: 'color = { 1 2 }' }], [['00.06.01-00.09.30'], true]],
		['a path ending in "monsoon" changes range 0', [{ kind: 'setBlock', file: REGION_FILE, path: ['r', 'monsoon'], value: '00.05.01 00.08.01' }], [['00.05.01-00.08.01'], true]],
		['"monsoon#0" changes range 0', [{ kind: 'setBlock', file: REGION_FILE, path: ['r', 'monsoon#0'], value: ' 00.05.01  00.08.01 ' }], [['00.05.01-00.08.01'], true]],
		['a value of one word changes nothing', [{ kind: 'setBlock', file: REGION_FILE, path: ['r', 'monsoon'], value: '00.05.01' }], [['00.06.01-00.09.30'], true]],
		['an index out of range changes nothing', [{ kind: 'setBlock', file: REGION_FILE, path: ['r', 'monsoon#3'], value: '00.05.01 00.08.01' }], [['00.06.01-00.09.30'], true]],
		['removing the last range ends the monsoon', [{ kind: 'removeStatement', file: REGION_FILE, blockPath: ['r'], key: 'monsoon#0' }], [[], false]],
		[
			'removing the second of two ranges',
			[
				{ kind: 'insertStatement', file: REGION_FILE, blockPath: ['r'], statement: 'monsoon = { 00.11.01 00.12.01 }' },
				{ kind: 'removeStatement', file: REGION_FILE, blockPath: ['r'], key: 'monsoon#1' }
			],
			[['00.06.01-00.09.30'], true]
		]
	])('%s', (_, edits, expected) => {
		expect(monsoon(edits)).toEqual(expected);
	});
});

describe('geoMemberships', () => {
	it('maps provinces to areas and regions: a later area wins a province, the first region an area', () => {
		const n = smallNetwork();
		n.areas.push({ ...n.areas[2], key: 'd', provinces: [4, 5] });
		n.regions[1].areas = ['a', 'd'];
		const { provinceArea, areaRegion, provinceRegion } = geoMemberships(n);
		expect(Object.fromEntries(provinceArea.entries())).toEqual({ 1: 'a', 2: 'a', 3: 'b', 4: 'd', 5: 'd' });
		expect(Object.fromEntries(areaRegion)).toEqual({ a: 'r', b: 'r', d: 'q' });
		expect(Object.fromEntries(provinceRegion.entries())).toEqual({ 1: 'r', 2: 'r', 3: 'r', 4: 'q', 5: 'q' });
	});
});
