// The Defines view's rows: each define as `get_defines` answers it with the value it has now (its newest
// pending "setDefine", else the loaded value) and the lower-cased text the filter searches.
import { DEFAULT_DEFINE_NAMESPACE, type DefineValueType, type TypedEdit } from '$lib/edits/typedEdit';

/** One define of the installation or the mod. */
export interface DefineEntry {
	namespace: string;
	key: string;
	/** "NDefines.{namespace}.{key}". */
	dotted: string;
	/** The mod's value when it has one, else the installation's; without quotes. */
	value: string;
	valueType: DefineValueType;
	/** The installation's value; null when only the mod has the define. */
	baseValue: string | null;
	overridden: boolean;
}

export interface DefineRow {
	entry: DefineEntry;
	current: string;
	/** Pending or written by the mod. */
	changed: boolean;
	/** The dotted name lower-cased: it holds the key and the namespace too, so one test covers all three. */
	searchText: string;
}

const pairKey = (namespace: string, key: string) => `${namespace}\u0000${key}`;

/** The newest pending value of each define, by namespace and key. */
export function pendingDefineValues(edits: readonly TypedEdit[]): Map<string, string> {
	const values = new Map<string, string>();
	for (const edit of edits) {
		if (edit.kind === 'setDefine') values.set(pairKey(edit.namespace ?? DEFAULT_DEFINE_NAMESPACE, edit.key), edit.value);
	}
	return values;
}

/** The rows in list order; `edits` are the pending ones, oldest first. */
export function defineRows(entries: readonly DefineEntry[], edits: readonly TypedEdit[]): DefineRow[] {
	const pending = pendingDefineValues(edits);
	return entries.map((entry) => {
		const value = pending.get(pairKey(entry.namespace, entry.key));
		return {
			entry,
			current: value ?? entry.value,
			changed: value !== undefined || entry.overridden,
			searchText: entry.dotted.toLowerCase()
		};
	});
}
