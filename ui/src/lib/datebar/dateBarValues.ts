// What the date bar shows, derived from what it loaded and from the pending edits: calendar names, playable
// range, bookmark order and the texts built from them. Derived rather than copied, so an undo shows at once.
import type { EditQueue } from '$lib/edits/EditQueue';
import { isRangeBoundEdit, type RangeBound } from '$lib/edits/typedEdit';
import { modeRecord } from '$lib/map/modes/modeTable';
import {
	MONTH_KEYS,
	WORLD_YEAR_KEY,
	compareGameDates,
	formatGameDate,
	readsAsGameDate,
	type GameCalendar
} from '$lib/kit/gameDate';

/** One of a bookmark's other scalar entries. */
export interface KeyValueRow {
	key: string;
	value: string;
}

/** One bookmark block of common/bookmarks, as `get_bookmarks` answers it. */
export interface BookmarkInfo {
	file: string;
	nameKey: string;
	name: string;
	descKey: string;
	desc: string;
	date: string;
	isDefault: boolean;
	center: number | null;
	countries: string[];
	extras: KeyValueRow[];
}

/** The playable range: the START_DATE and END_DATE defines. */
export interface DefinesDates {
	startDate: string;
	endDate: string;
}

export type RangePosition = 'before' | 'in' | 'after';

/** What the calendar editor shows while the defines could not be read. */
export const FALLBACK_RANGE: DefinesDates = { startDate: '1444.11.11', endDate: '1821.1.2' };

export const UNDATED_NOTE = 'These files are not date-aware — showing the base state (the selected date is ignored here).';

/** At the start date the base state is what the map should show anyway, so no note is needed. */
export function undatedNoteShown(mapMode: string, atStartDate: boolean): boolean {
	return !atStartDate && modeRecord(mapMode).undatedNote;
}

type PendingEdits = Pick<EditQueue, 'findLast' | 'pendingLocOverride'>;

/** Month m is the newest pending rename of its key, else the loaded name, else its number. */
export function effectiveMonthNames(queue: PendingEdits, loaded: readonly string[]): string[] {
	return MONTH_KEYS.map((key, i) => queue.pendingLocOverride(key) ?? loaded[i] ?? String(i + 1));
}

export function effectiveWorldYear(queue: PendingEdits, loaded: string | null): string | null {
	return queue.pendingLocOverride(WORLD_YEAR_KEY) ?? loaded;
}

function pendingBound(queue: PendingEdits, bound: RangeBound): string | undefined {
	const edit = queue.findLast((e) => isRangeBoundEdit(e) && e.key === bound);
	return edit?.kind === 'setDefine' ? edit.value : undefined;
}

/** Each bound is its newest pending setDefine, else the value read from the defines. */
export function effectiveRange(queue: PendingEdits, read: DefinesDates): DefinesDates {
	return {
		startDate: pendingBound(queue, 'START_DATE') ?? read.startDate,
		endDate: pendingBound(queue, 'END_DATE') ?? read.endDate
	};
}

/** An unknown range holds every date. */
export function rangePosition(date: string, range: DefinesDates | null): RangePosition {
	if (range === null) return 'in';
	if (compareGameDates(date, range.startDate) < 0) return 'before';
	if (compareGameDates(date, range.endDate) > 0) return 'after';
	return 'in';
}

/** A bookmark whose date the core does not read is listed, but the map cannot be shown at it. */
export function bookmarkUsable(bookmark: Pick<BookmarkInfo, 'date'>): boolean {
	return readsAsGameDate(bookmark.date);
}

/** By date, ties by name in the page's locale order; bookmarks whose date does not read come last, as the core lists them. */
export function sortBookmarks(bookmarks: readonly BookmarkInfo[]): BookmarkInfo[] {
	return [...bookmarks].sort(
		(a, b) =>
			Number(bookmarkUsable(b)) - Number(bookmarkUsable(a)) ||
			compareGameDates(a.date, b.date) ||
			(a.name ?? '').localeCompare(b.name ?? '')
	);
}

export const UNUSABLE_BOOKMARK_NOTE = 'The game does not read this date.';

/** Shown when the date stored for the project does not read: the map is shown at the start date instead. */
export function storedDateFallbackText(stored: string, startLabel: string): string {
	return `The stored date “${stored}” is not a date the game reads; showing the start date, ${startLabel}.`;
}

export function bookmarkDisplayName(bookmark: Pick<BookmarkInfo, 'name' | 'nameKey'>): string {
	return bookmark.name || bookmark.nameKey || '(unnamed)';
}

/** Null when no bookmark lies outside the range. */
export function rangeWarningText(outside: number, range: DefinesDates | null): string | null {
	if (outside === 0 || range === null) return null;
	const noun = outside === 1 ? 'bookmark' : 'bookmarks';
	return `${outside} ${noun} fall outside the playable range (${range.startDate} – ${range.endDate}) and won't load in game.`;
}

export function rangeHintText(range: DefinesDates): string {
	return `Outside the playable range (${range.startDate} – ${range.endDate}); the bounds will be extended so this date is playable.`;
}

export function dateLabel(selected: string | null, calendar: GameCalendar): string {
	return selected === null ? '…' : formatGameDate(selected, calendar);
}
