// Tests of the statement texts the painting tools judge their history edits by.
import { describe, expect, it } from 'vitest';
import type { TypedEdit } from '$lib/edits/typedEdit';
import { paintStatementText } from './paintStatements';

const FILE = 'history/provinces/1 - Uppsala.txt';

describe('paintStatementText', () => {
	it.each<{ name: string; edit: TypedEdit; text: string | null }>([
		{ name: 'a scalar', edit: { kind: 'setScalar', file: FILE, path: ['owner'], value: 'FRA', quoted: false }, text: 'owner = FRA' },
		{ name: 'a quoted scalar', edit: { kind: 'setScalar', file: FILE, path: ['capital'], value: 'New Town', quoted: true }, text: 'capital = "New Town"' },
		{ name: 'a nested scalar by its last key', edit: { kind: 'setScalar', file: FILE, path: ['1500.1.1', 'owner'], value: 'SWE' }, text: 'owner = SWE' },
		{ name: 'an inserted statement, trimmed', edit: { kind: 'insertStatement', file: FILE, blockPath: [], statement: '  add_core = FRA \n' }, text: 'add_core = FRA' },
		{ name: 'a removed core', edit: { kind: 'removeStatement', file: FILE, blockPath: [], key: 'add_core', value: 'FRA' }, text: 'remove_core = FRA' },
		{ name: 'a removed claim', edit: { kind: 'removeStatement', file: FILE, blockPath: [], key: 'add_claim', value: 'DAN' }, text: 'remove_claim = DAN' },
		{ name: 'a removed core without a value', edit: { kind: 'removeStatement', file: FILE, blockPath: [], key: 'add_core', value: null }, text: null },
		{ name: 'another removal', edit: { kind: 'removeStatement', file: FILE, blockPath: [], key: 'discovered_by', value: 'x' }, text: null },
		{ name: 'a block', edit: { kind: 'setBlock', file: FILE, path: ['x'], value: 'a = b' }, text: null },
		{ name: 'a bitmap edit', edit: { kind: 'provinceBmp', file: 'map/provinces.bmp', ops: [] }, text: null }
	])('$name: $text', ({ edit, text }) => {
		expect(paintStatementText(edit)).toBe(text);
	});
});
