// The open session, read where it is used: the editor provides it once and every view, panel and map tool
// below it takes what it needs, instead of the installation, mod and queue being handed down prop by prop.
import { getContext, hasContext, setContext } from 'svelte';
import type { EditComposite, EditQueue } from '$lib/edits/EditQueue';
import type { GameCalendar } from '$lib/kit/gameDate';

export interface Session {
	readonly installPath: string;
	readonly modPath: string | null;
	/** The pending edits of this session. */
	readonly queue: EditQueue;
	/** The date bar's selected date; null until it has one. */
	readonly date: string | null;
	/** The start date of the game the project plays. */
	readonly startDate: string;
	/** The month and era names, as the pending edits leave them. */
	readonly calendar: GameCalendar;
	/** The composites saved this session; their count changes once per save. */
	readonly saved: readonly EditComposite[];
}

const SESSION = Symbol('session');

/** Makes `session` the one its descendants read; called once, while the editor is created. */
export function provideSession(session: Session): void {
	setContext(SESSION, session);
}

/** The session of the editor this component is inside; called while the component is created. */
export function useSession(): Session {
	if (!hasContext(SESSION)) throw new Error('No open session: this component belongs inside the editor.');
	return getContext<Session>(SESSION);
}
