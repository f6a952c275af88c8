// The Localisation view's search: the query, the page offset and the page shown. A typed query waits 200 ms
// for the next key; answers may come back out of order, and only the newest request's answer is kept.
import { invoke as hostInvoke, type Invoke } from '$lib/host';
import { PagedSearch } from '$lib/kit/pagedSearch.svelte';
import { LOC_PAGE_SIZE, type LocSearchPage } from './locSearchPage';

export const LOC_SEARCH_DELAY_MS = 200;

export interface LocSearchScope {
	installPath: string;
	modPath: string | null;
}

export class LocSearch {
	query = $state('');
	#pages: PagedSearch<LocSearchPage>;

	constructor(scope: () => LocSearchScope, invoke: Invoke = hostInvoke) {
		this.#pages = new PagedSearch({
			ask: (offset, limit) => {
				const { installPath, modPath } = scope();
				return invoke<LocSearchPage>('search_loc', { installPath, modPath, query: this.query, offset, limit });
			},
			pageSize: LOC_PAGE_SIZE,
			delayMs: LOC_SEARCH_DELAY_MS
		});
	}

	get offset(): number {
		return this.#pages.offset;
	}

	get page(): LocSearchPage | null {
		return this.#pages.page;
	}

	get busy(): boolean {
		return this.#pages.busy;
	}

	/** A typed query: back to the first page, searched once typing pauses. */
	type(query: string): void {
		this.query = query;
		this.#pages.changed();
	}

	/** Another page, searched at once. */
	goTo(offset: number): void {
		this.#pages.goTo(offset);
	}

	/** Searches the current query and offset now; resolves when this request is answered. */
	run(): Promise<void> {
		return this.#pages.run();
	}

	/** Drops a waiting search; the view calls it when it closes. */
	dispose(): void {
		this.#pages.dispose();
	}
}
