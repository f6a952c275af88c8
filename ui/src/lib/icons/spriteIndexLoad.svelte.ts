// The sprite picker's index: fetched through `get_sprite_index` for the picker's prefix, or a list the embedding
// editor gives; the status text shown instead of the grid while there is nothing to list. Only the latest request counts.
import { invoke as hostInvoke, type Invoke } from '$lib/host';
import { spriteIndexArgs, type SpriteEntry } from './spriteList';

export const NO_SESSION = 'No session — open a project to browse sprites.';
export const LOADING_INDEX = 'Loading sprite index…';
export const NO_MATCH = 'No sprites match this prefix.';

export class SpriteIndexLoad {
	#invoke: Invoke;
	#sequence = 0;
	entries = $state.raw<SpriteEntry[]>([]);
	/** Shown instead of the grid: no session, loading, no match or the failure. */
	status = $state<string | null>(null);
	loading = $state(false);

	constructor(invoke: Invoke = hostInvoke) {
		this.#invoke = invoke;
	}

	/** Lists `ready` as it is; without it asks the index of the installation (none: no session). */
	async load(installPath: string, modPath: string | null, prefix: string, ready?: readonly SpriteEntry[]): Promise<void> {
		const sequence = ++this.#sequence;
		if (ready) return this.#show([...ready], null);
		if (installPath === '') return this.#show([], NO_SESSION);
		this.entries = [];
		this.status = LOADING_INDEX;
		this.loading = true;
		try {
			const entries = await this.#invoke<SpriteEntry[]>('get_sprite_index', spriteIndexArgs(installPath, modPath, prefix));
			if (sequence === this.#sequence) this.#show(entries, entries.length === 0 ? NO_MATCH : null);
		} catch (error) {
			if (sequence === this.#sequence) this.#show([], `Could not load sprites: ${String(error)}`);
		}
	}

	#show(entries: SpriteEntry[], status: string | null): void {
		this.entries = entries;
		this.status = status;
		this.loading = false;
	}
}
