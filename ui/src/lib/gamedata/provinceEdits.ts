// The undo steps the province panel queues: a history field set at the selected date, a core added or
// removed, a timeline intent. Each names the province in its label and starts with the history file's
// creation while the file is new.
import type { EditComposite, EditQueue } from '$lib/edits/EditQueue';
import type { TypedEdit } from '$lib/edits/typedEdit';
import { setOrInsert } from '$lib/history/topLevelEdit';
import type { TimelineIntent } from '$lib/timeline/timelineIntentEdits';
import type { OverlayStatement } from './historyOverlay';
import { pushHistoryChange, pushTimelineIntent, type HistoryTarget } from './historySteps';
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

function historyTarget(context: ProvinceEditContext): HistoryTarget {
	const { queue, details, selectedDate, startDate } = context;
	return { queue, file: details.file, datedBlocks: details.dated_blocks, selectedDate, startDate, leadingEdits: creationEdits(context) };
}

function pushChange(context: ProvinceEditContext, label: string, startEdits: TypedEdit[], statements: OverlayStatement[]) {
	return pushHistoryChange(historyTarget(context), label, startEdits, statements);
}

export function setField(context: ProvinceEditContext, field: ProvinceField, value: string | number | boolean): EditComposite | null {
	const { details } = context;
	const text = statementText(value);
	const { key } = field;
	const startEdit = setOrInsert(details.file, key, text, details.top_level[key] !== null);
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

export function applyTimelineIntent(context: ProvinceEditContext, intent: TimelineIntent): EditComposite {
	return pushTimelineIntent(historyTarget(context), provinceName(context.details), intent);
}
