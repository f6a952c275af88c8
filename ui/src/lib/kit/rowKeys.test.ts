// Tests of the keys of a list whose keys come from game data.
import { describe, expect, it } from 'vitest';
import { keyedRows } from './rowKeys';

describe('keyedRows', () => {
	it.each([
		{ name: 'unique keys stay as they are', keys: ['SWE', 'DAN', 'NOR'], shown: ['SWE', 'DAN', 'NOR'] },
		{ name: 'a key met again gets its occurrence', keys: ['SWE', 'DAN', 'SWE', 'SWE'], shown: ['SWE', 'DAN', 'SWE\u00002', 'SWE\u00003'] },
		{ name: 'no rows, no keys', keys: [], shown: [] }
	])('$name', ({ keys, shown }) => {
		const rows = keys.map((tag, at) => ({ tag, at }));
		const keyed = keyedRows(rows, (row) => row.tag);
		expect(keyed.map((entry) => entry.key)).toEqual(shown);
		expect(keyed.map((entry) => entry.row)).toEqual(rows);
		expect(new Set(keyed.map((entry) => entry.key)).size).toBe(rows.length);
	});
});
