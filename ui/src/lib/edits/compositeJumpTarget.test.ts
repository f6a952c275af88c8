// Tests of where "Jump" goes for an undo step.
import { describe, expect, it } from 'vitest';
import { compositeJumpTarget, jumpTitle, type JumpTarget } from './compositeJumpTarget';
import type { TypedEdit } from './typedEdit';

const scalar = (file: string): TypedEdit => ({ kind: 'setScalar', file, path: ['k'], value: '1' });
const target = (...edits: TypedEdit[]) => compositeJumpTarget({ label: 'r', edits });

describe('compositeJumpTarget', () => {
	it.each<[string, string, JumpTarget | null]>([
		['a province history file', 'history/provinces/123 - Foo.txt', { kind: 'province', id: 123 }],
		['digits right before the extension', 'history/provinces/7.txt', { kind: 'province', id: 7 }],
		['backslashes turned into slashes', 'history\\provinces\\45-Bar.txt', { kind: 'province', id: 45 }],
		['a province file name without leading digits', 'history/provinces/Foo 123.txt', null],
		['a province folder in other case', 'History/provinces/123 - Foo.txt', null],
		['a country history file', 'history/countries/swe - Sweden.txt', { kind: 'country', tag: 'SWE' }],
		['a tag of two characters without blanks', 'history/countries/D1-X.txt', { kind: 'country', tag: 'D1' }],
		['a country file without "-"', 'history/countries/SWE Sweden.txt', null],
		['a country tag of four characters', 'history/countries/SWED - Sweden.txt', null],
		['the region map file in capitals', 'map/Region.txt', { kind: 'mode', mode: 'regions' }],
		['areas', 'map/area.txt', { kind: 'mode', mode: 'areas' }],
		['superregions', 'MAP/SUPERREGION.TXT', { kind: 'mode', mode: 'regions' }],
		['climate', 'map/climate.txt', { kind: 'mode', mode: 'climate' }],
		['terrain', 'map/terrain.txt', { kind: 'mode', mode: 'simple_terrain' }],
		['adjacencies', 'map/adjacencies.csv', { kind: 'mode', mode: 'provinces' }],
		['trade nodes', 'common/tradenodes/00_tradenodes.txt', { kind: 'mode', mode: 'trade_nodes' }],
		['colonial regions', 'common/Colonial_Regions/00_colonial.txt', { kind: 'mode', mode: 'colonial_regions' }],
		['trade companies', 'common/trade_companies/00_trade_companies.txt', { kind: 'mode', mode: 'trade_companies' }],
		['a file the map does not show', 'common/ideas/00_ideas.txt', null],
		['a file named like a map file elsewhere', 'mods/map/area.txt', null]
	])('%s', (_, file, expected) => {
		expect(target(scalar(file))).toEqual(expected);
	});

	it.each<[string, TypedEdit[], JumpTarget | null]>([
		['localisation only has none', [{ kind: 'locOverride', key: 'SWE', value: 'x' }], null],
		['defines only have none', [{ kind: 'setDefine', key: 'K', value: '1' }], null],
		['a ruler rename opens its country', [{ kind: 'renameRuler', tag: 'SWE', name: 'Karl' }], { kind: 'country', tag: 'SWE' }],
		['the first hit wins', [scalar('common/ideas/x.txt'), scalar('map/area.txt'), scalar('history/provinces/1 - A.txt')], { kind: 'mode', mode: 'areas' }],
		['a list move may hit through its target file', [{ kind: 'listMove', fromFile: 'common/x.txt', fromPath: [], toFile: 'map/area.txt', toPath: [], id: '1' }], { kind: 'mode', mode: 'areas' }],
		['an empty record has none', [], null]
	])('%s', (_, edits, expected) => {
		expect(target(...edits)).toEqual(expected);
	});
});

describe('jumpTitle', () => {
	it.each<[JumpTarget | null, string]>([
		[{ kind: 'province', id: 123 }, 'Jump to province 123'],
		[{ kind: 'country', tag: 'SWE' }, 'Open country SWE'],
		[{ kind: 'mode', mode: 'regions' }, 'Switch to regions mode'],
		[null, 'No jump target for this edit']
	])('%o', (jump, title) => {
		expect(jumpTitle(jump)).toBe(title);
	});
});
