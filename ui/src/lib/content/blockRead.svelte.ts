// One block of a file as the pending edits of that file leave it, read again whenever the queue changes; the
// editors take positions (option#k, modifier#k) from it, so a second change before a save hits the entry shown.
import type { EditQueue } from '$lib/edits/EditQueue';
import { editsOfFile } from '$lib/edits/editFiles';
import type { BlockPath } from '$lib/edits/typedEdit';
import { ScriptBlockLoad } from '$lib/script/scriptBlockLoad.svelte';
import type { ScriptNode } from '$lib/script/scriptBlock';

export interface BlockSource {
	installPath: string;
	modPath: string | null;
	queue: EditQueue;
	file: string;
	path: BlockPath;
}

/** Reads the block while the caller's effect runs; call it from inside `$effect`. */
export function readBlock(load: ScriptBlockLoad, source: BlockSource): void {
	const { installPath, modPath, queue, file, path } = source;
	void load.load({ installPath, modPath, file, path: [...path], edits: editsOfFile(queue.serialize(), file) });
}

/** The block's entries, or null while it is unread or unreadable. */
export function blockNodes(load: ScriptBlockLoad): ScriptNode[] | null {
	return load.block?.nodes ?? null;
}
