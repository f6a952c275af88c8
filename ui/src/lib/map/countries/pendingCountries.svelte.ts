// The session's countries created on the map since the last save, by tag: the map shows them as groups and the
// country panel as its seed until their files exist.
import type { EditQueue } from '$lib/edits/EditQueue';
import { ChangeSignal } from '$lib/kit/changeSignal';
import { writesTagLine, type PendingCountry } from './newCountries';

export class PendingCountries {
	readonly #countries = new Map<string, PendingCountry>();
	readonly #signal = new ChangeSignal();

	subscribe(listener: () => void): () => void {
		return this.#signal.subscribe(listener);
	}

	get(tag: string): PendingCountry | undefined {
		this.#signal.track();
		return this.#countries.get(tag);
	}

	has(tag: string): boolean {
		this.#signal.track();
		return this.#countries.has(tag);
	}

	add(country: PendingCountry): void {
		this.#countries.set(country.tag, country);
		this.#signal.notify();
	}

	/** A save wrote their files: they are ordinary countries now. */
	clear(): void {
		if (this.#countries.size === 0) return;
		this.#countries.clear();
		this.#signal.notify();
	}

	/**
	 * Discards a pending country: every step holding its tag line leaves the queue (later steps that edit the
	 * country without one stay), and so does its record.
	 */
	removePendingCountry(queue: EditQueue, tag: string): void {
		queue.removeWhere((composite) => writesTagLine(composite, tag));
		if (this.#countries.delete(tag)) this.#signal.notify();
	}
}
