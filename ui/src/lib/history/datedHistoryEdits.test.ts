// Tests of the date-aware history writes: where a top-level change goes at a selected date, which keys a
// dated entry shadows, and the undo step pushHistoryEdit queues.
import { describe, expect, it } from 'vitest';
import { EditQueue } from '$lib/edits/EditQueue';
import type { TypedEdit } from '$lib/edits/typedEdit';
import {
	COUNTERPART_KEYS,
	datedHistoryEdits,
	isShadowedAt,
	pushHistoryEdit,
	shadowedKeysAt,
	type HistoryBlockKeys,
	type HistoryWriteRequest
} from './datedHistoryEdits';

const FILE = 'history/provinces/1 - Uppsala.txt';
const START = '1444.11.11';
const ownerEdits: TypedEdit[] = [
	{ kind: 'setScalar', file: FILE, path: ['owner'], value: 'FRA', quoted: false },
	{ kind: 'setScalar', file: FILE, path: ['controller'], value: 'FRA', quoted: false }
];
const ownerStatements = ['owner = FRA', 'controller = FRA'];
const blockOf = (date: string, occurrenceIndex: number, keys: string[] = ['owner']): HistoryBlockKeys => ({ date, occurrenceIndex, keys });

function request(overrides: Partial<HistoryWriteRequest>): HistoryWriteRequest {
	return {
		file: FILE,
		selectedDate: '1500.1.1',
		startDate: START,
		datedBlocks: [],
		startEdits: ownerEdits,
		statements: ownerStatements,
		shadowedKeys: new Set(),
		...overrides
	};
}

const newBlock = (date: string, statement: string) => [{ kind: 'insertDatedBlock', file: FILE, date, statement }];

describe('datedHistoryEdits', () => {
	it.each([
		{ name: 'no selected date', selectedDate: null },
		{ name: 'the start date with nothing shadowed', selectedDate: START },
		{ name: 'a date before the start with nothing shadowed', selectedDate: '1400.1.1' },
		{ name: 'the start date written differently, nothing shadowed', selectedDate: '1444.11.011' }
	])('answers the very start edits for $name', ({ selectedDate }) => {
		const given = request({ selectedDate, datedBlocks: [blockOf('1500.1.1', 0)] });
		expect(datedHistoryEdits(given)).toBe(ownerEdits);
	});

	it.each([
		{
			name: 'one block of the date: a block of the date, which the writer merges into it',
			selectedDate: '1500.1.1',
			blocks: [blockOf('1500.1.1', 0)],
			expected: newBlock('1500.1.1', '1500.1.1 = { owner = FRA controller = FRA }')
		},
		{
			name: 'two blocks of the date: one block of the date, which the writer merges into the last',
			selectedDate: '1500.1.1',
			blocks: [blockOf('1500.1.1', 0), blockOf('1600.1.1', 0), blockOf('1500.1.1', 1)],
			expected: newBlock('1500.1.1', '1500.1.1 = { owner = FRA controller = FRA }')
		},
		{
			name: 'no block of the date: a new block with the statements joined',
			selectedDate: '1500.1.1',
			blocks: [blockOf('1450.1.1', 0)],
			expected: newBlock('1500.1.1', '1500.1.1 = { owner = FRA controller = FRA }')
		},
		{
			name: 'a block written 1500.01.01 is not the text 1500.1.1: a new block',
			selectedDate: '1500.1.1',
			blocks: [blockOf('1500.01.01', 0)],
			expected: newBlock('1500.1.1', '1500.1.1 = { owner = FRA controller = FRA }')
		}
	])('after the start date, $name', ({ selectedDate, blocks, expected }) => {
		expect(datedHistoryEdits(request({ selectedDate, datedBlocks: blocks }))).toEqual(expected);
	});

	it.each([
		{
			name: 'into the block of the selected date, merged by the writer',
			blocks: [blockOf('1400.1.1', 0), blockOf(START, 0)],
			expected: newBlock(START, `${START} = { owner = FRA controller = FRA }`)
		},
		{
			name: 'into a new block when the date has none',
			blocks: [blockOf('1400.1.1', 0)],
			expected: newBlock(START, `${START} = { owner = FRA controller = FRA }`)
		}
	])('at the start date with owner shadowed, goes $name', ({ blocks, expected }) => {
		const given = request({ selectedDate: START, datedBlocks: blocks, shadowedKeys: new Set(['owner']) });
		expect(datedHistoryEdits(given)).toEqual(expected);
	});

	it('drops a routed change without statements', () => {
		expect(datedHistoryEdits(request({ statements: [] }))).toEqual([]);
	});
});

