import { describe, expect, it } from 'vitest';
import { formatMonsoonDate, monsoonWarnings, parseMonsoonDate } from './monsoonRanges';

describe('parseMonsoonDate', () => {
	it.each([
		['00.06.01', 6, 1],
		['1444.11.30', 11, 30],
		['6.15', 6, 15],
		['.06..01', 6, 1],
		['00.x.05', 0, 5],
		['7', 0, 0],
		['', 0, 0]
	])('%j is month %i day %i', (text, month, day) => {
		expect(parseMonsoonDate(text)).toEqual({ month, day });
	});
});

describe('formatMonsoonDate', () => {
	it.each([
		[6, 1, '00.06.01'],
		[12, 31, '00.12.31'],
		[3.7, 9.2, '00.03.09'],
		[-4, 0, '00.00.00']
	])('month %d day %d is %s', (month, day, text) => {
		expect(formatMonsoonDate({ month, day })).toBe(text);
	});
});

describe('monsoonWarnings', () => {
	const range = (start: string, end: string) => ({ start, end });
	it.each([
		['one season', [range('00.06.01', '00.09.30')], []],
		['a wrapping range', [range('00.11.01', '00.02.28')], ['Range 1: end date is before its start.']],
		['two that overlap', [range('00.06.01', '00.09.30'), range('00.09.01', '00.10.15')], ['Ranges 1 and 2 overlap.']],
		['ranges that share one day', [range('00.01.01', '00.02.01'), range('00.02.01', '00.03.01')], ['Ranges 1 and 2 overlap.']],
		['a wrapped season in two ranges', [range('00.11.01', '00.12.31'), range('00.01.01', '00.02.28')], []],
		[
			'a reversed range over a later one',
			[range('00.05.01', '00.06.01'), range('00.12.01', '00.05.15')],
			['Range 2: end date is before its start.', 'Ranges 1 and 2 overlap.']
		]
	])('%s', (_, ranges, warnings) => {
		expect(monsoonWarnings(ranges)).toEqual(warnings);
	});
});
