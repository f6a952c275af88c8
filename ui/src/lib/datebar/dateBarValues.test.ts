// Tests of what the date bar derives: names and range from pending edits, the range test, order and texts.
import { describe, expect, it } from 'vitest';
import { EditQueue } from '$lib/edits/EditQueue';
import type { TypedEdit } from '$lib/edits/typedEdit';
import {
	bookmarkDisplayName,
	effectiveMonthNames,
	effectiveRange,
	effectiveWorldYear,
	rangePosition,
	rangeWarningText,
	sortBookmarks,
	undatedNoteShown,
	type BookmarkInfo,
	type DefinesDates
} from './dateBarValues';

const READ: DefinesDates = { startDate: '1444.11.11', endDate: '1821.1.2' };
const LOADED_MONTHS = ['Jan', 'Feb', 'Mar', 'Apr', 'May', 'Jun', 'Jul', 'Aug', 'Sep', 'Oct', 'Nov', 'Dec'];

function bookmark(name: string, date: string, nameKey = `KEY_${name}`): BookmarkInfo {
	return {
		file: 'common/bookmarks/a.txt',
		nameKey,
		name,
		descKey: '',
		desc: '',
		date,
		isDefault: false,
		center: null,
		countries: [],
		extras: []
	};
}

function queueOf(...steps: TypedEdit[][]): EditQueue {
	const queue = new EditQueue();
	steps.forEach((edits, i) => queue.push({ label: `step ${i}`, edits }));
	return queue;
}

describe('effective calendar names', () => {
	it('a pending month name wins over the loaded one, and an undo restores it', () => {
		const queue = queueOf([{ kind: 'locOverride', key: 'March', value: 'Martius' }]);
		expect(effectiveMonthNames(queue, LOADED_MONTHS)[2]).toBe('Martius');
		queue.undo();
		expect(effectiveMonthNames(queue, LOADED_MONTHS)[2]).toBe('Mar');
	});

	it.each([
		{ loaded: [], expected: ['1', '2', '3', '4', '5', '6', '7', '8', '9', '10', '11', '12'] },
		{ loaded: ['Jan', 'Feb'], expected: ['Jan', 'Feb', '3', '4', '5', '6', '7', '8', '9', '10', '11', '12'] }
	])('a month without a loaded name is its number ($loaded.length loaded)', ({ loaded, expected }) => {
		expect(effectiveMonthNames(new EditQueue(), loaded)).toEqual(expected);
	});

	it.each([
		{ pending: [], loaded: null, expected: null },
		{ pending: [], loaded: '$YEAR$ AD', expected: '$YEAR$ AD' },
		{ pending: ['$YEAR$ AUC', '$YEAR$ BR'], loaded: '$YEAR$ AD', expected: '$YEAR$ BR' },
		{ pending: [''], loaded: '$YEAR$ AD', expected: '' }
	])('the world year from pending $pending over $loaded is $expected', ({ pending, loaded, expected }) => {
		const queue = queueOf(...pending.map((value): TypedEdit[] => [{ kind: 'locOverride', key: 'WORLD_YEAR', value }]));
		expect(effectiveWorldYear(queue, loaded)).toBe(expected);
	});
});

