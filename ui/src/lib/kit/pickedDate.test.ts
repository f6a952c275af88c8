// Tests of the date picker's normalising of a changed field.
import { describe, expect, it } from 'vitest';
import { readsAsGameDate } from './gameDate';
import { normalisePickedDate, type DateField } from './pickedDate';

describe('normalisePickedDate', () => {
	it.each<{ name: string; current: string; field: DateField; text: string; min?: string; max?: string; result: string }>([
		{ name: 'a leap year by the rule keeps 29 February', current: '1444.2.1', field: 'day', text: '29', result: '1444.2.29' },
		{ name: 'changing the year of 29 February to a common year gives the 28th', current: '1444.2.29', field: 'year', text: '1445', result: '1445.2.28' },
		{ name: 'a day of 31 in April becomes 30', current: '1444.4.1', field: 'day', text: '31', result: '1444.4.30' },
		{ name: 'changing the month to April clamps the day', current: '1444.3.31', field: 'month', text: '4', result: '1444.4.30' },
		{ name: 'a century is not a leap year', current: '1700.2.29', field: 'month', text: '2', result: '1700.2.28' },
		{ name: 'every 400th year is', current: '1600.2.1', field: 'day', text: '29', result: '1600.2.29' },
		{ name: 'a date below min becomes min', current: '1444.11.11', field: 'year', text: '1400', min: '1444.11.11', result: '1444.11.11' },
		{ name: 'a date above max becomes max', current: '1444.11.11', field: 'year', text: '1900', max: '1821.1.2', result: '1821.1.2' },
		{ name: 'bounds are read, not clamped, and written without leading zeros', current: '1.1.1', field: 'year', text: '1', min: '0100.02.030', result: '100.2.30' },
		{ name: 'a fraction of the year is dropped', current: '1444.1.1', field: 'year', text: '1500.7', result: '1500.1.1' },
		{ name: 'an unreadable year gives 1', current: '1444.1.1', field: 'year', text: 'abc', result: '1.1.1' },
		{ name: 'the year is clamped to 1..9999', current: '1444.1.1', field: 'year', text: '12000', result: '9999.1.1' },
		{ name: 'a year of 0 becomes 1', current: '1444.1.1', field: 'year', text: '0', result: '1.1.1' },
		{ name: 'the month is clamped to 1..12', current: '1444.1.1', field: 'month', text: '13', result: '1444.12.1' },
		{ name: 'a day of 0 becomes 1', current: '1444.1.15', field: 'day', text: '0', result: '1444.1.1' },
		{ name: 'an unreadable current value starts from 1.1.1', current: 'soon', field: 'day', text: '5', result: '1.1.5' },
		{ name: 'leading zeros are not written', current: '1444.01.01', field: 'day', text: '02', result: '1444.1.2' },
		{ name: 'the timeline bounds admit 9999.1.1 and no later', current: '9999.1.1', field: 'day', text: '2', min: '1.1.1', max: '9999.1.1', result: '9999.1.1' }
	])('$name', ({ current, field, text, min, max, result }) => {
		expect(normalisePickedDate(current, field, text, min, max)).toBe(result);
	});

	// The new start date form stores what the picker gives and the core then reads it: it must always read,
	// whatever the value held before and whatever was typed.
	it.each<[string, DateField, string]>([
		['1492.10', 'day', '5'],
		['', 'month', '13'],
		['-5.-1.-1', 'day', '-3'],
		['1444.11.11', 'year', '1e30'],
		['1444.11.11', 'year', '-1444'],
		['1444.11.11', 'day', ''],
		['4294967296.1.1', 'month', 'x']
	])('from %j with %s set to %j the result reads as a game date', (current, field, text) => {
		expect(readsAsGameDate(normalisePickedDate(current, field, text))).toBe(true);
	});
});
