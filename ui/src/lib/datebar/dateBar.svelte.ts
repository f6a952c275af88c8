// The date bar's state: the selected date the map and every view show, and the start-date menu that changes it.
// What the pending edits can change (calendar names, playable range, added start dates) is derived from the
// queue on each read, never copied, so an undo takes back what the bar shows.
import type { EditComposite, EditQueue } from '$lib/edits/EditQueue';
import { isRangeBoundEdit, type TypedEdit } from '$lib/edits/typedEdit';
import type { Invoke } from '$lib/host';
import {
	FALLBACK_START_DATE,
	MONTH_KEYS,
	WORLD_YEAR_KEY,
	compareGameDates,
	defaultStartDate,
	eraFromWorldYear,
	formatGameDate,
	readsAsGameDate,
	type GameCalendar
} from '$lib/kit/gameDate';
import {
	FALLBACK_RANGE,
	bookmarkUsable,
	dateLabel,
	effectiveMonthNames,
	effectiveRange,
	effectiveWorldYear,
	rangePosition,
	rangeWarningText,
	sortBookmarks,
	storedDateFallbackText,
	type BookmarkInfo,
	type DefinesDates
} from './dateBarValues';
import { readStoredDate } from '$lib/session/projectOpening';
import { addStartDateComposite, extendRangeComposite, type BookmarkScaffold } from './startDateComposites';

/** What the date bar needs of the editor around it; tests pass their own. */
export interface DateBarHost {
	invoke: Invoke;
	installPath: string;
	/** Read at each call: a base-game session gets its folder after its first save. */
	modPath: () => string | null;
	queue: EditQueue;
	/** The composites saved this session, oldest first. */
	saved: () => EditComposite[];
	/** The map canvas renders the current mode at the date. */
	renderAt: (date: string) => Promise<void>;
	/** The map canvas forgets its cached province states. */
	forgetProvinceStates: () => void;
}

/** The answer of `get_calendar_loc`. */
export interface CalendarLoc {
	months: string[];
	worldYear: string | null;
}

/** A start date added here, listed while the step that adds it is pending or saved. */
interface AddedStartDate {
	bookmark: BookmarkInfo;
	composite: EditComposite;
}

const CALENDAR_KEYS: ReadonlySet<string> = new Set([...MONTH_KEYS, WORLD_YEAR_KEY]);

function sameCalendar(a: GameCalendar, b: GameCalendar): boolean {
	return a.era === b.era && a.months.length === b.months.length && a.months.every((name, i) => name === b.months[i]);
}

function errorText(error: unknown): string {
	return error instanceof Error ? error.message : String(error);
}

export class DateBarState {
	#host: DateBarHost;
	#selectedDate = $state<string | null>(null);
	#startDate = $state(FALLBACK_START_DATE);
	// Raw: the records are compared by identity with the queue's and must not be proxied.
	#loadedBookmarks = $state.raw<BookmarkInfo[]>([]);
	#added = $state.raw<AddedStartDate[]>([]);
	#loadedMonths = $state.raw<string[]>([]);
	#loadedWorldYear = $state<string | null>(null);
	#readRange = $state.raw<DefinesDates | null>(null);
	#rendersRunning = $state(0);
	#adding = false;
	// The same object while nothing in it changed, so the views handed it are not told of a change.
	#calendar: GameCalendar = { months: [], era: null };

	menuOpen = $state(false);
	calendarOpen = $state(false);
	formOpen = $state(false);
	formName = $state('');
	formDate = $state(FALLBACK_START_DATE);
	formError = $state('');
	/** Why the stored date was not used; null when it was, or once dismissed or another date was picked. */
	storedDateNote = $state<string | null>(null);

	constructor(host: DateBarHost) {
		this.#host = host;
	}

	get queue(): EditQueue {
		return this.#host.queue;
	}

	/** Null until loaded. Reactive. */
	get selectedDate(): string | null {
		return this.#selectedDate;
	}

	get startDate(): string {
		return this.#startDate;
	}

