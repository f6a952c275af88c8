// One script block as the pending edits leave it, fetched through `parse_script_block_with_edits` again on
// every change; requests are numbered and an answer that is not the latest is dropped.
import type { BlockPath, TypedEdit } from '$lib/edits/typedEdit';
import { invoke as hostInvoke, type Invoke } from '$lib/host';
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
	#sequence = 0;
	/** The latest answer; kept while a newer request runs, so the tree does not flicker. */
	block = $state.raw<ParsedBlock | null>(null);
	/** The command's error text of the latest answer. */
	error = $state<string | null>(null);
	/** True once any request has been answered. */
	answered = $state(false);

	constructor(invoke: Invoke = hostInvoke) {
		this.#invoke = invoke;
	}

	async load(request: ScriptBlockRequest): Promise<void> {
		const sequence = ++this.#sequence;
		try {
			const block = await this.#invoke<ParsedBlock>('parse_script_block_with_edits', { ...request });
			if (sequence !== this.#sequence) return;
			this.block = block;
			this.error = null;
		} catch (error) {
			if (sequence !== this.#sequence) return;
			this.block = null;
			this.error = String(error);
		}
		this.answered = true;
	}
}