describe('shadowedKeysAt', () => {
	const blocks = [blockOf('1400.1.1', 0, ['owner']), blockOf('1444.11.11', 0, ['remove_core']), blockOf('1500.1.1', 0, ['religion'])];
	it.each([
		{ date: null, keys: [] },
		{ date: '1399.12.31', keys: [] },
		{ date: '1444.11.11', keys: ['owner', 'remove_core'] },
		{ date: '1444.11.011', keys: ['owner', 'remove_core'] },
		{ date: '1600.1.1', keys: ['owner', 'religion', 'remove_core'] }
	])('at $date: $keys', ({ date, keys }) => {
		expect([...shadowedKeysAt(blocks, date)].sort()).toEqual(keys);
	});
});

describe('isShadowedAt', () => {
	it.each([
		{ name: 'a key the set holds', statements: ['owner = FRA'], keys: ['owner'], shadowed: true },
		{ name: 'only keys it does not hold', statements: ['religion = catholic'], keys: ['owner'], shadowed: false },
		{ name: 'the empty set', statements: ['owner = FRA'], keys: [], shadowed: false },
		{ name: 'add_core against remove_core', statements: ['add_core = FRA'], keys: ['remove_core'], shadowed: true },
		{ name: 'add_core against itself', statements: ['add_core = FRA'], keys: ['add_core'], shadowed: false },
		{ name: 'a privilege against its removal', statements: ['set_estate_privilege = p'], keys: ['remove_estate_privilege'], shadowed: true },
		{ name: 'discovered_by, never', statements: ['discovered_by = x'], keys: ['discovered_by'], shadowed: false },
		{ name: 'a statement without a key', statements: ['= FRA', '1 2 3'], keys: ['owner', ''], shadowed: false },
		{ name: 'a key with blanks and dots', statements: ['  my.key\t= 1'], keys: ['my.key'], shadowed: true },
		{ name: 'any one of several', statements: ['religion = x', 'owner = FRA'], keys: ['owner'], shadowed: true }
	])('$name: $shadowed', ({ statements, keys, shadowed }) => {
		expect(isShadowedAt(statements, new Set(keys))).toBe(shadowed);
	});

	it('judges every paired key by its counterpart and the four others never', () => {
		for (const [key, counterpart] of Object.entries(COUNTERPART_KEYS)) {
			const all = new Set([key, ...(counterpart ? [counterpart] : [])]);
			expect(isShadowedAt([`${key} = x`], all), key).toBe(counterpart !== null);
			expect(isShadowedAt([`${key} = x`], new Set([key])), key).toBe(false);
		}
	});
});

describe('pushHistoryEdit', () => {
	const context = (selectedDate: string | null) => ({
		file: FILE,
		selectedDate,
		startDate: START,
		datedBlocks: [{ date: '1500.1.1', occurrence_index: 0, entries: [{ key: 'owner' }] }]
	});

	it.each([
		{ name: 'without a context', given: null },
		{ name: 'without a selected date', given: context(null) },
		{ name: 'at the start date with nothing shadowed', given: context(START) }
	])('pushes the start edits with no date $name', ({ given }) => {
		const queue = new EditQueue();
		expect(pushHistoryEdit(queue, given, 'Set owner', ownerEdits, ownerStatements)).toBe(true);
		expect(queue.composites).toEqual([{ label: 'Set owner', edits: ownerEdits }]);
	});

	it('pushes the routed edits with the selected date', () => {
		const queue = new EditQueue();
		expect(pushHistoryEdit(queue, context('1500.1.1'), 'Set owner', ownerEdits, ownerStatements)).toBe(true);
		expect(queue.composites).toEqual([{ label: 'Set owner', edits: newBlock('1500.1.1', '1500.1.1 = { owner = FRA controller = FRA }'), date: '1500.1.1' }]);
	});

	it('reads the shown blocks for shadowing: owner set in 1400 routes a change at the start date', () => {
		const queue = new EditQueue();
		const shown = { ...context(START), datedBlocks: [{ date: '1400.1.1', occurrence_index: 0, entries: [{ key: 'owner' }] }] };
		pushHistoryEdit(queue, shown, 'Set owner', ownerEdits, ownerStatements);
		expect(queue.composites[0].edits).toEqual(newBlock(START, `${START} = { owner = FRA controller = FRA }`));
	});

	it.each([
		{ name: 'at the top level', date: START, routed: ownerEdits },
		{ name: 'into a dated block', date: '1500.1.1', routed: newBlock('1500.1.1', '1500.1.1 = { owner = FRA controller = FRA }') }
	])('puts the leading edits first $name', ({ date, routed }) => {
		const queue = new EditQueue();
		const created: TypedEdit = { kind: 'createFile', file: FILE, text: '' };
		pushHistoryEdit(queue, context(date), 'Set owner', ownerEdits, ownerStatements, [created]);
		expect(queue.composites[0].edits).toEqual([created, ...routed]);
	});

	it('pushes nothing and says so when the routed change is empty', () => {
		const queue = new EditQueue();
		expect(pushHistoryEdit(queue, context('1500.1.1'), 'Set owner', ownerEdits, [])).toBe(false);
		expect(queue.canUndo).toBe(false);
	});
});
