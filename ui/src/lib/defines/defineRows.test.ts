// Tests of the Defines view's rows and of what it lists of them: the value a row shows with pending edits,
// what counts as changed, the filter by text and by "Overridden only", the groups and the counts.
import { describe, expect, it } from 'vitest';
import type { TypedEdit } from '$lib/edits/typedEdit';
import { changedCount, filterDefineRows, groupDefineRows, overriddenOnlyCount, shownOfText } from './defineFilter';
import { defineRows, type DefineEntry } from './defineRows';

function define(namespace: string, key: string, value: string, extra: Partial<DefineEntry> = {}): DefineEntry {
	return { namespace, key, dotted: `NDefines.${namespace}.${key}`, value, valueType: 'number', baseValue: value, overridden: false, ...extra };
}

const ENTRIES = [
	define('NGame', 'START_DATE', '1444.11.11', { valueType: 'string' }),
	define('NGame', 'MAX_ROWS', '12'),
	define('NDiplomacy', 'TRUCE_YEARS', '5'),
	define('NGame', 'DEBUG_MODE', 'false', { valueType: 'bool' }),
	define('NMod', 'MOD_ONLY', '0.25', { baseValue: null, overridden: true })
];

const setDefine = (key: string, value: string, namespace?: string | null): TypedEdit => ({ kind: 'setDefine', key, value, namespace });

describe('the value a define row shows', () => {
	it.each([
		{ name: 'nothing pending: the loaded value', edits: [], key: 'MAX_ROWS', current: '12', changed: false },
		{ name: 'the newest pending value', edits: [setDefine('MAX_ROWS', '13', 'NGame'), setDefine('MAX_ROWS', '14', 'NGame')], key: 'MAX_ROWS', current: '14', changed: true },
		{ name: 'an edit without namespace is NGame’s', edits: [setDefine('MAX_ROWS', '20')], key: 'MAX_ROWS', current: '20', changed: true },
		{ name: 'a null namespace too', edits: [setDefine('MAX_ROWS', '21', null)], key: 'MAX_ROWS', current: '21', changed: true },
		{ name: 'another namespace’s key is another define', edits: [setDefine('TRUCE_YEARS', '9')], key: 'TRUCE_YEARS', current: '5', changed: false },
		{ name: 'a pending value equal to the loaded one still counts', edits: [setDefine('MAX_ROWS', '12')], key: 'MAX_ROWS', current: '12', changed: true },
		{ name: 'the mod’s define is changed without edits', edits: [], key: 'MOD_ONLY', current: '0.25', changed: true }
	])('$name', ({ edits, key, current, changed }) => {
		const row = defineRows(ENTRIES, edits).find((r) => r.entry.key === key)!;
		expect({ current: row.current, changed: row.changed }).toEqual({ current, changed });
	});

	it('other edit kinds are no defines', () => {
		const rows = defineRows(ENTRIES, [{ kind: 'locOverride', key: 'MAX_ROWS', value: '1' }]);
		expect(rows.map((r) => r.current)).toEqual(ENTRIES.map((e) => e.value));
	});
});

describe('the defines listed', () => {
	const ROWS = defineRows(ENTRIES, [setDefine('TRUCE_YEARS', '7', 'NDiplomacy')]);
	const keysOf = (query: string, changedOnly = false) => filterDefineRows(ROWS, query, changedOnly).map((r) => r.entry.key);

	it.each([
		{ name: 'an empty query lists all', query: '', keys: ['START_DATE', 'MAX_ROWS', 'TRUCE_YEARS', 'DEBUG_MODE', 'MOD_ONLY'] },
		{ name: 'a key in any case', query: 'start', keys: ['START_DATE'] },
		{ name: 'a namespace', query: 'ndiplo', keys: ['TRUCE_YEARS'] },
		{ name: 'across the dot of the dotted name', query: 'game.max', keys: ['MAX_ROWS'] },
		{ name: 'the query trimmed', query: '  Debug_ ', keys: ['DEBUG_MODE'] },
		{ name: 'every dotted name holds NDefines', query: 'ndefines.', keys: ['START_DATE', 'MAX_ROWS', 'TRUCE_YEARS', 'DEBUG_MODE', 'MOD_ONLY'] },
		{ name: 'values are not searched', query: '1444', keys: [] }
	])('$name', ({ query, keys }) => {
		expect(keysOf(query)).toEqual(keys);
	});

	it('"Overridden only" keeps the changed rows, with the query', () => {
		expect(keysOf('', true)).toEqual(['TRUCE_YEARS', 'MOD_ONLY']);
		expect(keysOf('mod', true)).toEqual(['MOD_ONLY']);
	});

	it('groups follow their first row, rows keep list order', () => {
		const groups = groupDefineRows(filterDefineRows(ROWS, '', false));
		expect(groups.map((g) => [g.namespace, g.rows.map((r) => r.entry.key)])).toEqual([
			['NGame', ['START_DATE', 'MAX_ROWS', 'DEBUG_MODE']],
			['NDiplomacy', ['TRUCE_YEARS']],
			['NMod', ['MOD_ONLY']]
		]);
		expect(groupDefineRows([])).toEqual([]);
	});

	it.each([
		{ changed: 0, toggle: '' },
		{ changed: 2, toggle: '(2)' }
	])('the toggle with $changed changed rows reads "$toggle"', ({ changed, toggle }) => {
		expect(overriddenOnlyCount(changed)).toBe(toggle);
	});

	it('counts the changed rows of the whole list and the rows shown', () => {
		expect(changedCount(ROWS)).toBe(2);
		expect(shownOfText(keysOf('start').length, ROWS.length)).toBe('1 of 5');
	});
});
