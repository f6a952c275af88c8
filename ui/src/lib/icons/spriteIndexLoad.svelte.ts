// The sprite picker's index: fetched through `get_sprite_index` for the picker's prefix, or a list the embedding
// editor gives; the status text shown instead of the grid while there is nothing to list. Only the latest request counts.
import { invoke as hostInvoke, type Invoke } from '$lib/host';
import { LatestLoad } from '$lib/kit/latestAnswer.svelte';
import { spriteIndexArgs, type SpriteEntry } from './spriteList';

export const NO_SESSION = 'No session — open a project to browse sprites.';
export const LOADING_INDEX = 'Loading sprite index…';
export const NO_MATCH = 'No sprites match this prefix.';

/** What the picker lists, with the text shown instead of the grid. */
interface ShownIndex {
	entries: SpriteEntry[];
	status: string | null;
}

export class SpriteIndexLoad {
	#invoke: Invoke;
	// Another prefix empties the grid at once, so that the sprites of the prefix before never pass for its own.
	#index = new LatestLoad<ShownIndex>({ initial: { entries: [], status: null }, clearWhileLoading: true });

	constructor(invoke: Invoke = hostInvoke) {
		this.#invoke = invoke;
	}

	get entries(): SpriteEntry[] {
		return this.#index.value.entries;
	}

	/** Shown instead of the grid: no session, loading, no match or the failure. */
	get status(): string | null {
		return this.#index.loading ? LOADING_INDEX : this.#index.value.status;
	}

	get loading(): boolean {
		return this.#index.loading;
	}

	/** Lists `ready` as it is; without it asks the index of the installation (none: no session). */
	async load(installPath: string, modPath: string | null, prefix: string, ready?: readonly SpriteEntry[]): Promise<void> {
		if (ready) return this.#index.show({ entries: [...ready], status: null });
		if (installPath === '') return this.#index.show({ entries: [], status: NO_SESSION });
		await this.#index.load(async () => {
			try {
				const entries = await this.#invoke<SpriteEntry[]>('get_sprite_index', spriteIndexArgs(installPath, modPath, prefix));
				return { entries, status: entries.length === 0 ? NO_MATCH : null };
			} catch (error) {
				return { entries: [], status: `Could not load sprites: ${String(error)}` };
			}
		});
	}
}
