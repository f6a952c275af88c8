// Tests of the timeline's rules: block order, what confirming an edit form emits, and the edits of each intent.
import { describe, expect, it } from 'vitest';
import {
	entryEditOutcome,
	sortTimelineBlocks,
	timelineIntentEdits,
	type TimelineBlock,
	type TimelineIntent
} from './timelineIntentEdits';
import type { TypedEdit } from '$lib/edits/typedEdit';

const block = (date: string, occurrenceIndex = 0, entries: TimelineBlock['entries'] = []): TimelineBlock => ({
	date,
	occurrenceIndex,
	postStart: false,
	entries
});

describe('sortTimelineBlocks', () => {
	it.each([
		{ name: 'by year, month and day as numbers', dates: ['1500.1.1', '1444.11.11', '1444.9.30'], order: ['1444.9.30', '1444.11.11', '1500.1.1'] },
		{ name: 'equal dates written differently keep their input order', dates: ['1444.11.011', '1444.11.11'], order: ['1444.11.011', '1444.11.11'] },
		{ name: 'the same equal dates in the other input order', dates: ['1444.11.11', '1444.11.011'], order: ['1444.11.11', '1444.11.011'] }
	])('$name', ({ dates, order }) => {
		expect(sortTimelineBlocks(dates.map((d) => block(d))).map((b) => b.date)).toEqual(order);
	});

	it('orders blocks of one date by occurrence and does not change its input', () => {
		const input = [block('1500.1.1', 1), block('1444.1.1'), block('1500.1.1', 0)];
		const sorted = sortTimelineBlocks(input);
		expect(sorted.map((b) => `${b.date}#${b.occurrenceIndex}`)).toEqual(['1444.1.1#0', '1500.1.1#0', '1500.1.1#1']);
		expect(input.map((b) => b.occurrenceIndex)).toEqual([1, 0, 0]);
	});
});

describe('entryEditOutcome', () => {
	const religion = block('1500.1.1', 1, [
		{ key: 'owner', value: 'SWE', isBlock: false },
		{ key: 'religion', value: 'catholic', isBlock: false },
		{ key: 'add_building', value: '{ type = marketplace }', isBlock: true }
	]);

	it.each([
		{ name: 'no change emits nothing', index: 1, key: 'religion', value: 'catholic', outcome: { stay: false, intent: null } },
		{ name: 'blanks around unchanged texts are no change', index: 1, key: '  religion ', value: ' catholic  ', outcome: { stay: false, intent: null } },
		{ name: 'an empty key keeps the form open', index: 1, key: '   ', value: 'x', outcome: { stay: true } },
		{
			name: 'a changed value emits editValue',
			index: 1,
			key: 'religion',
			value: ' protestant ',
			outcome: {
				stay: false,
				intent: { kind: 'editValue', date: '1500.1.1', occurrenceIndex: 1, entryIndex: 1, key: 'religion', oldValue: 'catholic', value: 'protestant' }
			}
		},
		{
			name: 'a changed key emits editEntry',
			index: 1,
			key: 'culture',
			value: 'catholic',
			outcome: {
				stay: false,
				intent: {
					kind: 'editEntry',
					date: '1500.1.1',
					occurrenceIndex: 1,
					entryIndex: 1,
					oldKey: 'religion',
					oldValue: 'catholic',
					key: 'culture',
					value: 'catholic'
				}
			}
		},
		{
			name: 'a block entry with a new key carries its text, trimmed, as the new value',
			index: 2,
			key: 'remove_building',
			value: ' { type = marketplace } ',
			outcome: {
				stay: false,
				intent: {
					kind: 'editEntry',
					date: '1500.1.1',
					occurrenceIndex: 1,
					entryIndex: 2,
					oldKey: 'add_building',
					oldValue: '{ type = marketplace }',
					key: 'remove_building',
					value: '{ type = marketplace }'
				}
			}
		}
	])('$name', ({ index, key, value, outcome }) => {
		expect(entryEditOutcome(religion, index, key, value)).toEqual(outcome);
	});
});

describe('timelineIntentEdits', () => {
	const F = 'history/provinces/1 - Stockholm.txt';
	it.each<[TimelineIntent, TypedEdit[]]>([
		[
			{ kind: 'addEntry', date: '1500.1.1', key: 'religion', value: 'protestant' },
			[{ kind: 'insertStatement', file: F, blockPath: [], statement: '1500.1.1 = { religion = protestant }' }]
		],
		[
			{ kind: 'editValue', date: '1500.1.1', occurrenceIndex: 1, entryIndex: 0, key: 'religion', oldValue: 'catholic', value: 'protestant' },
			[{ kind: 'setScalar', file: F, path: ['1500.1.1#1', 'religion'], value: 'protestant', quoted: false }]
		],
		[
			{ kind: 'editEntry', date: '1444.11.11', occurrenceIndex: 0, entryIndex: 2, oldKey: 'religion', oldValue: 'catholic', key: 'culture', value: 'swedish' },
			[
				{ kind: 'removeStatement', file: F, blockPath: ['1444.11.11#0'], key: 'religion', value: 'catholic' },
				{ kind: 'insertStatement', file: F, blockPath: ['1444.11.11#0'], statement: 'culture = swedish' }
			]
		],
		[
			{ kind: 'deleteEntry', date: '1444.11.011', occurrenceIndex: 2, entryIndex: 0, key: 'owner', value: 'SWE' },
			[{ kind: 'removeStatement', file: F, blockPath: ['1444.11.011#2'], key: 'owner', value: 'SWE' }]
		]
	])('%o', (intent, edits) => {
		expect(timelineIntentEdits(F, intent)).toEqual(edits);
	});
});
