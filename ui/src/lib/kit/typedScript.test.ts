// Tests of the typed values that go into script as they stand.
import { describe, expect, it } from 'vitest';
import { numberFieldText, numberTextOf, quotedTextOf, wholeNumberTextOf } from './typedScript';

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

describe('numberFieldText', () => {
	// What a number field is given: it shows nothing for a text it cannot read, such as "+1".
	it.each([
		{ text: '+1', shown: '1' },
		{ text: ' +0.5 ', shown: '0.5' },
		{ text: '-2', shown: '-2' },
		{ text: '1e3', shown: '1000' },
		{ text: 'yes', shown: 'yes' },
		{ text: '', shown: '' }
	])('"$text"', ({ text, shown }) => {
		expect(numberFieldText(text)).toBe(shown);
	});
});

describe('wholeNumberTextOf', () => {
	it.each([
		{ text: ' 12 ', number: '12' },
		{ text: '-3', number: '-3' },
		{ text: '1.5', number: null },
		{ text: '1e3', number: null },
		{ text: '1 2', number: null },
		{ text: '', number: null }
	])('"$text"', ({ text, number }) => {
		expect(wholeNumberTextOf(text)).toBe(number);
	});
});

describe('quotedTextOf', () => {
	it.each([
		{ text: 'Two words', quoted: 'Two words' },
		{ text: ' kept as typed ', quoted: ' kept as typed ' },
		{ text: 'braces { } and # stay inside quotes', quoted: 'braces { } and # stay inside quotes' },
		{ text: '', quoted: '' },
		{ text: 'a "quote"', quoted: null },
		{ text: 'two\nlines', quoted: null },
		{ text: 'carriage\rreturn', quoted: null }
	])('"$text"', ({ text, quoted }) => {
		expect(quotedTextOf(text)).toBe(quoted);
	});
});
