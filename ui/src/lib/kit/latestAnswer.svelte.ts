// Requests whose answers may come back out of order, of which only the latest one's answer counts: the numbering
// that tells a superseded request from the latest, and the load that keeps the latest answer as state.

/** The number of one request. */
export type Ticket = number;

export class LatestRequest {
	#latest: Ticket = 0;

	/** Starts a request, superseding every earlier one. */
	begin(): Ticket {
		return ++this.#latest;
	}

	/** The latest request's ticket, for work that belongs to that request rather than superseding it. */
	get current(): Ticket {
		return this.#latest;
	}

	isCurrent(ticket: Ticket): boolean {
		return ticket === this.#latest;
	}

	/** Supersedes every request without starting one: their answers are dropped. */
	supersede(): void {
		this.#latest++;
	}
}

export interface LatestLoadOptions<T> {
	/** The value before the first answer, and the one put back when a load clears. */
	initial: T;
	// Most views keep the last answer up while a newer request runs, so that nothing flickers; a view showing
	// what one pick holds (a diff, a file) clears it, so that the old pick's answer is never taken for the new one's.
	/** The start of a request puts `initial` back and forgets the error. */
	clearWhileLoading?: boolean;
	/** A failed latest request puts `initial` back; otherwise the last answer stays up beside the error. */
	clearOnError?: boolean;
}

export class LatestLoad<T> {
	/** The latest answer taken, or `initial`. */
	value: T;
	/** The failure of the latest request; null when it succeeded. */
	error = $state<string | null>(null);
	/** True while the latest request runs. */
	loading = $state(false);
	/** True once any request has been answered. */
	answered = $state(false);
	readonly #requests = new LatestRequest();
	readonly #initial: T;
	readonly #clearWhileLoading: boolean;
	readonly #clearOnError: boolean;

	constructor(options: LatestLoadOptions<T>) {
		this.value = $state.raw(options.initial);
		this.#initial = options.initial;
		this.#clearWhileLoading = options.clearWhileLoading ?? false;
		this.#clearOnError = options.clearOnError ?? false;
	}

	/** Asks `ask` and takes its answer, or its failure, unless another request started meanwhile. Never rejects. */
	async load(ask: () => Promise<T>): Promise<void> {
		const ticket = this.#requests.begin();
		if (this.#clearWhileLoading) {
			this.value = this.#initial;
			this.error = null;
		}
		this.loading = true;
		let answer: T;
		try {
			answer = await ask();
		} catch (error) {
			if (!this.#requests.isCurrent(ticket)) return;
			if (this.#clearOnError) this.value = this.#initial;
			this.#settle(String(error));
			return;
		}
		if (!this.#requests.isCurrent(ticket)) return;
		this.value = answer;
		this.#settle(null);
	}

	/** Shows `value` as the latest answer without asking: every request under way is superseded. */
	show(value: T): void {
		this.#requests.supersede();
		this.value = value;
		this.#settle(null);
	}

	/** Drops the answers of every request under way, leaving what is shown. */
	supersede(): void {
		this.#requests.supersede();
	}

	#settle(error: string | null): void {
		this.error = error;
		this.loading = false;
		this.answered = true;
	}
}
