// The rows a mechanics list shows: each object's display name with its pending rename, the search and "Mod only"
// filter over them, and the identity of a row, which holds while the list is read again.
import type { TypedEdit } from '$lib/edits/typedEdit';
import type { MechanicObject } from './types';

export interface ObjectRow {
	id: string;
	object: MechanicObject;
	/** The pending localisation of the name, else the name read. */
	name: string;
}

/** The newest pending value of every localisation key, read in one pass over the queue's edits. */
export function pendingLocTexts(edits: readonly TypedEdit[]): Map<string, string> {
	const texts = new Map<string, string>();
	for (const edit of edits) if (edit.kind === 'locOverride') texts.set(edit.key, edit.value);
	return texts;
}

/** A row's identity: file, group and editKey, so two blocks of one key in one file stay two rows. */
export function objectRowId(object: Pick<MechanicObject, 'file' | 'group' | 'editKey' | 'key'>): string {
	return `${object.file}\u0000${object.group ?? ''}\u0000${object.editKey || object.key}`;
}

/** One row per object, named with its pending rename. */
export function objectRows(objects: readonly MechanicObject[], locTexts: ReadonlyMap<string, string>): ObjectRow[] {
	return objects.map((object) => ({ id: objectRowId(object), object, name: locTexts.get(object.nameKey) ?? object.name }));
}

/** The rows that pass: with `modOnly` only the mod's; a search (trimmed, any case) in the key or the name. */
export function filterObjectRows(rows: readonly ObjectRow[], search: string, modOnly: boolean): ObjectRow[] {
	const needle = search.trim().toLowerCase();
	return rows.filter(
		(row) =>
			(!modOnly || row.object.origin === 'mod') &&
			(needle === '' || row.object.key.toLowerCase().includes(needle) || row.name.toLowerCase().includes(needle))
	);
}

/** The last part of a relative path. */
export function fileName(file: string): string {
	return file.slice(file.lastIndexOf('/') + 1);
}
