// The find view's search state: what is asked, the page shown, and the requests sent to the core. Typing
// waits for a pause before it searches; only the latest request's answer is kept, so overlapping searches
// never show an older answer over a newer one.
import { pageTimers, type MessageTimers } from '$lib/kit/timedMessage.svelte';
import { PAGE_SIZE, type ProjectSearchPage } from './searchPage';

/** The pause after the last change of the query, scope or folder before a search is sent. */
export const SEARCH_DEBOUNCE_MS = 200;

export type SearchScope = 'base_mod' | 'mod' | 'folder';

export const SCOPE_OPTIONS: { value: SearchScope; label: string }[] = [
	{ value: 'base_mod', label: 'Base + Mod' },
	{ value: 'mod', label: 'Mod only' },
	{ value: 'folder', label: 'Folder…' }
];

export const FOLDER_CHOICES = ['common', 'history', 'map', 'events', 'decisions', 'missions', 'localisation', 'gfx', 'gui'];

export interface ProjectSearchEnvironment {
	invoke: <T>(command: string, args: Record<string, unknown>) => Promise<T>;
	installPath: () => string;
	modPath: () => string | null;
	timers?: MessageTimers;
}

export class ProjectSearch {
	#query = $state('');
	#scope = $state<SearchScope>('base_mod');
	#folder = $state('common');
	#offset = $state(0);
	answer = $state.raw<ProjectSearchPage | null>(null);
	busy = $state(false);
	// Numbers every search sent and every clearing of the answer: only the latest one may store an answer.
	#latest = 0;
	#timer: unknown = null;
	#env: ProjectSearchEnvironment;
	#timers: MessageTimers;

	constructor(env: ProjectSearchEnvironment) {
		this.#env = env;
		this.#timers = env.timers ?? pageTimers;
	}

	get query(): string {
		return this.#query;
	}

	set query(value: string) {
		this.#query = value;
		this.#restart();
	}

	get scope(): SearchScope {
		return this.#scope;
	}

	set scope(value: SearchScope) {
		this.#scope = value;
		this.#restart();
	}

	get folder(): string {
		return this.#folder;
	}

	set folder(value: string) {
		this.#folder = value;
		this.#restart();
	}

	get offset(): number {
		return this.#offset;
	}

	/** Paging searches at once. */
	set offset(value: number) {
		this.#offset = value;
		void this.search();
	}

	get blank(): boolean {
		return this.#query.trim() === '';
	}

	#restart(): void {
		this.#offset = 0;
		this.#stopTimer();
		this.#timer = this.#timers.setTimer(() => {
			this.#timer = null;
			void this.search();
		}, SEARCH_DEBOUNCE_MS);
	}

	async search(): Promise<void> {
		if (this.blank) {
			// An answer still on its way belongs to a query that is gone.
			this.#latest++;
			this.answer = null;
			this.busy = false;
			return;
		}
		const request = ++this.#latest;
		this.busy = true;
		let answer: ProjectSearchPage | null = null;
		try {
			answer = await this.#env.invoke<ProjectSearchPage>('search_project', {
				installPath: this.#env.installPath(),
				modPath: this.#env.modPath(),
				query: this.#query,
				scope: this.#scope,
				folder: this.#scope === 'folder' ? this.#folder : null,
				offset: this.#offset,
				limit: PAGE_SIZE
			});
		} catch {
			answer = null;
		}
		if (request !== this.#latest) return;
		this.answer = answer;
		this.busy = false;
	}

	#stopTimer(): void {
		if (this.#timer !== null) this.#timers.clearTimer(this.#timer);
		this.#timer = null;
	}

	/** Stops a pending search, for a view that goes away. */
	dispose(): void {
		this.#stopTimer();
	}
}