describe('effective range', () => {
	it.each<{ name: string; pending: TypedEdit[]; expected: DefinesDates }>([
		{ name: 'nothing pending is the read range', pending: [], expected: READ },
		{
			name: 'a pending start without namespace',
			pending: [{ kind: 'setDefine', key: 'START_DATE', value: '1400.1.1' }],
			expected: { startDate: '1400.1.1', endDate: '1821.1.2' }
		},
		{
			name: 'a pending end in NGame',
			pending: [{ kind: 'setDefine', key: 'END_DATE', value: '1900.1.1', namespace: 'NGame' }],
			expected: { startDate: '1444.11.11', endDate: '1900.1.1' }
		},
		{
			name: 'a null namespace counts as NGame',
			pending: [{ kind: 'setDefine', key: 'START_DATE', value: '1300.1.1', namespace: null }],
			expected: { startDate: '1300.1.1', endDate: '1821.1.2' }
		},
		{
			name: 'another namespace is another define',
			pending: [{ kind: 'setDefine', key: 'START_DATE', value: '1400.1.1', namespace: 'NMilitary' }],
			expected: READ
		},
		{
			name: 'the newest of several wins',
			pending: [
				{ kind: 'setDefine', key: 'START_DATE', value: '1400.1.1' },
				{ kind: 'setDefine', key: 'START_DATE', value: '1350.1.1' },
				{ kind: 'setDefine', key: 'START_DATE', value: '1380.1.1', namespace: 'NOther' }
			],
			expected: { startDate: '1350.1.1', endDate: '1821.1.2' }
		}
	])('$name', ({ pending, expected }) => {
		expect(effectiveRange(queueOf(...pending.map((edit) => [edit])), READ)).toEqual(expected);
	});

	it('an undo brings back the earlier bound', () => {
		const queue = queueOf(
			[{ kind: 'setDefine', key: 'START_DATE', value: '1400.1.1' }],
			[{ kind: 'setDefine', key: 'START_DATE', value: '1350.1.1' }]
		);
		queue.undo();
		expect(effectiveRange(queue, READ).startDate).toBe('1400.1.1');
		queue.undo();
		expect(effectiveRange(queue, READ).startDate).toBe('1444.11.11');
	});
});

describe('rangePosition', () => {
	it.each([
		{ date: '1444.11.10', range: READ, expected: 'before' },
		{ date: '1444.11.11', range: READ, expected: 'in' },
		{ date: '1600.1.1', range: READ, expected: 'in' },
		{ date: '1821.1.2', range: READ, expected: 'in' },
		{ date: '1821.1.3', range: READ, expected: 'after' },
		{ date: '1.1.1', range: null, expected: 'in' },
		{ date: '9999.1.1', range: null, expected: 'in' }
	])('$date in $range is $expected', ({ date, range, expected }) => {
		expect(rangePosition(date, range)).toBe(expected);
	});
});

describe('sortBookmarks', () => {
	it('orders by date, ties by name', () => {
		const sorted = sortBookmarks([
			bookmark('Zeta', '1444.11.11'),
			bookmark('Late', '1600.1.1'),
			bookmark('Alpha', '1444.11.11'),
			bookmark('Early', '1400.1.1'),
			bookmark('Beta', '1444.11.011')
		]);
		expect(sorted.map((b) => b.name)).toEqual(['Early', 'Alpha', 'Beta', 'Zeta', 'Late']);
	});
});

describe('texts', () => {
	it.each([
		{ outside: 0, range: READ, expected: null },
		{ outside: 1, range: null, expected: null },
		{
			outside: 1,
			range: READ,
			expected: "1 bookmark fall outside the playable range (1444.11.11 – 1821.1.2) and won't load in game."
		},
		{
			outside: 3,
			range: READ,
			expected: "3 bookmarks fall outside the playable range (1444.11.11 – 1821.1.2) and won't load in game."
		}
	])('the warning for $outside outside', ({ outside, range, expected }) => {
		expect(rangeWarningText(outside, range)).toBe(expected);
	});

	it.each([
		{ name: 'Rise', nameKey: 'K', expected: 'Rise' },
		{ name: '', nameKey: 'K', expected: 'K' },
		{ name: '', nameKey: '', expected: '(unnamed)' }
	])('a bookmark named "$name" with key "$nameKey" reads $expected', ({ name, nameKey, expected }) => {
		expect(bookmarkDisplayName({ name, nameKey })).toBe(expected);
	});
});

describe('undatedNoteShown', () => {
	it.each([
		{ mode: 'areas', atStart: false, shown: true },
		{ mode: 'trade_nodes', atStart: false, shown: true },
		{ mode: 'winter', atStart: false, shown: true },
		{ mode: 'areas', atStart: true, shown: false },
		{ mode: 'political', atStart: false, shown: false }
	])('$mode with atStart $atStart shows the note: $shown', ({ mode, atStart, shown }) => {
		expect(undatedNoteShown(mode, atStart)).toBe(shown);
	});
});
