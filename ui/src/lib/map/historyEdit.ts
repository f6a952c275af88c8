// What a pending edit does to a province history file, read as key = value mutations, so the map can show a
// change before it is saved.
import type { TypedEdit } from '$lib/edits/typedEdit';

export interface HistoryMutation {
	key: string;
	value: string;
	remove: boolean;
}

export interface HistoryEdit {
	file: string;
	mutations: HistoryMutation[];
}

/** The edit's mutations; null for an edit kind that sets no history statement. */
export function readHistoryEdit(edit: TypedEdit): HistoryEdit | null {
	void edit;
	throw new Error('not built yet');
}

/** The province id of a file under "history/provinces/" whose name starts with digits; null otherwise. */
export function historyProvinceId(file: string): number | null {
	void file;
	throw new Error('not built yet');
}
