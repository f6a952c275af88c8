// Tests of how percent modifiers are shown and stored.
import { describe, expect, it } from 'vitest';
import { initialModifierValue, percentShown, percentStored } from './modifierValues';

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
