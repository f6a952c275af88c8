// Which files an edit touches, and from that whether one undo step can be reverted without the later ones.
import type { EditComposite } from './EditQueue';
import type { TypedEdit } from './typedEdit';

/** The files an edit touches; defines, localisation and rulers are markers standing for their files. */
export function editFiles(edit: TypedEdit): Set<string> {
	switch (edit.kind) {
		case 'listMove':
			return new Set([edit.fromFile, edit.toFile]);
		case 'setDefine':
			return new Set(['<defines>']);
		case 'locOverride':
		case 'locRemove':
			return new Set(['<localisation>']);
		case 'renameRuler':
			return new Set([`<ruler:${edit.tag}>`]);
		default: {
			const file = (edit as { file?: unknown }).file;
			return new Set([typeof file === 'string' ? file : '<unknown>']);
		}
	}
}

function compositeFiles(composite: EditComposite): Set<string> {
	const files = new Set<string>();
	for (const edit of composite.edits) for (const file of editFiles(edit)) files.add(file);
	return files;
}

/** True when no later record touches a file that the record at `position` touches. */
export function canRevertAlone(composites: readonly EditComposite[], position: number): boolean {
	if (!Number.isInteger(position) || position < 0 || position >= composites.length) return false;
	const files = compositeFiles(composites[position]);
	for (let later = position + 1; later < composites.length; later++) {
		for (const edit of composites[later].edits) {
			for (const file of editFiles(edit)) if (files.has(file)) return false;
		}
	}
	return true;
}

/** The edits that touch `file`, in order: all that a read of that one file with its pending edits needs. */
export function editsOfFile(edits: readonly TypedEdit[], file: string): TypedEdit[] {
	return edits.filter((edit) => editFiles(edit).has(file));
}

/** Whether a pending edit creates `file`: a second new object of a new file goes into it instead of creating it again. */
export function queuesFileCreation(edits: readonly TypedEdit[], file: string): boolean {
	return edits.some((edit) => edit.kind === 'createFile' && edit.file === file);
}
