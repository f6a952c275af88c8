// The icon atlas of the shown map mode, decoded once and shared by the map's icon layer and the mode's panels;
// a mode switch closes it, and a decode that ends after a newer switch is closed unseen.
import { parseIconAtlas } from '$lib/icons/iconAtlas';
import { LatestRequest } from '$lib/kit/latestAnswer.svelte';
import type { OverlayAtlas } from './iconOverlay';

/** A decoded atlas with its key → frame index. */
export interface LoadedAtlas extends OverlayAtlas {
	image: ImageBitmap;
	index: ReadonlyMap<string, number>;
}

export type DecodePng = (png: Blob) => Promise<ImageBitmap>;

/** Decodes a `get_icon_atlas` answer; rejects when the answer or its PNG cannot be read. */
export async function decodeIconAtlas(answer: ArrayBuffer, decode: DecodePng): Promise<LoadedAtlas> {
	const parsed = parseIconAtlas(answer);
	const image = await decode(new Blob([parsed.png as BlobPart], { type: 'image/png' }));
	return {
		image,
		frameW: parsed.frameW,
		frameH: parsed.frameH,
		count: parsed.count,
		index: new Map(Object.entries(parsed.index).filter((entry): entry is [string, number] => typeof entry[1] === 'number'))
	};
}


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
