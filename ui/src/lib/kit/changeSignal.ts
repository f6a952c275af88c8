// A version counter with listeners: how a store of plain, non-reactive records tells effects, templates and
// plain subscribers that it changed.
import { createSubscriber } from 'svelte/reactivity';

export class ChangeSignal {
	#version = 0;
	#listeners = new Set<() => void>();
	// Makes a `track` call a dependency of the effect or template doing it.
	#track = createSubscriber((update) => this.subscribe(update));

	/** Calls `listener` after every change; returns the unsubscribe function. */
	subscribe(listener: () => void): () => void {
		this.#listeners.add(listener);
		return () => this.#listeners.delete(listener);
	}

	/** Counts a change and tells every listener. */
	notify(): void {
		this.#version++;
		for (const listener of [...this.#listeners]) listener();
	}

	/** Makes the caller's effect or template depend on the next change. */
	track(): void {
		this.#track();
	}

	get version(): number {
		this.#track();
		return this.#version;
	}
}
