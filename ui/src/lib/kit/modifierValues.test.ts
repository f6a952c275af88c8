// Tests of how percent modifiers are shown and stored.
import { describe, expect, it } from 'vitest';
import { initialModifierValue, modifierBlockText, modifierRowsOfText, percentShown, percentStored } from './modifierValues';

describe('percent values', () => {
	it.each([
		['0.15', '15'],
		['0.1234', '12.3'],
		['-0.05', '-5'],
		['1', '100'],
		['abc', 'abc'],
		['', '']
	])('the stored value %j is shown as %j', (stored, shown) => {
		expect(percentShown(stored)).toBe(shown);
	});

	it.each([
		['12.34', '0.123'],
		['15', '0.15'],
		['-7.5', '-0.075'],
		['abc', '0'],
		['', '0']
	])('the entry %j is stored as %j', (entry, stored) => {
		expect(percentStored(entry)).toBe(stored);
	});

	it.each([
		[{ key: 'k', label: 'K', kind: 'boolean' }, 'yes'],
		[{ key: 'k', label: 'K', kind: 'percent' }, '0'],
		[undefined, '0']
	])('a new row of %o starts at %j', (known, value) => {
		expect(initialModifierValue(known)).toBe(value);
	});
});

describe('rows text', () => {
	it.each([
		{ text: 'a = 1 b = -0.5', rows: [{ key: 'a', value: '1' }, { key: 'b', value: '-0.5' }] },
		{ text: 'a=1\n\tb =yes', rows: [{ key: 'a', value: '1' }, { key: 'b', value: 'yes' }] },
		{ text: 'a = 1 nested = { c = 2 } bare b = 3', rows: [{ key: 'a', value: '1' }, { key: 'c', value: '2' }, { key: 'b', value: '3' }] },
		{ text: '', rows: [] }
	])('"$text" reads as its pairs', ({ text, rows }) => {
		expect(modifierRowsOfText(text)).toEqual(rows);
	});

	it('writes rows that read back as themselves', () => {
		const rows = [
			{ key: 'land_morale', value: '0.05' },
			{ key: 'discipline', value: '-1' }
		];
		expect(modifierBlockText(rows)).toBe('land_morale = 0.05 discipline = -1');
		expect(modifierRowsOfText(modifierBlockText(rows))).toEqual(rows);
	});
});
