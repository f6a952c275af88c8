// The session host's state: the current session, the editor generation that keys the editor, and the
// rules by which opening, switching and going home change them, mirror them and record them.
import type { ProjectOpening } from './projectOpening';
import { readSessionMirror, writeSessionMirror, type ProjectSession, type SessionStorageLike } from './projectSession';

export interface SessionHostDeps {
	storage: SessionStorageLike | undefined;
	/** Records the opened session in the recent list; its answer and its failure are no concern of the host. */
	record: (installPath: string, projectPath: string | null) => Promise<unknown>;
	/** Starts the opening of the project a fresh editor is built for. */
	open: (session: ProjectSession) => ProjectOpening;
}

export class SessionHostState {
	session = $state<ProjectSession | null>(null);
	/** A change discards the editor and builds a fresh one for the current session. */
	editorGeneration = $state(0);
	/** The opening the next editor takes over, begun with each fresh editor's session; null with none. */
	opening = $state.raw<ProjectOpening | null>(null);
	#deps: SessionHostDeps;

	/** Starts from the mirrored session, if any, without recording it again or changing the generation. */
	constructor(deps: SessionHostDeps) {
		this.#deps = deps;
		this.session = readSessionMirror(deps.storage);
		if (this.session) this.opening = deps.open(this.session);
	}

	/** The launch screen opened a session: always a fresh editor. */
	open(session: ProjectSession) {
		this.#take(session, true);
	}

	/** The editor changed the session; `remount` says whether it must be rebuilt. */
	switchTo(session: ProjectSession, remount: boolean) {
		this.#take(session, remount);
	}

	/** Back to the launch screen; nothing is recorded. */
	home() {
		this.session = null;
		this.opening = null;
		writeSessionMirror(this.#deps.storage, null);
	}

	#take(session: ProjectSession, remount: boolean) {
		this.session = session;
		if (remount) {
			this.opening = this.#deps.open(session);
			this.editorGeneration += 1;
		}
		writeSessionMirror(this.#deps.storage, session);
		// Not awaited: the session opens whatever the recording does.
		this.#deps.record(session.installPath, session.modPath).catch(() => {});
	}
}
