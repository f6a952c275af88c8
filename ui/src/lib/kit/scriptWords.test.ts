// Tests of what a typed field may put into script as a word or a number.
import { describe, expect, it } from 'vitest';
import { numberTextOf, wordOf } from './scriptWords';

describe('wordOf and numberTextOf', () => {
	it.each([
		{ text: ' rk_test.1 ', word: 'rk_test.1', number: null },
		{ text: '12', word: '12', number: '12' },
		{ text: '-0.5', word: '-0.5', number: '-0.5' },
		{ text: '.5', word: '.5', number: '.5' },
		{ text: '1e3', word: '1e3', number: '1e3' },
		{ text: '1e999', word: '1e999', number: null },
		{ text: '12 months', word: null, number: null },
		{ text: 'a}', word: null, number: null },
		{ text: 'a#b', word: null, number: null },
		{ text: '"x"', word: null, number: null },
		{ text: 'a=b', word: null, number: null },
		{ text: '', word: null, number: null }
	])('"$text"', ({ text, word, number }) => {
		expect([wordOf(text), numberTextOf(text)]).toEqual([word, number]);
	});
});
