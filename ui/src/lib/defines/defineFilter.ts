// What the Defines view lists of its rows: the filter by text and by "Overridden only", the groups by
// namespace, and the counts of the filter bar.
import type { DefineRow } from './defineRows';

export interface DefineGroup {
	namespace: string;
	rows: DefineRow[];
}

/** Rows whose key, namespace or dotted name holds the query (trimmed, any case), changed ones only when asked. */
export function filterDefineRows(rows: readonly DefineRow[], query: string, changedOnly: boolean): DefineRow[] {
	const needle = query.trim().toLowerCase();
	return rows.filter((row) => (!changedOnly || row.changed) && (needle === '' || row.searchText.includes(needle)));
}

/** Groups in the order of their first row, rows in list order. */
export function groupDefineRows(rows: readonly DefineRow[]): DefineGroup[] {
	const groups = new Map<string, DefineRow[]>();
	for (const row of rows) {
		const group = groups.get(row.entry.namespace);
		if (group) group.push(row);
		else groups.set(row.entry.namespace, [row]);
	}
	return [...groups].map(([namespace, members]) => ({ namespace, rows: members }));
}

export function changedCount(rows: readonly DefineRow[]): number {
	return rows.reduce((count, row) => count + (row.changed ? 1 : 0), 0);
}

/** The toggle's count, shown only when something is changed. */
export function overriddenOnlyCount(changed: number): string {
	return changed === 0 ? '' : `(${changed})`;
}

export function shownOfText(shown: number, total: number): string {
	return `${shown} of ${total}`;
}
