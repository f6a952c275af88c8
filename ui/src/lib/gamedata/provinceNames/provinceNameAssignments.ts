// The one-line strip of the namers that give a province a name of their own: which rows it shows, how each is
// described, and where a row's link leads.

/** One row of `get_province_name_assignments`. */
export interface ProvinceNameAssignment {
	key: string;
	label: string;
	kind: 'culture' | 'group' | 'tag';
	name: string;
	capital: string | null;
	source_file: string;
}

/** How many rows the strip shows while collapsed. */
export const COLLAPSED_ROWS = 3;

/** The rows shown and how many the "+N more" button stands for. */
export function shownAssignments(
	rows: readonly ProvinceNameAssignment[],
	expanded: boolean
): { shown: readonly ProvinceNameAssignment[]; hidden: number } {
	const shown = expanded ? rows : rows.slice(0, COLLAPSED_ROWS);
	return { shown, hidden: rows.length - shown.length };
}

/** The kind as the user reads it. */
export function namerKindText(kind: string): string {
	if (kind === 'tag') return 'country';
	if (kind === 'group') return 'culture group';
	return 'culture';
}

/** "Label (kind): name", with " · capital: X" when the namer gives a capital. */
export function assignmentTooltip(row: ProvinceNameAssignment): string {
	const base = `${row.label} (${namerKindText(row.kind)}): ${row.name}`;
	return row.capital === null || row.capital === '' ? base : `${base} · capital: ${row.capital}`;
}
