// Tests of the view rows and the catalogue made of them: a kind has its row once, the launcher's groups, and the
// workspace tests' catalogue holds to the rows' entries.
import { describe, expect, expectTypeOf, it } from 'vitest';
import { matchCatalogGroups } from '$lib/workspace/launcherSearch';
import { TEST_ENTRIES } from '$lib/workspace/viewCatalog.fixture';
import { countryView, provinceView } from '$lib/workspace/viewRef';
import { VIEW_CATALOG, VIEW_ROWS, type KindsWithoutRow } from './viewRows';

describe('the view rows', () => {
	it('give every declared kind a row (checked as the types are)', () => {
		expectTypeOf<KindsWithoutRow>().toBeNever();
	});

	it('give every catalogued kind one row and catalogue every row', () => {
		const kinds = VIEW_ROWS.map((row) => row.kind);
		expect(kinds.filter((kind, at) => kinds.indexOf(kind) !== at)).toEqual([]);
		expect([...kinds].sort()).toEqual(VIEW_CATALOG.kinds().sort());
	});

	it('name each jump target and menu place once', () => {
		const issue = VIEW_ROWS.flatMap((row) => Object.keys(row.jumps?.issue ?? {}));
		const overlay = VIEW_ROWS.flatMap((row) => Object.keys(row.jumps?.overlay ?? {}));
		const places = VIEW_ROWS.flatMap((row) => (row.menu ?? []).map((line) => `${line.section} ${line.place}`));
		for (const names of [issue, overlay, places]) expect(names.filter((name, at) => names.indexOf(name) !== at)).toEqual([]);
	});
});

describe('the workspace tests\' catalogue', () => {
	it.each(TEST_ENTRIES.map((entry) => ({ kind: entry.kind, catalog: entry.catalog })))('$kind is as its row has it', ({ kind, catalog }) => {
		const { title, search, ...entry } = VIEW_CATALOG.entry(kind);
		const { title: testTitle, search: testSearch, ...testEntry } = catalog;
		expect(testSearch === undefined).toBe(search === undefined);
		expect(testEntry).toEqual(entry);
		for (const view of [countryView('SWE'), provinceView(151), { kind }]) expect(testTitle(view as never)).toBe(title(view as never));
	});
});

describe('matchCatalogGroups', () => {
	const picture = (query: string) => matchCatalogGroups(query, VIEW_CATALOG).map((g) => [g.label, ...g.kinds, ...g.extras.map((e) => e.label)]);

	it('an empty query lists every group in full, without the launcher itself', () => {
		const groups = picture('');
		expect(groups.map((g) => g[0])).toEqual(['Map entities', 'Game systems', 'Scripting', 'Workspace']);
		expect(groups.flat()).not.toContain('new-tab');
		expect(groups[1].at(-1)).toBe('Ideas');
	});

	it('lists the kinds of each group in the launcher\'s order', () => {
		expect(picture('')).toEqual([
			['Map entities', 'country', 'province', 'religion', 'culture', 'trade-node', 'area', 'region', 'colonial', 'adjacency', 'climate'],
			[
				'Game systems',
				...['decisions', 'events', 'missions', 'government-names', 'estates', 'rebels', 'mechanics', 'color-pools', 'empires', 'technology'],
				'Ideas'
			],
			['Scripting', 'scripted', 'on-actions', 'localisation', 'defines'],
			['Workspace', 'edits', 'problems', 'search', 'project-changes', 'shortcuts']
		]);
	});

	it.each([
		{ query: 'ide', result: [['Game systems', 'Ideas']] },
		{ query: '  EVENTS ', result: [['Game systems', 'events']] },
		{ query: 'tion', result: [['Scripting', 'scripted', 'on-actions', 'localisation']] },
		{ query: 'religion', result: [['Map entities', 'religion']] },
		{ query: 'nothing like it', result: [] }
	])('"$query"', ({ query, result }) => {
		expect(picture(query)).toEqual(result);
	});
});
