// The date bar's state: the selected date, the start date, bookmarks, calendar names and playable range.
// STUB: the signatures the editor frame builds against; the bodies are filled in by the date-bar work.
import type { EditComposite, EditQueue } from '$lib/edits/EditQueue';
import type { TypedEdit } from '$lib/edits/typedEdit';
import { FALLBACK_START_DATE, type GameCalendar } from '$lib/timeline/gameDate';

/** What the date bar needs of the editor around it; tests pass their own. */
export interface DateBarHost {
	invoke: <T>(command: string, args?: Record<string, unknown>) => Promise<T>;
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

export class DateBarState {
	constructor(_host: DateBarHost) {}

	/** Null until loaded. Reactive. */
	get selectedDate(): string | null {
		return null;
	}
	get startDate(): string {
		return FALLBACK_START_DATE;
	}
	get calendar(): GameCalendar {
		return { months: [], era: null };
	}
	get rederiving(): boolean {
		return false;
	}

	/** Started by the frame once the core's caches were emptied; never rejects. */
	async load(): Promise<void> {}

	/** After a successful save of `edits` into `folder`. */
	async afterSave(_edits: TypedEdit[], _folder: string): Promise<void> {}
}
