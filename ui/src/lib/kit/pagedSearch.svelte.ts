// A search typed into a field and answered a page at a time: a change of what is searched waits for a pause in
// typing and starts again on the first page, a page turn is sent at once, and only the latest request's page is shown.
import { LatestLoad } from './latestAnswer.svelte';

export interface PagedSearchOptions<P> {
	/** Sends the search for the page at `offset`, of `limit` entries at most. */
	ask: (offset: number, limit: number) => Promise<P>;
	pageSize: number;
	/** The pause after the last change before the search is sent. */
	delayMs: number;
	/** True when there is nothing to search: nothing is sent and no page is shown. */
	blank?: () => boolean;
}

export class PagedSearch<P> {
	/** The offset of the page asked for. */
	offset = $state(0);
	// A failed search shows no page rather than the page of another query.
	#pages = new LatestLoad<P | null>({ initial: null, clearOnError: true });
	#options: PagedSearchOptions<P>;
	#timer: ReturnType<typeof setTimeout> | undefined;

	constructor(options: PagedSearchOptions<P>) {
		this.#options = options;
	}

	/** The latest request's page; null before one, and when it failed or there is nothing to search. */
	get page(): P | null {
		return this.#pages.value;
	}

	/** True while the latest request runs. */
	get busy(): boolean {
		return this.#pages.loading;
	}

	/** What is searched changed: back to the first page, searched once typing pauses. */
	changed(): void {
		this.offset = 0;
		this.#cancelTimer();
		this.#timer = setTimeout(() => {
			this.#timer = undefined;
			void this.run();
		}, this.#options.delayMs);
	}

	/** Another page, searched at once in place of a search still waiting for the pause. */
	goTo(offset: number): void {
		this.offset = offset;
		this.#cancelTimer();
		void this.run();
	}

	/** Searches the page at the current offset now; resolves when this request is answered. */
	async run(): Promise<void> {
		// An answer still on its way belongs to a query that is gone.
		if (this.#options.blank?.()) return this.#pages.show(null);
		const { ask, pageSize } = this.#options;
		const offset = this.offset;
		await this.#pages.load(() => ask(offset, pageSize));
	}

	/** Drops a waiting search and the answers still on their way, for a view that goes away. */
	dispose(): void {
		this.#cancelTimer();
		this.#pages.supersede();
	}

	#cancelTimer(): void {
		if (this.#timer !== undefined) clearTimeout(this.#timer);
		this.#timer = undefined;
	}
}
