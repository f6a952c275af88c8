// The first steps of opening a project, which need nothing of the editor: the core's caches emptied, the stored
// date read and the first map's image asked for. The session host starts them as soon as it knows which project
// the next editor shows, so that the core reads and renders while the editor's code loads and builds; the editor
// takes them over. On a reload the start page has already sent the first two (app.html). Nothing is read from the
// game files before the caches were emptied.
import type { Invoke } from '$lib/host';
import { readsAsGameDate } from '$lib/kit/gameDate';

/** The map mode an editor shows first. */
export const FIRST_MAP_MODE = 'provinces';

export interface ProjectPlace {
	installPath: string;
	modPath: string | null;
}

export interface ProjectOpening {
	/** Settles once the caches were emptied, or once that call failed. Never rejects. */
	emptied: Promise<void>;
	/** The date stored for the project (`readStoredDate`). */
	storedDate: Promise<string | null>;
	/**
	 * The date the first map is rendered at: the stored date when it reads as a date, else null, for which the core
	 * takes the start date by the rule the date bar's start date follows. Never rejects.
	 */
	firstDate: Promise<string | null>;
	/** The answer of `render_map_mode` for FIRST_MAP_MODE at `firstDate`: the PNG, or a rejection with its error. */
	firstImage: Promise<ArrayBuffer>;
	/** Settles once the first map's render has been asked for. Never rejects. */
	firstImageAsked: Promise<void>;
}

/**
 * Settles once `step` settled or `ms` passed, whichever comes first; never rejects. What waits on the opening
 * gives way to it so, but is not held up by a core that is slow to answer.
 */
export function givingWay(step: Promise<unknown>, ms: number): Promise<void> {
	return Promise.race([step.then(() => {}, () => {}), new Promise<void>((resolve) => setTimeout(resolve, ms))]);
}

/** The date stored for the project; null when none is stored or it cannot be read. Never rejects. */
export function readStoredDate(invoke: Invoke, modPath: string | null): Promise<string | null> {
	return invoke<string | null>('get_selected_date', { modPath }).then(
		(answer) => answer,
		() => null
	);
}

function firstMapDate(stored: string | null): string | null {
	return readsAsGameDate(stored) ? stored : null;
}

/**
 * The first two calls of the opening of the session the page starts with, made by the start page before the
 * app's modules ran (app.html): the emptying's answer and the stored date's, for the project at `modPath`.
 */
export interface EarlyOpening {
	modPath: string | null;
	emptied: Promise<unknown>;
	storedDate: Promise<string | null>;
}

/** The start page's early calls, or null; a second call gives null, as they serve one opening only. */
export function takeEarlyOpening(): EarlyOpening | null {
	const holder = globalThis as { rkEarlyOpening?: EarlyOpening };
	const early = holder.rkEarlyOpening ?? null;
	delete holder.rkEarlyOpening;
	return early;
}

/**
 * Begins the opening: the emptying and the stored date's read go out at once, the first map's render once both
 * have answered and the page's thread has a moment between the tasks that build the editor. The start page's
 * `early` calls stand in for the first two when they were made for this project.
 */
export function openProject(invoke: Invoke, place: ProjectPlace, early: EarlyOpening | null = null): ProjectOpening {
	if (early && early.modPath !== place.modPath) early = null;
	const emptied = (early?.emptied ?? invoke('invalidate_caches')).then(
		() => {},
		() => {}
	);
	// A setting, not a game file: read beside the emptying.
	const storedDate = early
		? early.storedDate.then(
				(answer) => answer,
				() => null
			)
		: readStoredDate(invoke, place.modPath);
	const firstDate = storedDate.then(firstMapDate);
	const asking = Promise.all([emptied, firstDate]).then(([, date]) => ({
		answer: invoke<ArrayBuffer>('render_map_mode', { installPath: place.installPath, modPath: place.modPath, mode: FIRST_MAP_MODE, date })
	}));
	const firstImage = asking.then((asked) => asked.answer);
	// The editor's first render takes the failure; an editor gone before then leaves it unheard.
	firstImage.catch(() => {});
	return { emptied, storedDate, firstDate, firstImage, firstImageAsked: asking.then(() => {}) };
}
