// The undo steps the province panel queues: a history field set at the selected date, a core added or
// removed, a timeline intent. Each names the province in its label, starts with the history file's creation
// while the file is new, and keeps the overlay that shows it in the panel until the next reload.
import type { EditComposite, EditQueue } from '$lib/edits/EditQueue';
import type { TypedEdit } from '$lib/edits/typedEdit';
import { pushHistoryEdit } from '$lib/history/datedHistoryEdits';
import { timelineIntentEdits, type TimelineIntent } from '$lib/timeline/timelineIntentEdits';
import { keepOverlay, type HistoryChange, type OverlayStatement } from './historyOverlay';
import type { ProvinceDetails } from './provinceDetails';
import { statementText, type ProvinceField } from './provinceFields';

export interface ProvinceEditContext {
	queue: EditQueue;
	/** The details as shown: loaded, with the queued steps folded in. */
	details: ProvinceDetails;
	selectedDate: string | null;
	startDate: string;
	/** The steps saved this session. */
	saved: readonly EditComposite[];
}

/** How labels name the province. */
export function provinceName(details: ProvinceDetails): string {
	return details.localized_name || details.definition_name || `Province ${details.id}`;
}

const createsFile = (composite: EditComposite, file: string) =>
	composite.edits.some((edit) => edit.kind === 'createFile' && edit.file === file);

/** The file's creation while it does not exist and no queued or saved step creates it (a second would empty it). */
export function creationEdits(context: ProvinceEditContext): TypedEdit[] {
	const { details, queue, saved } = context;
	if (details.exists) return [];
	if ([...queue.composites, ...saved].some((composite) => createsFile(composite, details.file))) return [];
	return [{ kind: 'createFile', file: details.file, text: '' }];
}

/** Where the routed edits put the statements: the top level, a new dated block, or the last block of the date. */
function routedChange(composite: EditComposite, statements: OverlayStatement[]): HistoryChange {
	const date = composite.date;
	if (date === undefined) return { kind: 'top', statements };
	const into = composite.edits.find((edit) => edit.kind === 'insertStatement' && edit.blockPath.length === 1);
	if (into?.kind !== 'insertStatement') return { kind: 'newBlock', date, statements, at: 'byDate' };
	const element = into.blockPath[0];
	const occurrenceIndex = element === date ? 0 : Number(element.slice(date.length + 1));
	return { kind: 'append', date, occurrenceIndex, statements };
}

/** Pushes a history change through the date routing; the pushed step, or null when it came out empty. */
function pushChange(
	context: ProvinceEditContext,
	label: string,
	startEdits: TypedEdit[],
	statements: OverlayStatement[]
): EditComposite | null {
	const { queue, details, selectedDate, startDate } = context;
	const texts = statements.map(({ key, value }) => `${key} = ${value}`);
	const historyContext = { file: details.file, selectedDate, startDate, datedBlocks: details.dated_blocks };
	if (!pushHistoryEdit(queue, historyContext, label, startEdits, texts, creationEdits(context))) return null;
	// Pushed without a coalescing key, so it is the newest step.
	const composite = queue.composites.at(-1)!;
	keepOverlay(composite, { file: details.file, changes: [routedChange(composite, statements)] });
	return composite;
}

export function setField(context: ProvinceEditContext, field: ProvinceField, value: string | number | boolean): EditComposite | null {
	const { details } = context;
	const text = statementText(value);
	const { key } = field;
	const startEdit: TypedEdit =
		details.top_level[key] !== null
			? { kind: 'setScalar', file: details.file, path: [key], value: text, quoted: false }
			: { kind: 'insertStatement', file: details.file, blockPath: [], statement: `${key} = ${text}` };
	const label = `Set ${field.noun} of ${provinceName(details)} to ${text}`;
	return pushChange(context, label, [startEdit], [{ key, value: text }]);
}

export function addCore(context: ProvinceEditContext, tag: string): EditComposite | null {
	const { details } = context;
	const startEdit: TypedEdit = { kind: 'insertStatement', file: details.file, blockPath: [], statement: `add_core = ${tag}` };
	return pushChange(context, `Add core ${tag} to ${provinceName(details)}`, [startEdit], [{ key: 'add_core', value: tag }]);
}

export function removeCore(context: ProvinceEditContext, tag: string): EditComposite | null {
	const { details } = context;
	const startEdit: TypedEdit = { kind: 'removeStatement', file: details.file, blockPath: [], key: 'add_core', value: tag };
	// At the top level the statement goes; the shown cores lose the tag either way.
	return pushChange(context, `Remove core ${tag} from ${provinceName(details)}`, [startEdit], [{ key: 'remove_core', value: tag }]);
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

export function applyTimelineIntent(context: ProvinceEditContext, intent: TimelineIntent): EditComposite {
	const { queue, details } = context;
	const composite: EditComposite = {
		label: intentLabel(intent, provinceName(details)),
		edits: [...creationEdits(context), ...timelineIntentEdits(details.file, intent)]
	};
	queue.push(composite);
	keepOverlay(composite, { file: details.file, changes: intentChanges(intent) });
	return composite;
}
