// The undo steps the start-date list pushes: widening the playable range and adding a start date.
import type { EditComposite } from '$lib/edits/EditQueue';
import { rangeBoundEdit, type RangeBound, type TypedEdit } from '$lib/edits/typedEdit';
import { compareGameDates } from '$lib/kit/gameDate';

/** The new bookmark file `scaffold_bookmark` proposes; nothing has been written yet. */
export interface BookmarkScaffold {
	file: string;
	text: string;
	nameKey: string;
	descKey: string;
	outOfRange: boolean;
	rangeStart: string;
	rangeEnd: string;
}

/** Shares its coalesce key with the calendar editor's bound, so repeated widening is one undo step. */
export function extendRangeComposite(bound: RangeBound, date: string): EditComposite {
	const side = bound === 'START_DATE' ? 'start' : 'end';
	return {
		label: `Extend playable ${side} to ${date}`,
		edits: [rangeBoundEdit(bound, date)],
		coalesceKey: `define:${bound}`
	};
}

export function addStartDateComposite(name: string, date: string, scaffold: BookmarkScaffold): EditComposite {
	const edits: TypedEdit[] = [
		{ kind: 'createFile', file: scaffold.file, text: scaffold.text },
		{ kind: 'locOverride', key: scaffold.nameKey, value: name },
		{ kind: 'locOverride', key: scaffold.descKey, value: `Start date added with RK Diverar (${date}).` }
	];
	if (scaffold.outOfRange) {
		if (compareGameDates(date, scaffold.rangeStart) < 0) edits.push(rangeBoundEdit('START_DATE', date));
		if (compareGameDates(date, scaffold.rangeEnd) > 0) edits.push(rangeBoundEdit('END_DATE', date));
	}
	return { label: `Add start date "${name}"`, edits };
}
