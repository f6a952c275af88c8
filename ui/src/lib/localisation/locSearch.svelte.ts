// The Localisation view's search: the query, the page offset and the page shown. A typed query waits 200 ms
// for the next key; answers may come back out of order, and only the newest request's answer is kept.
import { invoke as hostInvoke, type Invoke } from '$lib/host';
import { LOC_PAGE_SIZE, type LocSearchPage } from './locSearchPage';

export const LOC_SEARCH_DELAY_MS = 200;

export interface LocSearchScope {
	installPath: string;
	modPath: string | null;
}

export class LocSearch {
	query = $state('');
	offset = $state(0);
	page = $state<LocSearchPage | null>(null);
	busy = $state(false);
	#invoke: Invoke;
	#scope: () => LocSearchScope;
	#counter = 0;
	#timer: ReturnType<typeof setTimeout> | undefined;

	constructor(scope: () => LocSearchScope, invoke: Invoke = hostInvoke) {
		this.#scope = scope;
		this.#invoke = invoke;
	}

	/** A typed query: back to the first page, searched once typing pauses. */
	type(query: string): void {
		this.query = query;
		this.offset = 0;
		this.#cancelTimer();
		this.#timer = setTimeout(() => {
			this.#timer = undefined;
			void this.run();
		}, LOC_SEARCH_DELAY_MS);
	}

	/** Another page, searched at once. */
	goTo(offset: number): void {
		this.offset = offset;
		this.#cancelTimer();
		void this.run();
	}

	/** Searches the current query and offset now; resolves when this request is answered. */
	async run(): Promise<void> {
		const request = ++this.#counter;
		this.busy = true;
		const { installPath, modPath } = this.#scope();
		let page: LocSearchPage | null;
		try {
			page = await this.#invoke<LocSearchPage>('search_loc', {
				installPath,
				modPath,
				query: this.query,
				offset: this.offset,
				limit: LOC_PAGE_SIZE
			});
		} catch {
			page = null;
		}
		if (request !== this.#counter) return;
		this.page = page;
		this.busy = false;
	}

	/** Drops a waiting search; the view calls it when it closes. */
	dispose(): void {
		this.#cancelTimer();
		this.#counter++;
	}

	#cancelTimer(): void {
		if (this.#timer !== undefined) clearTimeout(this.#timer);
		this.#timer = undefined;
	}
}
