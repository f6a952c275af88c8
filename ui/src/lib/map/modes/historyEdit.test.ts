// Tests of reading pending edits as history mutations: each edit kind, the pair grammar, and the province id of a file.
import { describe, expect, it } from 'vitest';
import type { TypedEdit } from '$lib/edits/typedEdit';
import { historyProvinceId, readHistoryEdit, type HistoryMutation } from './historyEdit';

const FILE = 'history/provinces/1 - Uppland.txt';

function set(key: string, value: string): HistoryMutation {
	return { key, value, remove: false };
}

describe('readHistoryEdit', () => {
	it.each<{ name: string; edit: TypedEdit; mutations: HistoryMutation[] | null }>([
		{ name: 'setScalar: the last path element is the key', edit: { kind: 'setScalar', file: FILE, path: ['1444.11.11', 'owner'], value: 'SWE' }, mutations: [set('owner', 'SWE')] },
		{ name: 'setScalar: the value as given, quoted flag aside', edit: { kind: 'setScalar', file: FILE, path: ['capital'], value: 'Stockholm', quoted: true }, mutations: [set('capital', 'Stockholm')] },
		{ name: 'insertStatement: one pair', edit: { kind: 'insertStatement', file: FILE, blockPath: [], statement: 'add_core = SWE' }, mutations: [set('add_core', 'SWE')] },
		{ name: 'insertStatement: several pairs in order', edit: { kind: 'insertStatement', file: FILE, blockPath: [], statement: 'owner = SWE\ncontroller=DAN' }, mutations: [set('owner', 'SWE'), set('controller', 'DAN')] },
		{ name: 'insertStatement: a dated block gives nothing', edit: { kind: 'insertStatement', file: FILE, blockPath: [], statement: '  1500.1.1 = { owner = DAN }' }, mutations: [] },
		{ name: 'insertStatement: a dated block without spaces gives nothing', edit: { kind: 'insertStatement', file: FILE, blockPath: [], statement: '1500.1.1={owner=DAN}' }, mutations: [] },
		{ name: 'insertStatement: a date with a sign and leading zeros opens a dated block too', edit: { kind: 'insertStatement', file: FILE, blockPath: [], statement: '+1500.01.01 = { owner = DAN }' }, mutations: [] },
		{ name: 'removeStatement: with its value', edit: { kind: 'removeStatement', file: FILE, blockPath: [], key: 'add_core', value: 'DAN' }, mutations: [{ key: 'add_core', value: 'DAN', remove: true }] },
		{ name: 'removeStatement: without a value', edit: { kind: 'removeStatement', file: FILE, blockPath: [], key: 'owner' }, mutations: [{ key: 'owner', value: '', remove: true }] },
		{ name: 'removeStatement: a null value', edit: { kind: 'removeStatement', file: FILE, blockPath: [], key: 'owner', value: null }, mutations: [{ key: 'owner', value: '', remove: true }] },
		{
			name: 'insertDatedBlock: the pairs inside the outer braces',
			edit: { kind: 'insertDatedBlock', file: FILE, date: '1500.1.1', statement: '1500.1.1 = { owner = DAN controller = DAN }' },
			mutations: [set('owner', 'DAN'), set('controller', 'DAN')]
		},
		{ name: 'insertDatedBlock: no braces gives nothing', edit: { kind: 'insertDatedBlock', file: FILE, date: '1500.1.1', statement: '1500.1.1 = owner' }, mutations: [] },
		{ name: 'another kind: null', edit: { kind: 'appendText', file: FILE, text: 'owner = SWE' }, mutations: null },
		{ name: 'a file-less kind: null', edit: { kind: 'locRemove', key: 'PROV1' }, mutations: null }
	])('$name', ({ edit, mutations }) => {
		const read = readHistoryEdit(edit);
		expect(read === null ? null : read.mutations).toEqual(mutations);
		if (read !== null) expect(read.file).toBe(FILE);
	});

	it.each<{ name: string; statement: string; mutations: HistoryMutation[] }>([
		{ name: 'a quoted value loses its quotes', statement: 'owner = "SWE"', mutations: [set('owner', 'SWE')] },
		{ name: 'a quoted value keeps its spaces and braces', statement: 'name = "Big { Town" culture = swedish', mutations: [set('name', 'Big { Town'), set('culture', 'swedish')] },
		{ name: 'a brace value is kept whole', statement: 'add_permanent_province_modifier = { name = x duration = -1 } owner = SWE', mutations: [set('add_permanent_province_modifier', '{ name = x duration = -1 }'), set('owner', 'SWE')] },
		{ name: 'a key with "." and digits', statement: 'flag.v2_on = yes', mutations: [set('flag.v2_on', 'yes')] },
		{ name: 'a key starting with "_"', statement: '_hidden = 1', mutations: [set('_hidden', '1')] },
		{ name: 'a bare value ends at a brace', statement: 'base_tax = 3}', mutations: [set('base_tax', '3')] },
		{ name: 'a key does not start inside a word', statement: '9owner = SWE', mutations: [] },
		{ name: 'text without "=" gives nothing', statement: 'owner SWE', mutations: [] }
	])('pairs: $name', ({ statement, mutations }) => {
		expect(readHistoryEdit({ kind: 'insertStatement', file: FILE, blockPath: [], statement })?.mutations).toEqual(mutations);
	});
});

describe('historyProvinceId', () => {
	it.each<{ file: string; id: number | null }>([
		{ file: 'history/provinces/12 - X.txt', id: 12 },
		{ file: 'history/provinces/12.txt', id: 12 },
		{ file: 'history/provinces/0042-Y.txt', id: 42 },
		{ file: 'history/provinces/Foo.txt', id: null },
		{ file: 'history/provinces/ 12 - X.txt', id: null },
		{ file: 'history/countries/SWE - Sweden.txt', id: null },
		{ file: 'history/countries/12 - X.txt', id: null },
		{ file: 'mod/history/provinces/12 - X.txt', id: null }
	])('$file → $id', ({ file, id }) => {
		expect(historyProvinceId(file)).toBe(id);
	});
});
