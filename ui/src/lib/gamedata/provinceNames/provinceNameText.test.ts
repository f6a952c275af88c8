// Tests of the province-name lines the editor writes: statements with and without a capital, the whole file in
// id order, and which typed texts cannot be written.
import { describe, expect, it } from 'vitest';
import { nameStatement, namePair, provinceNamesFileText, quoteRefusal, QUOTE_MESSAGE } from './provinceNameText';

describe('one name as a statement', () => {
	it.each([
		[{ id: 12, name: 'Nya Borg', capital: 'Slottet' }, '12 = { "Nya Borg" "Slottet" }'],
		[{ id: 12, name: 'Nya Borg', capital: null }, '12 = "Nya Borg"'],
		[{ id: 7, name: 'Åbo', capital: '' }, '7 = "Åbo"']
	])('%j is written %s', (entry, text) => {
		expect(nameStatement(entry)).toBe(text);
	});

	it('puts the pair inside a block as two quoted words', () => {
		expect(namePair('Calmar', 'Calmar slott')).toBe('"Calmar" "Calmar slott"');
	});
});

describe('the whole file', () => {
	it.each([
		[[], ''],
		[[{ id: 5, name: 'E', capital: null }], '5 = "E"\n'],
		[
			[
				{ id: 30, name: 'C', capital: 'K' },
				{ id: 4, name: 'A', capital: null },
				{ id: 12, name: 'B', capital: null }
			],
			'4 = "A"\n12 = "B"\n30 = { "C" "K" }\n'
		]
	])('%j gives %j', (entries, text) => {
		expect(provinceNamesFileText(entries)).toBe(text);
	});
});

describe('texts that cannot be written', () => {
	it.each([
		[['Nya Borg', ''], null],
		[['Say "hi"', ''], QUOTE_MESSAGE],
		[['Borg', 'Slott"et'], QUOTE_MESSAGE],
		[["O'Hara", '#1 = {x}'], null]
	])('%j is refused with %s', (texts, message) => {
		expect(quoteRefusal(...texts)).toBe(message);
	});
});
