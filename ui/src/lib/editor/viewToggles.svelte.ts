// The two remembered view toggles of the editor ("Trade details" and "Straits/Canals"), each read from the
// settings once and stored on every later change.
import type { Invoke } from '$lib/host';

export type ViewToggleKey = 'trade_details' | 'straits';

export class ViewToggle {
	readonly key: ViewToggleKey;
	#invoke: Invoke;
	#on = $state(true);
	// A change before the stored value is known is kept for this editor only, so it cannot overwrite that value.
	#loaded = false;

	constructor(key: ViewToggleKey, invoke: Invoke) {
		this.key = key;
		this.#invoke = invoke;
	}

	/** On by default. Reactive. */
	get on(): boolean {
		return this.#on;
	}

	/** A stored true or false replaces the default; nothing stored, or a failure, keeps it. Never rejects. */
	async load(): Promise<void> {
		try {
			const stored = await this.#invoke<boolean | null>('get_view_toggle', { key: this.key });
			if (typeof stored === 'boolean') this.#on = stored;
		} catch {
			// The default stays.
		}
		this.#loaded = true;
	}

	flip(): void {
		this.#on = !this.#on;
		if (this.#loaded) this.#invoke('set_view_toggle', { key: this.key, value: this.#on }).catch(() => {});
	}
}
