// The date picker's normalising of "year.month.day" texts: fields clamped to a real calendar date, then to
// the picker's bounds.
import { splitGameDate } from './gameDate';

export const MONTH_SHORT_NAMES = ['Jan', 'Feb', 'Mar', 'Apr', 'May', 'Jun', 'Jul', 'Aug', 'Sep', 'Oct', 'Nov', 'Dec'];

export type DateField = 'year' | 'month' | 'day';

export function isLeapYear(year: number): boolean {
	return (year % 4 === 0 && year % 100 !== 0) || year % 400 === 0;
}

export function daysInMonth(year: number, month: number): number {
	if (month === 2) return isLeapYear(year) ? 29 : 28;
	return [4, 6, 9, 11].includes(month) ? 30 : 31;
}

const clamp = (value: number, low: number, high: number) => Math.min(Math.max(value, low), high);

/** The picker's new value after `field` was given `text`: a real date within `min` .. `max`, without leading zeros. */
export function normalisePickedDate(
	current: string,
	field: DateField,
	text: string,
	min?: string | null,
	max?: string | null
): string {
	let [year, month, day] = splitGameDate(current);
	const entered = Number.parseFloat(text.trim());
	const number = Number.isFinite(entered) ? Math.trunc(entered) : 1;
	if (field === 'year') year = number;
	else if (field === 'month') month = number;
	else day = number;
	year = clamp(year, 1, 9999);
	month = clamp(month, 1, 12);
	day = clamp(day, 1, daysInMonth(year, month));
	let result: [number, number, number] = [year, month, day];
	const ordinal = ([y, m, d]: [number, number, number]) => y * 10000 + m * 100 + d;
	if (min) {
		const bound = splitGameDate(min);
		if (ordinal(result) < ordinal(bound)) result = bound;
	}
	if (max) {
		const bound = splitGameDate(max);
		if (ordinal(result) > ordinal(bound)) result = bound;
	}
	return result.join('.');
}
