// Tests of the typed numbers that go into script as they stand.
import { describe, expect, it } from 'vitest';
import { numberTextOf } from './typedScript';

describe('numberTextOf', () => {
	it.each([
		{ text: ' 12 ', number: '12' },
		{ text: '-0.5', number: '-0.5' },
		{ text: '.5', number: '.5' },
		{ text: '1e3', number: '1e3' },
		{ text: '1e999', number: null },
		{ text: '12 months', number: null },
		{ text: '0x10', number: null },
		{ text: '{ 1 }', number: null },
		{ text: '', number: null }
	])('"$text"', ({ text, number }) => {
		expect(numberTextOf(text)).toBe(number);
	});
});
