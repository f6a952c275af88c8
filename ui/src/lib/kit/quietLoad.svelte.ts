// A load asked again on every change but sent only once the changes pause: each request waits `delay` ms and a
// newer one cancels it; of the requests sent, only the latest answer counts (`LatestLoad`).
import { LatestLoad, type LatestLoadOptions } from './latestAnswer.svelte';

export class QuietLoad<T> {
	readonly load: LatestLoad<T>;
	readonly #delay: number;
	#timer: ReturnType<typeof setTimeout> | undefined;

	constructor(options: LatestLoadOptions<T> & { delay: number }) {
		this.load = new LatestLoad(options);
		this.#delay = options.delay;
	}

	get value(): T {
		return this.load.value;
	}

	/** Asks `ask` once no other request came for `delay` ms; an answer still under way is dropped. */
	request(ask: () => Promise<T>): void {
		clearTimeout(this.#timer);
		this.load.supersede();
		this.#timer = setTimeout(() => {
			this.#timer = undefined;
			void this.load.load(ask);
		}, this.#delay);
	}

	dispose(): void {
		clearTimeout(this.#timer);
		this.load.supersede();
	}
}
