// Game dates as the UI carries them ("1444.11.11"): read leniently into numbers, ordered, and shown with the
// project's month names and era. These never fail. `readsAsGameDate` is the core's strict rule, for the few
// places that must know beforehand whether the core will take a date.

/** What a date display needs: month names in calendar order (possibly fewer than 12) and the era after the year. */
export interface GameCalendar {
	months: string[];
	era: string | null;
}

/** Localisation keys of the month names, in calendar order. */
export const MONTH_KEYS = [
	'January',
	'February',
	'March',
	'April',
	'May',
	'June',
	'July',
	'August',
	'September',
	'October',
	'November',
	'December'
] as const;

/** Localisation key of the year template that carries the era. */
export const WORLD_YEAR_KEY = 'WORLD_YEAR';

export const FALLBACK_START_DATE = '1444.11.11';

const LEADING_INTEGER = /^\s*([+-]?\d+)/;

/** Year, month and day; a part that is missing or has no digits reads as 1, out-of-range values are kept. */
export function splitGameDate(text: string | null | undefined): [number, number, number] {
	const parts = (text ?? '').split('.');
	const read = (part: string | undefined): number => {
		const match = part === undefined ? null : LEADING_INTEGER.exec(part);
		// "+ 0" keeps the sign apart from -0 so that a zero never prints as "-0".
		return match ? Number.parseInt(match[1], 10) + 0 : 1;
	};
	return [read(parts[0]), read(parts[1]), read(parts[2])];
}

// One part of a date as the core reads it: the white space it trims around an optional "+" and ASCII digits.
const STRICT_PART =
	/^[\t-\r \u0085\u00a0\u1680\u2000-\u200a\u2028\u2029\u202f\u205f\u3000]*\+?([0-9]+)[\t-\r \u0085\u00a0\u1680\u2000-\u200a\u2028\u2029\u202f\u205f\u3000]*$/;
const LARGEST_PART = 4294967295;

/**
 * Whether the core reads the text as a game date: exactly three "."-separated parts, each, trimmed of white
 * space, an optional "+" and ASCII digits worth at most 4294967295. No calendar check: "1444.13.40" reads.
 */
export function readsAsGameDate(text: string | null | undefined): boolean {
	const parts = (text ?? '').split('.');
	return (
		parts.length === 3 &&
		parts.every((part) => {
			const digits = STRICT_PART.exec(part)?.[1];
			return digits !== undefined && Number(digits) <= LARGEST_PART;
		})
	);
}

// Views judge the same few dates over and over (every participant of every war at each queue change).
const ordinals = new Map<string, number>();

export function gameDateOrdinal(text: string | null | undefined): number {
	const key = text ?? '';
	let ordinal = ordinals.get(key);
	if (ordinal === undefined) {
		const [year, month, day] = splitGameDate(text);
		ordinal = year * 10000 + month * 100 + day;
		if (ordinals.size >= 4096) ordinals.clear();
		ordinals.set(key, ordinal);
	}
	return ordinal;
}

/** -1, 0 or 1; "1444.11.11" and "1444.11.011" are equal. */
export function compareGameDates(a: string | null | undefined, b: string | null | undefined): -1 | 0 | 1 {
	return Math.sign(gameDateOrdinal(a) - gameDateOrdinal(b)) as -1 | 0 | 1;
}

/** The era of a "WORLD_YEAR" text: what follows its first "$YEAR$", trimmed; null when there is none. */
export function eraFromWorldYear(worldYear: string | null | undefined): string | null {
	if (!worldYear) return null;
	const at = worldYear.indexOf('$YEAR$');
	if (at < 0) return null;
	const era = worldYear.slice(at + '$YEAR$'.length).trim();
	return era === '' ? null : era;
}

/** "{day} {month} {year}" with the calendar's month name (else the month number), then the era when there is one. */
export function formatGameDate(date: string | null | undefined, calendar: GameCalendar | null | undefined): string {
	const [year, month, day] = splitGameDate(date);
	const months = calendar?.months ?? [];
	const monthText = month >= 1 && month <= months.length ? months[month - 1] : String(month);
	const era = calendar?.era;
	return `${day} ${monthText} ${year}` + (era != null ? ` ${era}` : '');
}

/**
 * The earliest date among the default records, or among all of them when none is a default. Records whose date
 * the core does not read are dropped, as the core's own view date drops them.
 */
export function defaultStartDate(records: readonly { date?: string | null; isDefault?: boolean }[]): string {
	const dated = records.filter((record) => readsAsGameDate(record.date));
	const defaults = dated.filter((record) => record.isDefault === true);
	const kept = defaults.length > 0 ? defaults : dated;
	let best: string | null = null;
	for (const record of kept) {
		if (best === null || gameDateOrdinal(record.date) < gameDateOrdinal(best)) best = record.date!;
	}
	return best ?? FALLBACK_START_DATE;
}
