// A region's monsoon seasons as month and day: reading and writing their date texts, and what is wrong with them.

export interface MonsoonRange {
	start: string;
	end: string;
}

export interface MonthDay {
	month: number;
	day: number;
}

function partNumber(part: string): number {
	const value = Number(part);
	return Number.isFinite(value) ? value : 0;
}

/** "00.06.01" or "6.1": month and day; a text of another shape gives 0 and 0, a part that is no number 0. */
export function parseMonsoonDate(text: string): MonthDay {
	const parts = text.split('.').filter((part) => part !== '');
	if (parts.length >= 3) return { month: partNumber(parts[1]), day: partNumber(parts[2]) };
	if (parts.length === 2) return { month: partNumber(parts[0]), day: partNumber(parts[1]) };
	return { month: 0, day: 0 };
}

function twoDigits(value: number): string {
	return String(Math.max(0, Math.floor(value))).padStart(2, '0');
}

/** The date text the game reads: 00.MM.DD. */
export function formatMonsoonDate({ month, day }: MonthDay): string {
	return `00.${twoDigits(month)}.${twoDigits(day)}`;
}

function dayValue(text: string): number {
	const { month, day } = parseMonsoonDate(text);
	return month * 100 + day;
}

/** The warnings of the ranges, numbered from 1: ranges that end before they start, then pairs that overlap. */
export function monsoonWarnings(ranges: readonly MonsoonRange[]): string[] {
	const spans = ranges.map((range) => [dayValue(range.start), dayValue(range.end)] as const);
	const warnings: string[] = [];
	spans.forEach(([start, end], i) => {
		if (end < start) warnings.push(`Range ${i + 1}: end date is before its start.`);
	});
	const bounds = spans.map(([a, b]) => [Math.min(a, b), Math.max(a, b)] as const);
	for (let i = 0; i < bounds.length; i++) {
		for (let j = i + 1; j < bounds.length; j++) {
			if (bounds[i][0] <= bounds[j][1] && bounds[j][0] <= bounds[i][1]) warnings.push(`Ranges ${i + 1} and ${j + 1} overlap.`);
		}
	}
	return warnings;
}
