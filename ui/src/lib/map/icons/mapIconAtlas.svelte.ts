// The icon atlas of the shown map mode, decoded once and shared by the map's icon layer and the mode's panels;
// a mode switch closes it, and a decode that ends after a newer switch is closed unseen.
import { LatestRequest } from '$lib/kit/latestAnswer.svelte';
import { decodeIconAtlas, type DecodePng, type LoadedAtlas } from './iconLayer';

export class MapIconAtlas {
	/** The shown mode's atlas; null without one, while it decodes, and after a failure. */
	atlas = $state.raw<LoadedAtlas | null>(null);
	#decodes = new LatestRequest();
	readonly #decode: DecodePng;

	constructor(decode: DecodePng = (png) => createImageBitmap(png)) {
		this.#decode = decode;
	}

	/** Closes and forgets the atlas, and any decode still running. */
	drop(): void {
		this.#decodes.supersede();
		this.atlas?.image.close();
		this.atlas = null;
	}

	/** Shows the atlas of a `get_icon_atlas` answer (anything else, a failed load's null included, shows none). */
	async show(answer: unknown): Promise<void> {
		this.drop();
		if (!(answer instanceof ArrayBuffer)) return;
		const ticket = this.#decodes.current;
		let loaded: LoadedAtlas;
		try {
			loaded = await decodeIconAtlas(answer, this.#decode);
		} catch {
			// The mode works without its icons.
			return;
		}
		if (!this.#decodes.isCurrent(ticket)) loaded.image.close();
		else this.atlas = loaded;
	}
}
