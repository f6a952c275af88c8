// Tests of the rows a mechanics list shows: names with their pending renames, the search over key and name,
// "Mod only", and rows that stay apart for two blocks of one key.
import { describe, expect, it } from 'vitest';
import { EditQueue } from '$lib/edits/EditQueue';
import { DISASTERS, mechanicObject } from './mechanicRecords.fixture';
import { fileName, filterObjectRows, objectRows, pendingLocTexts } from './objectRows';

const objects = [
	mechanicObject(DISASTERS, 'civil_war', 'common/disasters/00_disasters.txt', { name: 'Civil War' }),
	mechanicObject(DISASTERS, 'plague', 'common/disasters/00_disasters.txt', { name: 'Great Plague', origin: 'mod' }),
	mechanicObject(DISASTERS, 'plague', 'common/disasters/00_disasters.txt', { editKey: 'plague#1', name: 'Great Plague' })
];

const queue = new EditQueue();
queue.push({ label: 'Rename civil_war', edits: [{ kind: 'locOverride', key: 'civil_war', value: 'Brothers at Arms' }] });
queue.push({ label: 'Rename civil_war', edits: [{ kind: 'locOverride', key: 'civil_war', value: 'Strife' }] });
const rows = objectRows(objects, pendingLocTexts(queue.serialize()));

describe('objectRows', () => {
	it('names a row by its newest pending rename, else by its name', () => {
		expect(rows.map((row) => row.name)).toEqual(['Strife', 'Great Plague', 'Great Plague']);
	});

	it('keeps two blocks of one key in one file apart', () => {
		expect(new Set(rows.map((row) => row.id)).size).toBe(rows.length);
	});
});

describe('filterObjectRows', () => {
	it.each([
		{ search: '', modOnly: false, keys: ['civil_war', 'plague', 'plague'] },
		{ search: '  STRIFE ', modOnly: false, keys: ['civil_war'] },
		{ search: 'civil', modOnly: false, keys: ['civil_war'] },
		// The name read is replaced by the rename.
		{ search: 'civil war', modOnly: false, keys: [] },
		{ search: 'great', modOnly: false, keys: ['plague', 'plague'] },
		{ search: '', modOnly: true, keys: ['plague'] },
		{ search: 'strife', modOnly: true, keys: [] },
		{ search: '00_disasters', modOnly: false, keys: [] }
	])('"$search" (mod only $modOnly)', ({ search, modOnly, keys }) => {
		expect(filterObjectRows(rows, search, modOnly).map((row) => row.object.key)).toEqual(keys);
	});
});

describe('fileName', () => {
	it.each([
		{ file: 'common/disasters/00_disasters.txt', name: '00_disasters.txt' },
		{ file: 'top.txt', name: 'top.txt' }
	])('$file', ({ file, name }) => {
		expect(fileName(file)).toBe(name);
	});
});
