// Tests of the values an object's fields show with the pending edits, read through a real queue.
import { describe, expect, it } from 'vitest';
import { EditQueue } from '$lib/edits/EditQueue';
import type { TypedEdit } from '$lib/edits/typedEdit';
import {
	currentBlockPresent,
	currentColor,
	currentDescription,
	currentLine,
	currentName,
	currentTokens,
	objectBlockPath,
	pendingEdits
} from './currentValues';
import { FILE, mechanicObject } from './mechanicObject.fixture';
import { childBlockBody } from './objectText';

function queued(...edits: TypedEdit[]): EditQueue {
	const queue = new EditQueue();
	for (const edit of edits) queue.push({ label: 'test', edits: [edit] });
	return queue;
}

const read = (queue: EditQueue) => pendingEdits(queue.serialize());
const insert = (statement: string, blockPath = ['my_disaster'], file = FILE): TypedEdit => ({ kind: 'insertStatement', file, blockPath, statement });

describe('a scalar line', () => {
	it.each([
		{ case: 'nothing pending', edits: [], quoted: false, shown: 'read' },
		{ case: 'a pending set', edits: [{ kind: 'setScalar', file: FILE, path: ['my_disaster', 'k'], value: 'set', quoted: true }], quoted: true, shown: 'set' },
		{ case: 'a pending insertion, quoted', edits: [insert('k = "two words"')], quoted: true, shown: 'two words' },
		{ case: 'a pending insertion, bare', edits: [insert('k = "kept"')], quoted: false, shown: '"kept"' },
		{ case: 'the newest of two insertions', edits: [insert('k = 1'), insert('k = 2')], quoted: false, shown: '2' },
		{
			case: 'a set before an insertion',
			edits: [{ kind: 'setScalar', file: FILE, path: ['my_disaster', 'k'], value: 'set' }, insert('k = inserted')],
			quoted: false,
			shown: 'set'
		},
		{ case: 'an edit of another file', edits: [insert('k = other', ['my_disaster'], 'common/disasters/other.txt')], quoted: false, shown: 'read' },
		{ case: 'an insertion into a nested block', edits: [insert('k = nested', ['my_disaster', 'modifier'])], quoted: false, shown: 'read' },
		{ case: 'an insertion of a longer key', edits: [insert('kk = 1')], quoted: false, shown: 'read' }
	] as { case: string; edits: TypedEdit[]; quoted: boolean; shown: string }[])('$case', ({ edits, quoted, shown }) => {
		expect(currentLine(read(queued(...edits)), FILE, ['my_disaster'], 'k', 'read', quoted)).toBe(shown);
	});

	it('follows undo and redo', () => {
		const queue = queued({ kind: 'setScalar', file: FILE, path: ['my_disaster', 'k'], value: 'new' });
		queue.undo();
		expect(currentLine(read(queue), FILE, ['my_disaster'], 'k', 'read', false)).toBe('read');
		queue.redo();
		expect(currentLine(read(queue), FILE, ['my_disaster'], 'k', 'read', false)).toBe('new');
	});
});

describe('names and descriptions', () => {
	it.each([
		{ descLoc: 'Saved', edits: [], name: 'My Disaster', description: 'Saved' },
		{ descLoc: null, edits: [], name: 'My Disaster', description: '' },
		{
			descLoc: 'Saved',
			edits: [
				{ kind: 'locOverride', key: 'my_disaster', value: 'First' },
				{ kind: 'locOverride', key: 'desc_my_disaster', value: 'Told' },
				{ kind: 'locOverride', key: 'my_disaster', value: 'Second' }
			],
			name: 'Second',
			description: 'Told'
		}
	] as { descLoc: string | null; edits: TypedEdit[]; name: string; description: string }[])('$edits.length pending', ({ descLoc, edits, name, description }) => {
		const obj = mechanicObject({ descLoc });
		const pending = read(queued(...edits));
		expect([currentName(pending, obj), currentDescription(pending, obj)]).toEqual([name, description]);
	});
});

