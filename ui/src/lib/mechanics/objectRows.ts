// The rows a mechanics list shows: each object's display name and swatch with the pending edits, the search and
// "Mod only" filter over them, and the identity of a row, which holds while the list is read again.
import { rowTest } from '$lib/kit/listFilter.svelte';
import { currentBlockText, currentColor, currentName, objectBlockPath, objectEditKey, type PendingEdits, type Rgb } from './currentValues';
import type { MechanicObject } from './types';

export interface ObjectRow {
	id: string;
	object: MechanicObject;
	/** The pending localisation of the name, else the name read. */
	name: string;
	/** The swatch: the colour with the pending edits; null for an object without one. */
	color: Rgb | null;
}

/** A row's identity: file, group and editKey, so two blocks of one key in one file stay two rows. */
export function objectRowId(object: Pick<MechanicObject, 'file' | 'group' | 'editKey' | 'key'>): string {
	return `${object.file}\u0000${object.group ?? ''}\u0000${objectEditKey(object)}`;
}

function shownColor(pending: PendingEdits, object: MechanicObject): Rgb | null {
	const written = object.color !== null || currentBlockText(pending, object.file, objectBlockPath(object), 'color') !== undefined;
	return written ? currentColor(pending, object) : null;
}

/** One row per object, named with its pending rename; `hasColor` for a family whose objects have colours. */
export function objectRows(objects: readonly MechanicObject[], pending: PendingEdits, hasColor: boolean): ObjectRow[] {
	return objects.map((object) => ({
		id: objectRowId(object),
		object,
		name: currentName(pending, object),
		color: hasColor ? shownColor(pending, object) : null
	}));
}

/** The rows that pass: with `modOnly` only the mod's; a search (trimmed, any case) in the key or the name. */
export function filterObjectRows(rows: readonly ObjectRow[], search: string, modOnly: boolean): ObjectRow[] {
	const test = rowTest({ search, modOnly });
	return rows.filter((row) => test.keeps(row.object.origin, [row.object.key, row.name]));
}
