// The undo steps the calendar editor pushes for a changed month name, year label or playable-range bound;
// null when the entry says what is already shown.
import type { EditComposite } from '$lib/edits/EditQueue';
import { rangeBoundEdit, type RangeBound } from '$lib/edits/typedEdit';
import { WORLD_YEAR_KEY, compareGameDates } from '$lib/kit/gameDate';

export function monthRenameComposite(key: string, shown: string | undefined, input: string): EditComposite | null {
	const text = input.trim();
	if (text === (shown ?? '')) return null;
	return {
		label: `Rename month "${key}"`,
		edits: [{ kind: 'locOverride', key, value: text }],
		coalesceKey: `month:${key}`
	};
}

export function yearLabelComposite(shown: string | null, input: string): EditComposite | null {
	const text = input.trim();
	if (text === (shown ?? '')) return null;
	return {
		label: `Edit year label (${WORLD_YEAR_KEY})`,
		edits: [{ kind: 'locOverride', key: WORLD_YEAR_KEY, value: text }],
		coalesceKey: `loc:${WORLD_YEAR_KEY}`
	};
}

export function rangeBoundComposite(bound: RangeBound, shown: string, date: string): EditComposite | null {
	if (compareGameDates(date, shown) === 0) return null;
	const side = bound === 'START_DATE' ? 'start' : 'end';
	return {
		label: `Set ${side} of playable range`,
		edits: [rangeBoundEdit(bound, date)],
		coalesceKey: `define:${bound}`
	};
}
