// Tests of the rows a mechanics list shows: names with their pending renames, swatches with their pending
// colours, the search over key and name, "Mod only", and rows that stay apart for two blocks of one key.
import { describe, expect, it } from 'vitest';
import { EditQueue } from '$lib/edits/EditQueue';
import type { TypedEdit } from '$lib/edits/typedEdit';
import { DISASTERS, mechanicObject } from './mechanicRecords.fixture';
import { pendingEdits } from './currentValues';
import { filterObjectRows, objectRows } from './objectRows';

const objects = [
	mechanicObject(DISASTERS, 'civil_war', 'common/disasters/00_disasters.txt', { name: 'Civil War' }),
	mechanicObject(DISASTERS, 'plague', 'common/disasters/00_disasters.txt', { name: 'Great Plague', origin: 'mod' }),
	mechanicObject(DISASTERS, 'plague', 'common/disasters/00_disasters.txt', { editKey: 'plague#1', name: 'Great Plague' })
];

const queue = new EditQueue();
queue.push({ label: 'Rename civil_war', edits: [{ kind: 'locOverride', key: 'civil_war', value: 'Brothers at Arms' }] });
queue.push({ label: 'Rename civil_war', edits: [{ kind: 'locOverride', key: 'civil_war', value: 'Strife' }] });
const rows = objectRows(objects, pendingEdits(queue.serialize()), false);

describe('objectRows', () => {
	it('names a row by its newest pending rename, else by its name', () => {
		expect(rows.map((row) => row.name)).toEqual(['Strife', 'Great Plague', 'Great Plague']);
	});

	it.each([
		{ name: 'the colour read', color: [1, 2, 3], edits: [], swatch: [1, 2, 3] },
		{ name: 'a pending colour', color: [1, 2, 3], edits: [{ kind: 'setBlock', file: 'g.txt', path: ['g', 'color'], value: '10 20 30' }], swatch: [10, 20, 30] },
		{ name: 'a colour inserted into an object without one', color: null, edits: [{ kind: 'insertStatement', file: 'g.txt', blockPath: ['g'], statement: 'color = { 4 5 6 }' }], swatch: [4, 5, 6] },
		{ name: 'no colour', color: null, edits: [], swatch: null }
	])('shows as its swatch $name', ({ color, edits, swatch }) => {
		const object = mechanicObject(DISASTERS, 'g', 'g.txt', { color: color as [number, number, number] | null });
		expect(objectRows([object], pendingEdits(edits as TypedEdit[]), true)[0].color).toEqual(swatch);
		expect(objectRows([object], pendingEdits(edits as TypedEdit[]), false)[0].color).toBeNull();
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
