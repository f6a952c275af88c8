// The session's one store of the colours a user set in the panels before saving, which the map paints its
// groups in. A colour set with an undo step shows only while that step is pending, so undo and redo move
// the map's colour with the file's.
import type { EditComposite } from '$lib/edits/EditQueue';
import type { Rgb } from '$lib/edits/typedEdit';
import { ChangeSignal } from '$lib/kit/changeSignal';

/** Colours set in the panels before saving, by key. */
export interface ColorOverrides {
	country: Map<string, Rgb>;
	religion: Map<string, Rgb>;
	culture: Map<string, Rgb>;
	tradeGood: Map<string, Rgb>;
}

export function emptyColorOverrides(): ColorOverrides {
	return { country: new Map(), religion: new Map(), culture: new Map(), tradeGood: new Map() };
}

/** Which kind of key a colour belongs to. */
export type ColorFamily = keyof ColorOverrides;

interface ColorEntry {
	rgb: Rgb;
	/** The undo step that writes the colour; none for a colour that needs no save. */
	step: EditComposite | null;
}

const FAMILIES: readonly ColorFamily[] = ['country', 'religion', 'culture', 'tradeGood'];

export class PageColorOverrides {
	/** Per family and key, the colours set in order; the newest one shown wins. */
	#entries: Record<ColorFamily, Map<string, ColorEntry[]>> = {
		country: new Map(),
		religion: new Map(),
		culture: new Map(),
		tradeGood: new Map()
	};
	#signal = new ChangeSignal();

	/** Calls `listener` after every change; returns the unsubscribe function. */
	subscribe(listener: () => void): () => void {
		return this.#signal.subscribe(listener);
	}

	get version(): number {
		return this.#signal.version;
	}

	/** Gives `key` its colour in `family`, shown while `step` is pending (always without one); null removes every colour of the key. */
	set(family: ColorFamily, key: string, rgb: Rgb | null, step: EditComposite | null = null): void {
		if (rgb === null) this.#entries[family].delete(key);
		else {
			const entries = this.#entries[family].get(key) ?? [];
			entries.push({ rgb: [rgb[0], rgb[1], rgb[2]], step });
			this.#entries[family].set(key, entries);
		}
		this.#signal.notify();
	}

	/** Forgets every colour of the families: after a save wrote them, or when a mode loads them afresh. */
	drop(...families: ColorFamily[]): void {
		for (const family of families) this.#entries[family].clear();
		this.#signal.notify();
	}

	/** The colours shown while `pending` are the queue's steps: per key the newest whose step is among them. */
	shown(pending: readonly EditComposite[]): ColorOverrides {
		const steps = new Set(pending);
		const colors = emptyColorOverrides();
		for (const family of FAMILIES) {
			for (const [key, entries] of this.#entries[family]) {
				const entry = entries.findLast((e) => e.step === null || steps.has(e.step));
				if (entry) colors[family].set(key, entry.rgb);
			}
		}
		return colors;
	}
}
