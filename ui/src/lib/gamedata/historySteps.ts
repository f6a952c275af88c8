// The undo steps that change a history file the panels show: a change written at the selected date through
// the date routing, and a timeline intent. Each keeps the overlay that shows it in its panel until the next
// reload.
import type { EditComposite, EditQueue } from '$lib/edits/EditQueue';
import type { TypedEdit } from '$lib/edits/typedEdit';
import { pushHistoryEdit } from '$lib/history/datedHistoryEdits';
import { timelineIntentEdits, type TimelineIntent } from '$lib/timeline/timelineIntentEdits';
import { keepOverlay, type HistoryChange, type OverlayStatement } from './historyOverlay';
import type { DatedBlock } from './provinceDetails';

/** The history file a step changes, as its panel shows it. */
export interface HistoryTarget {
	queue: EditQueue;
	file: string;
	/** The file's dated blocks as shown: loaded, with the queued steps folded in. */
	datedBlocks: DatedBlock[];
	/** Null: the change is written at the top level whatever the date. */
	selectedDate: string | null;
	startDate: string;
	/** Edits that go first in every step, e.g. the creation of a file that does not exist yet. */
	leadingEdits: TypedEdit[];
}

/**
 * Where the routed edits put the statements: the top level, a new dated block, or the last shown block of the
 * date, which the writer merges the new block into.
 */
function routedChange(composite: EditComposite, statements: OverlayStatement[], datedBlocks: DatedBlock[]): HistoryChange {
	const date = composite.date;
	if (date === undefined) return { kind: 'top', statements };
	const sameDate = datedBlocks.filter((block) => block.date === date);
	if (sameDate.length === 0) return { kind: 'newBlock', date, statements, at: 'byDate' };
	return { kind: 'append', date, occurrenceIndex: Math.max(...sameDate.map((block) => block.occurrence_index)), statements };
}

/**
 * Pushes a history change through the date routing; the pushed step, or null when it came out empty.
 * `startEdits` write the change at the top level, `statements` are the same change as written in a block.
 */
export function pushHistoryChange(
	target: HistoryTarget,
	label: string,
	startEdits: TypedEdit[],
	statements: OverlayStatement[]
): EditComposite | null {
	const { queue, file, selectedDate, startDate, datedBlocks, leadingEdits } = target;
	const texts = statements.map(({ key, value }) => `${key} = ${value}`);
	const context = selectedDate === null ? null : { file, selectedDate, startDate, datedBlocks };
	if (!pushHistoryEdit(queue, context, label, startEdits, texts, leadingEdits)) return null;
	// Pushed without a coalescing key, so it is the newest step.
	const composite = queue.composites.at(-1)!;
	keepOverlay(composite, { file, changes: [routedChange(composite, statements, datedBlocks)] });
	return composite;
}

function intentLabel(intent: TimelineIntent, name: string): string {
	switch (intent.kind) {
		case 'addEntry':
			return `Add ${intent.key} = ${intent.value} at ${intent.date} to ${name}`;
		case 'editValue':
			return `Set ${intent.key} at ${intent.date} of ${name} to ${intent.value}`;
		case 'editEntry':
			return `Change ${intent.oldKey} = ${intent.oldValue} at ${intent.date} of ${name} to ${intent.key} = ${intent.value}`;
		case 'deleteEntry':
			return `Delete ${intent.key} = ${intent.value} at ${intent.date} from ${name}`;
	}
}

/** The same change to the shown blocks as the intent's edits make to the file. */
function intentChanges(intent: TimelineIntent): HistoryChange[] {
	switch (intent.kind) {
		case 'addEntry':
			return [{ kind: 'newBlock', date: intent.date, statements: [{ key: intent.key, value: intent.value }], at: 'end' }];
		case 'editValue':
			return [{ kind: 'setValue', date: intent.date, occurrenceIndex: intent.occurrenceIndex, key: intent.key, value: intent.value }];
		case 'editEntry': {
			const at = { date: intent.date, occurrenceIndex: intent.occurrenceIndex };
			return [
				{ kind: 'remove', ...at, key: intent.oldKey, value: intent.oldValue },
				{ kind: 'append', ...at, statements: [{ key: intent.key, value: intent.value }] }
			];
		}
		case 'deleteEntry':
			return [{ kind: 'remove', date: intent.date, occurrenceIndex: intent.occurrenceIndex, key: intent.key, value: intent.value }];
	}
}

/** Pushes a timeline intent; `name` is how the label names the entity the file belongs to. */
export function pushTimelineIntent(target: HistoryTarget, name: string, intent: TimelineIntent): EditComposite {
	const { queue, file, leadingEdits } = target;
	const composite: EditComposite = {
		label: intentLabel(intent, name),
		edits: [...leadingEdits, ...timelineIntentEdits(file, intent)]
	};
	queue.push(composite);
	keepOverlay(composite, { file, changes: intentChanges(intent) });
	return composite;
}
