// Tests of the game-date helpers: the lenient reading, the core's strict rule, ordering, the era and the
// displayed form.
import { describe, expect, it } from 'vitest';
import {
	compareGameDates,
	defaultStartDate,
	eraFromWorldYear,
	formatGameDate,
	gameDateOrdinal,
	readsAsGameDate,
	splitGameDate,
	type GameCalendar
} from './gameDate';

const ENGLISH = ['January', 'February', 'March', 'April', 'May', 'June', 'July', 'August', 'September', 'October', 'November', 'December'];

describe('splitGameDate', () => {
	it.each<[string | null | undefined, [number, number, number]]>([
		['1444.11.11', [1444, 11, 11]],
		['1444.11', [1444, 11, 1]],
		['1444', [1444, 1, 1]],
		['x.13.40', [1, 13, 40]],
		['', [1, 1, 1]],
		['abc', [1, 1, 1]],
		[null, [1, 1, 1]],
		[undefined, [1, 1, 1]],
		['1444.13.40', [1444, 13, 40]],
		['  1444. 2 .x', [1444, 2, 1]],
		['-5.+3.07', [-5, 3, 7]],
		['1444.11.11.99', [1444, 11, 11]],
		['12abc.4th.1', [12, 4, 1]],
		['-.-.-', [1, 1, 1]],
		['-0.1.1', [0, 1, 1]]
	])('%j reads as %j', (text, parts) => {
		expect(splitGameDate(text)).toEqual(parts);
	});

	it('makes the ordinal from the three parts', () => {
		expect(gameDateOrdinal('1444.11.11')).toBe(14441111);
		expect(gameDateOrdinal('1.13.40')).toBe(10000 + 1300 + 40);
	});
});

// The same cases as the core's own table, so that the two rules cannot drift apart.
describe('readsAsGameDate', () => {
	it.each<[string | null | undefined, boolean]>([
		['1444.11.11', true],
		[' 1444.11.11 ', true],
		[' 1444 . 11 . 11 ', true],
		['57.1.1', true],
		['1444.13.1', true],
		['\t1444\r\n.11.\u00a011\u3000', true],
		['\u20031.2.3\u2029', true],
		['1444.01.01', true],
		['+1444.+11.+11', true],
		['1444.13.40', true],
		['0.0.0', true],
		['4294967295.1.1', true],
		['0000000000004294967295.1.1', true],
		['1444.\v1.1', true],
		['1444.\u00851.1', true],
		['', false],
		[null, false],
		[undefined, false],
		['1444.11', false],
		['1492.10', false],
		['"1444.11.11"', false],
		['1444.11.11.1', false],
		['1444.11.11.', false],
		['.1444.11.11', false],
		['1444..11', false],
		['1444-11-11', false],
		['1444.11.x', false],
		['1444.-1.1', false],
		['1444.-0.1', false],
		['4294967296.1.1', false],
		['99999999999999999999.1.1', false],
		['1444.+.1', false],
		['1444.++1.1', false],
		['1444.1 1.1', false],
		['1444.+ 1.1', false],
		['1444.1\u00a01.1', false],
		['\uff11.1.1', false],
		['1444.\u200b1.1', false],
		['\ufeff1444.1.1', false]
	])('%j reads: %s', (text, reads) => {
		expect(readsAsGameDate(text)).toBe(reads);
	});
});

describe('compareGameDates', () => {
	it.each([
		['1444.11.11', '1444.11.011', 0],
		['1444.11.11', '1444.11.12', -1],
		['1445.1.1', '1444.12.31', 1],
		['1444.2', '1444.2.1', 0],
		['', '1.1.1', 0],
		['garbage', '1444.11.11', -1],
		['1444.9.1', '1444.10.1', -1]
	])('%s against %s is %i', (a, b, sign) => {
		expect(compareGameDates(a, b)).toBe(sign);
	});
});

describe('eraFromWorldYear', () => {
	it.each([
		['$YEAR$ AD', 'AD'],
		['$YEAR$   Anno Domini  ', 'Anno Domini'],
		['Year $YEAR$ AUC', 'AUC'],
		['$YEAR$', null],
		['$YEAR$   ', null],
		['no placeholder', null],
		['', null],
		[null, null],
		['$YEAR$ a $YEAR$ b', 'a $YEAR$ b']
	])('%j gives %j', (text, era) => {
		expect(eraFromWorldYear(text)).toBe(era);
	});
});

describe('formatGameDate', () => {
	const withEra = (era: string | null): GameCalendar => ({ months: ENGLISH, era });
	it.each<[string, GameCalendar | null, string]>([
		['1444.11.11', withEra(null), '11 November 1444'],
		['1444.11.11', { months: [], era: null }, '11 11 1444'],
		['1444.11.11', withEra(eraFromWorldYear('$YEAR$ AD ')), '11 November 1444 AD'],
		['1444.11.11', null, '11 11 1444'],
		['1444.3.1', { months: ['Jan', 'Feb'], era: null }, '1 3 1444'],
		['1444.2.1', { months: ['Jan', ''], era: null }, '1  1444'],
		['1444.13.1', withEra(null), '1 13 1444'],
		['1444.0.5', withEra(null), '5 0 1444'],
		['1444.11.011', withEra(''), '11 November 1444 '],
		['x', withEra(null), '1 January 1']
	])('%s with %j is %j', (date, calendar, shown) => {
		expect(formatGameDate(date, calendar)).toBe(shown);
	});
});

describe('defaultStartDate', () => {
	it.each([
		{ name: 'only the later is the default', records: [{ date: '1444.11.11' }, { date: '1618.5.23', isDefault: true }], date: '1618.5.23' },
		{ name: 'no default: the earliest', records: [{ date: '1618.5.23' }, { date: '1444.11.11', isDefault: false }], date: '1444.11.11' },
		{ name: 'an empty list', records: [], date: '1444.11.11' },
		{ name: 'records without a date are dropped', records: [{ date: null, isDefault: true }, { date: '1700.1.1' }], date: '1700.1.1' },
		{ name: 'a default whose date does not read is dropped', records: [{ date: '1492.10', isDefault: true }, { date: '1700.1.1' }], date: '1700.1.1' },
		{ name: 'an earlier date that does not read is not the start', records: [{ date: '1492.10' }, { date: '1700.1.1' }], date: '1700.1.1' },
		{ name: 'only dates that do not read: the fallback', records: [{ date: '1444.11' }, { date: '' }], date: '1444.11.11' },
		{ name: 'the earliest of several defaults', records: [{ date: '1600.1.1', isDefault: true }, { date: '1500.1.1', isDefault: true }, { date: '1400.1.1' }], date: '1500.1.1' },
		{ name: 'the first on ties', records: [{ date: '1444.11.011' }, { date: '1444.11.11' }], date: '1444.11.011' },
		{ name: 'dates compare by number, not text', records: [{ date: '1444.9.1' }, { date: '1444.10.1' }], date: '1444.9.1' }
	])('$name', ({ records, date }) => {
		expect(defaultStartDate(records)).toBe(date);
	});
});
