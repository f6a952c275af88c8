// The find view's search state: what is asked, the page shown, and the requests sent to the core. Typing
// waits for a pause before it searches; only the latest request's answer is kept, so overlapping searches
// never show an older answer over a newer one.
import { PagedSearch } from '$lib/kit/pagedSearch.svelte';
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
}

export class ProjectSearch {
	#query = $state('');
	#scope = $state<SearchScope>('base_mod');
	#folder = $state('common');
	#pages: PagedSearch<ProjectSearchPage>;

	constructor(env: ProjectSearchEnvironment) {
		this.#pages = new PagedSearch({
			ask: (offset, limit) =>
				env.invoke<ProjectSearchPage>('search_project', {
					installPath: env.installPath(),
					modPath: env.modPath(),
					query: this.#query,
					scope: this.#scope,
					folder: this.#scope === 'folder' ? this.#folder : null,
					offset,
					limit
				}),
			pageSize: PAGE_SIZE,
			delayMs: SEARCH_DEBOUNCE_MS,
			// Every line of the game matches a blank query.
			blank: () => this.blank
		});
	}

	get query(): string {
		return this.#query;
	}

	set query(value: string) {
		this.#query = value;
		this.#pages.changed();
	}

	get scope(): SearchScope {
		return this.#scope;
	}

	set scope(value: SearchScope) {
		this.#scope = value;
		this.#pages.changed();
	}

	get folder(): string {
		return this.#folder;
	}

	set folder(value: string) {
		this.#folder = value;
		this.#pages.changed();
	}

	get offset(): number {
		return this.#pages.offset;
	}

	/** Paging searches at once. */
	set offset(value: number) {
		this.#pages.goTo(value);
	}

	get answer(): ProjectSearchPage | null {
		return this.#pages.page;
	}

	get busy(): boolean {
		return this.#pages.busy;
	}

	get blank(): boolean {
		return this.#query.trim() === '';
	}

	search(): Promise<void> {
		return this.#pages.run();
	}

	/** Stops a pending search, for a view that goes away. */
	dispose(): void {
		this.#pages.dispose();
	}
}
