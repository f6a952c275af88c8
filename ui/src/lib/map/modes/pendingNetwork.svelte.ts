// A network a mode shows beside its mode data whose memberships live in its own files (the geography, the trade
// network): the saved network while the mode is loaded, the working network with every pending edit, and its
// reading back after a save.
import type { EditQueue } from '$lib/edits/EditQueue';
import type { TypedEdit } from '$lib/edits/typedEdit';
import type { Invoke } from '$lib/host';
import { LatestRequest } from '$lib/kit/latestAnswer.svelte';

export class PendingNetwork<N, W extends N = N> {
	/** The saved network; null outside its modes or when its load failed. */
	base = $state.raw<N | null>(null);
	protected readonly invoke: Invoke;
	readonly #queue: EditQueue;
	readonly #apply: (base: N, edits: readonly TypedEdit[]) => W;
	protected readonly reads = new LatestRequest();

	constructor(invoke: Invoke, queue: EditQueue, apply: (base: N, edits: readonly TypedEdit[]) => W) {
		this.invoke = invoke;
		this.#queue = queue;
		this.#apply = apply;
	}

	/** The base network with every pending edit; recomputed when the queue changes. */
	readonly working: W | null = $derived.by(() => {
		const base = this.base;
		const edits = this.#queue.serialize();
		return base && this.#apply(base, edits);
	});

	/**
	 * After a save while the network is held: the working network stands for the saved files until they are read
	 * again (the queue is emptied next); then `read` fetches it. Answers the fresh network with its request, or
	 * null when none is held, the read failed (what is held stays) or a later one superseded it.
	 */
	protected async reread(read: () => Promise<N | null>): Promise<{ network: N; request: number } | null> {
		if (this.base === null) return null;
		this.base = this.working;
		const request = this.reads.begin();
		try {
			const network = await read();
			if (!this.reads.isCurrent(request) || network === null) return null;
			this.base = network;
			return { network, request };
		} catch {
			return null;
		}
	}
}
