// Tests of the chip list and name list rules.
import { describe, expect, it } from 'vitest';
import { addChip, nameCountText, nameLines } from './committingLists';

describe('addChip', () => {
	it.each([
		{ name: 'upper-cases when asked', chips: [], text: 'swe', upper: true, result: ['SWE'] },
		{ name: 'refuses a second SWE', chips: ['SWE'], text: 'swe', upper: true, result: null },
		{ name: 'keeps the case otherwise', chips: ['SWE'], text: ' swe ', upper: false, result: ['SWE', 'swe'] },
		{ name: 'refuses a blank text', chips: ['A'], text: '   ', upper: true, result: null }
	])('$name', ({ chips, text, upper, result }) => {
		expect(addChip(chips, text, upper)).toEqual(result);
	});
});

describe('nameLines', () => {
	it.each([
		['Karl\nGustav', ['Karl', 'Gustav']],
		['  Karl  \r\n\r\n Erik\n', ['Karl', 'Erik']],
		['', []],
		['\n \n', []]
	])('%j gives %j', (text, names) => {
		expect(nameLines(text)).toEqual(names);
	});

	it.each([
		[0, '0 names'],
		[1, '1 name'],
		[2, '2 names']
	])('a count of %i reads %j', (count, text) => {
		expect(nameCountText(count)).toBe(text);
	});
});
