// What the climate brush does to one province: the edits that move it into the selected list of a slot (or out
// of every list of it, for the eraser), creating a missing list once.
import type { TypedEdit } from '$lib/edits/typedEdit';
import { climateEntryName, type ClimateEntry } from './climateEntries';
import type { ClimateModel } from './climateModel';

/** A province's key in the painted slot after a stroke; null when it was erased. */
export interface ClimateState {
	key: string | null;
}

/** The stroke's label: "Paint" and the key, or the eraser's name. */
export function climateStrokeLabel(entry: ClimateEntry): string {
	return `Paint ${climateEntryName(entry)}`;
}

/**
 * The change of province `id` whose key in the slot is `current`: null when it already is as painted. `created`
 * holds the lists this stroke created; a creation adds to it.
 */
export function climatePaint(
	model: ClimateModel,
	entry: ClimateEntry,
	id: number,
	current: string | undefined,
	created: Set<string>
): { edits: TypedEdit[]; state: ClimateState } | null {
	const { file } = model;
	const text = String(id);
	const key = entry.key;
	if (key === null) {
		if (current === undefined) return null;
		return { edits: [{ kind: 'removeId', file, listPath: [current], id: text }], state: { key: null } };
	}
	if (current === key) return null;
	const edits: TypedEdit[] = [];
	if (!model.existingLists.has(key) && !created.has(key)) {
		created.add(key);
		edits.push({ kind: 'insertStatement', file, blockPath: [], statement: `${key} = { }` });
	}
	edits.push(
		current === undefined
			? { kind: 'addId', file, listPath: [key], id: text }
			: { kind: 'listMove', fromFile: file, fromPath: [current], toFile: file, toPath: [key], id: text }
	);
	return { edits, state: { key } };
}
