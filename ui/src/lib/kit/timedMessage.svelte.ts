// A message that clears itself after a while: the menu bar's status text and the notice over the map.
// A timer clears only the message it was started for, so an earlier message's timer never cuts a newer one short.
import { LatestRequest } from '$lib/kit/latestAnswer.svelte';

export interface MessageTimers {
	setTimer: (fn: () => void, ms: number) => unknown;
	clearTimer: (handle: unknown) => void;
}

/** The page's own timers. */
export const pageTimers: MessageTimers = {
	setTimer: (fn, ms) => setTimeout(fn, ms),
	clearTimer: (handle) => clearTimeout(handle as ReturnType<typeof setTimeout>)
};

export class TimedMessage {
	#text = $state('');
	#shown = new LatestRequest();
	#timers: MessageTimers;
	#handles = new Set<unknown>();

	constructor(timers: MessageTimers = pageTimers) {
		this.#timers = timers;
	}

	/** Empty when none. Reactive. */
	get text(): string {
		return this.#text;
	}

	/** Shows `text` for `ms` milliseconds, replacing what is shown. */
	show(text: string, ms: number): void {
		const shown = this.#shown.begin();
		this.#text = text;
		const handle = this.#timers.setTimer(() => {
			this.#handles.delete(handle);
			if (this.#shown.isCurrent(shown)) this.#text = '';
		}, ms);
		this.#handles.add(handle);
	}

	/** Stops every timer, for an editor that goes away. */
	dispose(): void {
		for (const handle of this.#handles) this.#timers.clearTimer(handle);
		this.#handles.clear();
	}
}