	/** True while the selected date is null or the start date. */
	get atStartDate(): boolean {
		return this.#selectedDate === null || compareGameDates(this.#selectedDate, this.#startDate) === 0;
	}

	/** The twelve month names with pending renames applied. */
	get months(): string[] {
		return effectiveMonthNames(this.#host.queue, this.#loadedMonths);
	}

	/** The year label with a pending change applied. */
	get worldYear(): string | null {
		return effectiveWorldYear(this.#host.queue, this.#loadedWorldYear);
	}

	get calendar(): GameCalendar {
		const next = { months: this.months, era: eraFromWorldYear(this.worldYear) };
		if (!sameCalendar(next, this.#calendar)) this.#calendar = next;
		return this.#calendar;
	}

	get dateLabel(): string {
		return dateLabel(this.#selectedDate, this.calendar);
	}

	get rederiving(): boolean {
		return this.#rendersRunning > 0;
	}

	/** The playable range with pending changes of its bounds; null while the defines are unknown. */
	get range(): DefinesDates | null {
		return this.#readRange === null ? null : effectiveRange(this.#host.queue, this.#readRange);
	}

	/** The bounds the calendar editor shows: the range, or the game's usual bounds while it is unknown. */
	get editorRange(): DefinesDates {
		return effectiveRange(this.#host.queue, this.#readRange ?? FALLBACK_RANGE);
	}

	/** The loaded bookmarks and the start dates added here whose step is pending or saved, by date. */
	get bookmarks(): BookmarkInfo[] {
		const pending = this.#host.queue.composites;
		const saved = this.#host.saved();
		const added = this.#added
			.filter(({ composite }) => pending.includes(composite) || saved.includes(composite))
			.map(({ bookmark }) => bookmark);
		return sortBookmarks([...this.#loadedBookmarks, ...added]);
	}

	get rangeWarning(): string | null {
		const range = this.range;
		const outside = this.bookmarks.filter(
			(bookmark) => bookmarkUsable(bookmark) && rangePosition(bookmark.date, range) !== 'in'
		).length;
		return rangeWarningText(outside, range);
	}

	/**
	 * Started by the frame once the core's caches were emptied; never rejects. `storedRead` is the stored date's read
	 * when it was started already (the project's opening reads it for the first map).
	 */
	async load(storedRead?: Promise<string | null>): Promise<void> {
		const { installPath } = this.#host;
		const modPath = this.#host.modPath();
		const loads = Promise.all([
			this.#host.invoke<BookmarkInfo[]>('get_bookmarks', { installPath, modPath }),
			this.#host.invoke<CalendarLoc>('get_calendar_loc', { installPath, modPath }),
			this.#host.invoke<DefinesDates>('get_defines_dates', { installPath, modPath })
		]);
		// The stored date does not depend on the three loads: it is read beside them (or before) and taken after them.
		const storedAnswer = storedRead ?? readStoredDate(this.#host.invoke, modPath);
		try {
			const [bookmarks, calendar, range] = await loads;
			this.#loadedBookmarks = bookmarks;
			this.#loadedMonths = calendar.months;
			this.#loadedWorldYear = calendar.worldYear;
			this.#readRange = range;
			this.#startDate = defaultStartDate(bookmarks);
		} catch {
			this.#startDate = FALLBACK_START_DATE;
		}
		let stored = await storedAnswer;
		if (stored && !readsAsGameDate(stored)) {
			// Stored before such dates were refused: the map cannot be drawn at it, so it is dropped.
			this.storedDateNote = storedDateFallbackText(stored, formatGameDate(this.#startDate, this.calendar));
			this.#host.invoke('set_selected_date', { modPath, date: null }).catch(() => {});
			stored = null;
		}
		this.#selectedDate = stored || this.#startDate;
		this.formDate = this.#selectedDate;
	}

	toggleMenu(): void {
		this.menuOpen = !this.menuOpen;
	}

	/** The layer around the open menu was clicked. */
	closeMenu(): void {
		this.menuOpen = false;
		this.calendarOpen = false;
	}

	openCalendar(): void {
		this.calendarOpen = true;
	}

	closeCalendar(): void {
		this.calendarOpen = false;
	}

	openNewStartDate(): void {
		this.formOpen = true;
		this.formError = '';
		this.formDate = this.#selectedDate ?? this.#startDate;
	}

	cancelNewStartDate(): void {
		this.formOpen = false;
		this.formError = '';
	}

	/** Closes the menu; a different date is stored and the map rendered at it. Resolves when that render ends. */
	async selectDate(date: string): Promise<void> {
		this.menuOpen = false;
		this.formOpen = false;
		if (!readsAsGameDate(date)) return;
		this.storedDateNote = null;
		if (this.#selectedDate !== null && compareGameDates(date, this.#selectedDate) === 0) return;
		this.#selectedDate = date;
		// Not awaited, and its failure ignored: the date holds for this run whatever the store does.
		this.#host.invoke('set_selected_date', { modPath: this.#host.modPath(), date }).catch(() => {});
		this.#host.forgetProvinceStates();
		this.#rendersRunning++;
		try {
			await this.#host.renderAt(date);
		} catch {
			// The frame's error surface shows a failed render; the date stays changed.
		} finally {
			this.#rendersRunning--;
		}
	}

	dismissStoredDateNote(): void {
		this.storedDateNote = null;
	}

	/** Widens the bound the bookmark date lies beyond to that date; nothing for a date in range or one that does not read. */
	extendRange(date: string): void {
		const position = rangePosition(date, this.range);
		if (position === 'in' || !readsAsGameDate(date)) return;
		this.#host.queue.push(extendRangeComposite(position === 'before' ? 'START_DATE' : 'END_DATE', date));
	}

	/** The new start date form's "Add". */
	async addStartDate(): Promise<void> {
		if (this.#adding) return;
		this.formError = '';
		const name = this.formName.trim();
		if (name === '') {
			this.formError = 'Enter a name for this start date.';
			return;
		}
		const date = this.formDate;
		let scaffold: BookmarkScaffold;
		this.#adding = true;
		try {
			scaffold = await this.#host.invoke<BookmarkScaffold>('scaffold_bookmark', {
				installPath: this.#host.installPath,
				modPath: this.#host.modPath(),
				key: name,
				date
			});
		} catch (error) {
			this.formError = errorText(error);
			return;
		} finally {
			this.#adding = false;
		}
		const composite = addStartDateComposite(name, date, scaffold);
		this.#host.queue.push(composite);
		const bookmark: BookmarkInfo = {
			file: scaffold.file,
			nameKey: scaffold.nameKey,
			name,
			descKey: scaffold.descKey,
			desc: '',
			date,
			isDefault: false,
			center: null,
			countries: [],
			extras: []
		};
		this.#added = [...this.#added, { bookmark, composite }];
		this.formName = '';
		await this.selectDate(date);
	}

	/** After a successful save of `edits` into `folder`: what the saved edits changed in the core is read again. */
	async afterSave(edits: TypedEdit[], folder: string): Promise<void> {
		const args = { installPath: this.#host.installPath, modPath: folder };
		const calendarSaved = edits.some((edit) => edit.kind === 'locOverride' && CALENDAR_KEYS.has(edit.key));
		const rangeSaved = edits.some(isRangeBoundEdit);
		const reloads: Promise<void>[] = [];
		if (calendarSaved) {
			reloads.push(
				this.#host.invoke<CalendarLoc>('get_calendar_loc', args).then((calendar) => {
					this.#loadedMonths = calendar.months;
					this.#loadedWorldYear = calendar.worldYear;
				})
			);
		}
		if (rangeSaved) {
			reloads.push(
				this.#host.invoke<DefinesDates>('get_defines_dates', args).then((range) => {
					this.#readRange = range;
				})
			);
		}
		// A failed reload keeps what was shown.
		await Promise.allSettled(reloads);
	}
}
