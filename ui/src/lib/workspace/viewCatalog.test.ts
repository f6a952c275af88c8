// Tests of the catalogue made of rows: the launcher's groups in their order and the rows' within each, and the
// kinds it does not hold.
import { describe, expect, it } from 'vitest';
import { entityEntry, toolEntry, ViewCatalog } from './viewCatalog';
import { TEST_ENTRIES } from './viewCatalog.fixture';
import { plainView, type ViewKind } from './viewRef';

describe('ViewCatalog', () => {
	it('lists a group where its first kind is, its kinds in row order and its extras after them', () => {
		const catalog = new ViewCatalog([
			{ kind: 'edits', catalog: toolEntry('Edits', 'Workspace') },
			{ kind: 'events', catalog: toolEntry('Events', 'Game systems', undefined, { extras: [{ label: 'More', view: plainView('rebels') }] }) },
			{ kind: 'new-tab', catalog: toolEntry('New tab', undefined) },
			{ kind: 'country', catalog: entityEntry('Country', () => 'x', { placeholder: '', load: async () => [] }) },
			{ kind: 'rebels', catalog: toolEntry('Rebels', 'Game systems') }
		]);
		expect(catalog.groups.map((group) => [group.label, ...group.kinds, ...group.extras.map((extra) => extra.label)])).toEqual([
			['Map entities', 'country'],
			['Game systems', 'events', 'rebels', 'More'],
			['Workspace', 'edits']
		]);
	});

	it.each([
		{ name: 'an unknown kind', kind: 'gone', has: false },
		{ name: 'not a string', kind: 7, has: false },
		{ name: 'a catalogued kind', kind: 'events', has: true }
	])('has: $name', ({ kind, has }) => {
		expect(new ViewCatalog(TEST_ENTRIES).has(kind)).toBe(has);
	});

	it('names the kind it has no entry for, and a kind catalogued twice', () => {
		expect(() => new ViewCatalog(TEST_ENTRIES).entry('gone' as ViewKind)).toThrow('The view kind "gone" is not in the catalogue.');
		expect(() => new ViewCatalog([...TEST_ENTRIES, TEST_ENTRIES[0]])).toThrow('The view kind "country" is catalogued twice.');
	});
});
