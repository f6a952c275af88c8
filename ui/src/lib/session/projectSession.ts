// The project session record and its mirror in the web view's session storage, which a reload keeps.

/** One editing session: an installation, optionally with a mod project on top. */
export interface ProjectSession {
	installPath: string;
	modPath: string | null;
	projectName: string | null;
}

export const SESSION_STORAGE_KEY = 'rkSession';

/** The mirror's JSON text, with its fields always in this order. */
export function sessionJson(session: ProjectSession): string {
	return JSON.stringify({
		installPath: session.installPath,
		modPath: session.modPath,
		projectName: session.projectName
	});
}

/**
 * The session a stored mirror text holds: an object with a non-empty `installPath`, taken as it is.
 * Anything else (no text, text that does not parse, any other value) is no session.
 */
export function parseStoredSession(text: string | null): ProjectSession | null {
	if (text === null) return null;
	let value: unknown;
	try {
		value = JSON.parse(text);
	} catch {
		return null;
	}
	if (typeof value !== 'object' || value === null || Array.isArray(value)) return null;
	const installPath = (value as { installPath?: unknown }).installPath;
	if (typeof installPath !== 'string' || installPath === '') return null;
	return value as ProjectSession;
}

/** The part of the Storage interface the mirror uses. */
export type SessionStorageLike = Pick<Storage, 'getItem' | 'setItem' | 'removeItem'>;

/** The mirrored session; unreadable storage is no session. */
export function readSessionMirror(storage: SessionStorageLike | undefined): ProjectSession | null {
	try {
		return parseStoredSession(storage?.getItem(SESSION_STORAGE_KEY) ?? null);
	} catch {
		return null;
	}
}

/** Writes the mirror, or removes it for no session; a full or unavailable storage only costs the reload. */
export function writeSessionMirror(storage: SessionStorageLike | undefined, session: ProjectSession | null) {
	try {
		if (session) storage?.setItem(SESSION_STORAGE_KEY, sessionJson(session));
		else storage?.removeItem(SESSION_STORAGE_KEY);
	} catch {
		// The session still works; it only does not survive a reload.
	}
}
