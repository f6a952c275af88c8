// Tests of the launcher's entity filter: by label, id or hint, and the row limit (the catalogue's groups by label
// are tested with the editor's catalogue, in editor/viewRows.test.ts).
import { describe, expect, it } from 'vitest';
import type { EntityItem } from './entitySearchProviders';
import { matchEntities, searchableEntities } from './launcherSearch';
import { countryView, provinceView } from './viewRef';

const ITEMS: EntityItem[] = [
	{ id: 'SWE', label: 'Sweden', hint: 'SWE', view: countryView('SWE') },
	{ id: 'DAN', label: 'Denmark', hint: 'DAN', view: countryView('DAN') },
	{ id: '151', label: 'Konstantiniyye', hint: '#151', view: provinceView(151) },
	{ id: 'kongo', label: 'Kongo', hint: 'Bantu group', view: countryView('KON') }
];

const labels = (query: string) => matchEntities(searchableEntities(ITEMS), query).shown.map((item) => item.label);

describe('matchEntities', () => {
	it.each([
		{ name: 'empty shows all', query: '', result: ['Sweden', 'Denmark', 'Konstantiniyye', 'Kongo'] },
		{ name: 'blank shows all', query: '   ', result: ['Sweden', 'Denmark', 'Konstantiniyye', 'Kongo'] },
		{ name: 'label, ignoring case', query: 'SWED', result: ['Sweden'] },
		{ name: 'id', query: 'dan', result: ['Denmark'] },
		{ name: 'hint', query: 'bantu', result: ['Kongo'] },
		{ name: 'trimmed', query: '  #151 ', result: ['Konstantiniyye'] },
		{ name: 'in several items', query: 'kon', result: ['Konstantiniyye', 'Kongo'] },
		{ name: 'not across two fields', query: 'denda', result: [] },
		{ name: 'nothing', query: 'zzz', result: [] }
	])('$name', ({ query, result }) => {
		expect(labels(query)).toEqual(result);
	});

	it('lists an entity the data gives twice once, as first given', () => {
		const twice = [...ITEMS, { id: 'SWE', label: 'Sweden (merged)', hint: 'SWE', view: countryView('SWE') }];
		expect(matchEntities(searchableEntities(twice), 'swe').shown.map((item) => item.label)).toEqual(['Sweden']);
	});

	it('shows the first 400 matches and counts the rest', () => {
		const many = Array.from({ length: 5000 }, (_, i) => ({ id: String(i + 1), label: `Province ${i + 1}`, hint: `#${i + 1}`, view: provinceView(i + 1) }));
		const all = matchEntities(searchableEntities(many), '');
		expect([all.shown.length, all.shown[0].id, all.shown[399].id, all.rest]).toEqual([400, '1', '400', 4600]);
		const some = matchEntities(searchableEntities(many), '#49');
		expect([some.shown.length, some.rest]).toEqual([111, 0]);
	});
});
