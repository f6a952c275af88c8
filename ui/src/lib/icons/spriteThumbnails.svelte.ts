// One sprite picker's pictures: loaded once per sprite name on request, kept as object URLs until the picker
// releases them all (a new list, other paths, or the picker going away); answers to released requests are dropped.
import { SvelteMap } from 'svelte/reactivity';
import { LatestRequest } from '$lib/kit/latestAnswer.svelte';
import { browserObjectUrls, pngBlob, type ObjectUrls } from './objectUrlLoad';

export type Thumbnail = { state: 'loading' } | { state: 'ok'; url: string } | { state: 'error'; error: string };

/** PNG bytes of the named sprite; rejects with the error text. */
export type SpriteLoader = (name: string) => Promise<ArrayBuffer | Uint8Array | Blob>;

export class SpriteThumbnails {
	#items = new SvelteMap<string, Thumbnail>();
	#loader: SpriteLoader;
	#urls: ObjectUrls;
	// Superseded by every release, so an answer to an earlier request knows it is no longer wanted; the requests
	// between two releases all belong to the current one.
	#releases = new LatestRequest();

	constructor(loader: SpriteLoader, urls: ObjectUrls = browserObjectUrls) {
		this.#loader = loader;
		this.#urls = urls;
	}

	get(name: string): Thumbnail | undefined {
		return this.#items.get(name);
	}

	/** Loads the sprite unless it was asked for since the last release. */
	request(name: string): void {
		if (this.#items.has(name)) return;
		const ticket = this.#releases.current;
		this.#items.set(name, { state: 'loading' });
		this.#loader(name).then(
			(bytes) => {
				if (!this.#releases.isCurrent(ticket)) return;
				const picture = bytes instanceof Blob ? bytes : pngBlob(bytes);
				this.#items.set(name, picture ? { state: 'ok', url: this.#urls.create(picture) } : { state: 'error', error: 'The answer is not a picture' });
			},
			(error) => {
				if (this.#releases.isCurrent(ticket)) this.#items.set(name, { state: 'error', error: String(error) });
			}
		);
	}

	/** Releases every picture; later requests load anew, with `loader` when given. */
	releaseAll(loader?: SpriteLoader): void {
		this.#releases.supersede();
		for (const item of this.#items.values()) if (item.state === 'ok') this.#urls.revoke(item.url);
		this.#items.clear();
		if (loader) this.#loader = loader;
	}
}