describe('a token list', () => {
	it.each([
		{ edits: [], shown: ['a', 'b'] },
		{ edits: [{ kind: 'setBlock', file: FILE, path: ['my_disaster', 'list'], value: '  c\n\td  ' }], shown: ['c', 'd'] },
		{ edits: [{ kind: 'setBlock', file: FILE, path: ['my_disaster', 'list'], value: '' }], shown: [] },
		{ edits: [insert('list = { e f }')], shown: ['e', 'f'] }
	] as { edits: TypedEdit[]; shown: string[] }[])('$shown', ({ edits, shown }) => {
		expect(currentTokens(read(queued(...edits)), mechanicObject(), 'list', ['a', 'b'])).toEqual(shown);
	});
});

describe('the colour', () => {
	const setColor = (value: string): TypedEdit => ({ kind: 'setBlock', file: FILE, path: ['my_disaster', 'color'], value });

	it.each([
		{ read: [1, 2, 3], edits: [], shown: [1, 2, 3] },
		{ read: null, edits: [], shown: [128, 128, 128] },
		{ read: [1, 2, 3], edits: [setColor('10 20 30')], shown: [10, 20, 30] },
		{ read: [1, 2, 3], edits: [setColor('10 20')], shown: [1, 2, 3] },
		{ read: [1, 2, 3], edits: [setColor('10 20 30 40')], shown: [1, 2, 3] },
		{ read: [1, 2, 3], edits: [setColor('10 red 30')], shown: [1, 2, 3] },
		{ read: null, edits: [insert('color = { 7 8 9 }')], shown: [7, 8, 9] }
	] as { read: [number, number, number] | null; edits: TypedEdit[]; shown: number[] }[])('read $read, pending $edits', ({ read: color, edits, shown }) => {
		const obj = mechanicObject({ color });
		const shownColor = currentColor(read(queued(...edits)), obj);
		expect(shownColor).toEqual(shown);
		shownColor[0] = 99;
		expect(obj.color).toEqual(color);
	});
});

describe('whether a block is there', () => {
	const remove: TypedEdit = { kind: 'removeStatement', file: FILE, blockPath: ['my_disaster'], key: 'potential' };
	it.each([
		{ readPresent: false, edits: [insert('potential = {\n}')], present: true },
		{ readPresent: true, edits: [remove], present: false },
		{ readPresent: true, edits: [remove, insert('potential = {\n}')], present: true },
		{ readPresent: false, edits: [insert('potential = yes')], present: false },
		{ readPresent: true, edits: [{ ...remove, value: 'yes' }], present: true }
	] as { readPresent: boolean; edits: TypedEdit[]; present: boolean }[])('read $readPresent, then $edits.length edits', ({ readPresent, edits, present }) => {
		expect(currentBlockPresent(read(queued(...edits)), FILE, ['my_disaster'], 'potential', readPresent)).toBe(present);
	});
});

describe('the object block path', () => {
	it.each([
		{ object: { key: 'foo', editKey: 'foo#1' }, path: ['foo#1'] },
		{ object: { key: 'foo', editKey: '' }, path: ['foo'] },
		{ object: { key: 'school', editKey: 'school', group: 'muslim' }, path: ['muslim', 'religious_schools', 'school'] }
	])('$object', ({ object, path }) => {
		expect(objectBlockPath(mechanicObject(object))).toEqual(path);
	});
});

describe('a child block in an object text', () => {
	it.each([
		{ text: '{\n\tcolor = { 1 2 3 }\n}', body: '1 2 3' },
		{ text: 'my_key = { Color={ 4 5 6 } }', body: '4 5 6' },
		{ text: '{ potential = { color = { 1 2 3 } } }', body: null },
		{ text: '{ color = red }', body: null },
		{ text: '{ name = "color = { 1 2 3 }" }', body: null },
		{ text: '{ # color = { 1 2 3 }\n }', body: null },
		{ text: '{ colors = { 1 } }', body: null },
		{ text: '{ } color = { 1 2 3 }', body: null },
		{ text: '{ color = { a = { b } c }', body: 'a = { b } c' },
		{ text: '', body: null }
	])('$text', ({ text, body }) => {
		expect(childBlockBody(text, 'color')).toBe(body);
	});
});
