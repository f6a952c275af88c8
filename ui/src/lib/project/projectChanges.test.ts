// Tests of the changes view's presentation: counts, groups, paths inside a group and sizes.
import { describe, expect, it } from 'vitest';
import { changeCounts, folderPath, formatSize, groupChanges, pathInGroup, type ProjectChange } from './projectChanges';

const change = (rel: string, added = false): ProjectChange => ({ rel, class: added ? 'added' : 'shadows', binary: false, size: 1 });

describe('changeCounts', () => {
	it('counts added files and every other as shadowed', () => {
		expect(changeCounts([change('a', true), change('b'), change('c'), change('d', true), change('e', true)])).toEqual({
			added: 3,
			shadowed: 2
		});
	});
});

describe('groupChanges', () => {
	it('groups by top folder in locale order, keeping the answer order inside a group', () => {
		const files = [
			change('README', true),
			change('common/z.txt'),
			change('Gfx/a.dds', true),
			change('common/a.txt'),
			change('descriptor.mod', true),
			change('/odd.txt', true)
		];
		expect(groupChanges(files).map((g) => [g.name, g.files.map((f) => f.rel)])).toEqual([
			['(root)', ['/odd.txt']],
			['common', ['common/z.txt', 'common/a.txt']],
			['descriptor.mod', ['descriptor.mod']],
			['Gfx', ['Gfx/a.dds']],
			['README', ['README']]
		]);
	});

	it.each([
		['common/buildings/x.txt', 'common', 'buildings/x.txt'],
		['README', 'README', 'README']
	])('%s inside %s reads %s', (rel, group, shown) => {
		expect(pathInGroup(rel, group)).toBe(shown);
	});
});

describe('folderPath', () => {
	it.each([
		['history/provinces', 'history/provinces/'],
		['history/diplomacy/', 'history/diplomacy/']
	])('%s reads %s', (rel, shown) => {
		expect(folderPath(rel)).toBe(shown);
	});
});

describe('formatSize', () => {
	it.each([
		[0, '0 B'],
		[1023, '1023 B'],
		[1024, '1.0 KB'],
		[1536, '1.5 KB'],
		[1048575, '1024.0 KB'],
		[1048576, '1.0 MB'],
		[5 * 1048576 + 104858, '5.1 MB']
	])('%i bytes read %s', (bytes, text) => {
		expect(formatSize(bytes)).toBe(text);
	});
});
