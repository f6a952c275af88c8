// New top-level statements of a toolkit file that the queue holds before a save: a scaffold goes into a file a
// pending edit already creates as an insertion, never as a second creation, and the names it adds count as
// taken until the save lists them.
import { queuesFileCreation } from '$lib/edits/editFiles';
import type { TypedEdit } from '$lib/edits/typedEdit';
import { statementKey } from '$lib/edits/typedEdit';

export interface Scaffold {
	file: string;
	statement: string;
}

/** Whether the file is there for an insertion: a listed record has it, or a pending edit creates it or adds to it. */
export function fileExists(listedFiles: readonly string[], edits: readonly TypedEdit[], file: string): boolean {
	return listedFiles.includes(file) || queuesFileCreation(edits, file) || edits.some((edit) => edit.kind === 'appendText' && edit.file === file);
}

/** The one edit that puts a scaffold's statement into its file. */
export function scaffoldEdit(scaffold: Scaffold, exists: boolean): TypedEdit {
	return exists
		? { kind: 'insertStatement', file: scaffold.file, blockPath: [], statement: scaffold.statement }
		: { kind: 'createFile', file: scaffold.file, text: `${scaffold.statement}\n` };
}

/** The keys of the top-level statements that pending edits add to `file`, in queue order. */
export function pendingTopLevelKeys(edits: readonly TypedEdit[], file: string): string[] {
	const keys: string[] = [];
	for (const edit of edits) {
		if (edit.kind === 'createFile' && edit.file === file) {
			keys.length = 0;
			const key = statementKey(edit.text);
			if (key !== '') keys.push(key);
		} else if (edit.kind === 'insertStatement' && edit.file === file && edit.blockPath.length === 0) {
			const key = statementKey(edit.statement);
			if (key !== '') keys.push(key);
		}
	}
	return keys;
}
