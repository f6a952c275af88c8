// The Defines view's list as lines of one height (group headers and the rows of expanded groups) and the
// lines drawn for a scroll position: a list of thousands of defines draws only what is in sight, so that a
// keystroke in the filter costs the same for ten rows as for all of them.
import { linesInView } from '$lib/kit/linesInView';
import type { DefineGroup } from './defineFilter';
import type { DefineRow } from './defineRows';

/** Pixels per line, header or row. */
export const DEFINE_LINE_HEIGHT = 30;

/** Lines drawn beyond each edge of the view, so that Tab always finds the next row drawn. */
export const DEFINE_LINE_OVERSCAN = 12;

export type DefineLine =
	| { kind: 'group'; id: string; namespace: string; count: number; collapsed: boolean }
	| { kind: 'row'; id: string; row: DefineRow };

export function defineLines(groups: readonly DefineGroup[], collapsed: ReadonlySet<string>): DefineLine[] {
	const lines: DefineLine[] = [];
	for (const group of groups) {
		const isCollapsed = collapsed.has(group.namespace);
		lines.push({ kind: 'group', id: `group:${group.namespace}`, namespace: group.namespace, count: group.rows.length, collapsed: isCollapsed });
		if (isCollapsed) continue;
		for (const row of group.rows) lines.push({ kind: 'row', id: row.entry.dotted, row });
	}
	return lines;
}

/** The lines [start, end) to draw for the view's scroll offset and height. */
export function drawnLines(scrollTop: number, viewHeight: number, lineCount: number): { start: number; end: number } {
	return linesInView(scrollTop, viewHeight, lineCount, DEFINE_LINE_HEIGHT, DEFINE_LINE_OVERSCAN);
}
