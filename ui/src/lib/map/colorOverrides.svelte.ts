// The page's one store of the colours a user set in the panels before saving, which the map paints its
// groups in. Plain maps read reactively through one subscriber on `version`, as the edit queue is.
import { createSubscriber } from 'svelte/reactivity';
import type { Rgb } from '$lib/edits/typedEdit';
import { emptyColorOverrides, type ColorOverrides } from './provinceStates';

/** Which kind of key a colour belongs to. */
export type ColorFamily = keyof ColorOverrides;

export class PageColorOverrides {
	/** Mutated in place: after changing it directly, call `changed`. */
	readonly colors: ColorOverrides = emptyColorOverrides();
	#version = 0;
	#listeners = new Set<() => void>();
	// Makes a read of `version` a dependency of the effect or template doing it.
	#track = createSubscriber((update) => this.subscribe(update));

	/** Calls `listener` after every change; returns the unsubscribe function. */
	subscribe(listener: () => void): () => void {
		this.#listeners.add(listener);
		return () => this.#listeners.delete(listener);
	}

	get version(): number {
		this.#track();
		return this.#version;
	}

	/** Gives `key` its colour in `family`; null removes the key's colour. */
	set(family: ColorFamily, key: string, rgb: Rgb | null): void {
		if (rgb === null) this.colors[family].delete(key);
		else this.colors[family].set(key, [rgb[0], rgb[1], rgb[2]]);
		this.changed();
	}

	/** Tells the readers that `colors` changed. */
	changed(): void {
		this.#version++;
		for (const listener of [...this.#listeners]) listener();
	}
}

let page: PageColorOverrides | undefined;

/** The page's one store, shared by the panels that set colours and the map that paints them. */
export function pageColorOverrides(): PageColorOverrides {
	page ??= new PageColorOverrides();
	return page;
}
