// One script block as the pending edits leave it, fetched through `parse_script_block_with_edits` again on
// every change; only the latest request's answer counts.
import type { BlockPath, TypedEdit } from '$lib/edits/typedEdit';
import { invoke as hostInvoke, type Invoke } from '$lib/host';
import { LatestLoad } from '$lib/kit/latestAnswer.svelte';
import type { ParsedBlock } from './scriptBlock';

export interface ScriptBlockRequest {
	installPath: string;
	modPath: string | null;
	file: string;
	path: BlockPath;
	edits: TypedEdit[];
}

export class ScriptBlockLoad {
	#invoke: Invoke;
	// Kept while a newer request runs, so the tree does not flicker; a failure shows no tree, only the error.
	#blocks = new LatestLoad<ParsedBlock | null>({ initial: null, clearOnError: true });

	constructor(invoke: Invoke = hostInvoke) {
		this.#invoke = invoke;
	}

	/** The latest answer. */
	get block(): ParsedBlock | null {
		return this.#blocks.value;
	}

	/** The command's error text of the latest answer. */
	get error(): string | null {
		return this.#blocks.error;
	}

	/** True once any request has been answered. */
	get answered(): boolean {
		return this.#blocks.answered;
	}

	async load(request: ScriptBlockRequest): Promise<void> {
		await this.#blocks.load(() => this.#invoke<ParsedBlock>('parse_script_block_with_edits', { ...request }));
	}
}
