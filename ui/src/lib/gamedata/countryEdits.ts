// The undo steps the country panel queues in the country's history file: a government value set at the
// selected date, an accepted culture added or removed there, a rival or friend added or removed (these
// count only undated, so they are always written at the top level), a timeline intent.
import type { EditComposite, EditQueue } from '$lib/edits/EditQueue';
import type { TypedEdit } from '$lib/edits/typedEdit';
import { setOrInsert } from '$lib/history/topLevelEdit';
import type { TimelineIntent } from '$lib/timeline/timelineIntentEdits';
import type { CountryDetails } from './countryDetails';
import { LIST_KEYS, type CountryField } from './countryHistory';
import { keepOverlay } from './historyOverlay';
import { pushHistoryChange, pushTimelineIntent, type HistoryTarget } from './historySteps';
import { statementText } from './provinceFields';

export interface CountryEditContext {
	queue: EditQueue;
	/** The details as shown: loaded, with the queued steps folded in; its history file is known. */
	details: CountryDetails & { history_file: string };
	/** The keys the file's top level gives a scalar value, with the steps not loaded yet written. */
	topScalars: ReadonlySet<string>;
	selectedDate: string | null;
	startDate: string;
}

/** How labels name the country. */
export function countryName(details: Pick<CountryDetails, 'tag' | 'localized_name'>): string {
	return details.localized_name ? `${details.localized_name} (${details.tag})` : details.tag;
}

function target(context: CountryEditContext, dated = true): HistoryTarget {
	const { queue, details, selectedDate, startDate } = context;
	return {
		queue,
		file: details.history_file,
		datedBlocks: details.dated_blocks,
		selectedDate: dated ? selectedDate : null,
		startDate,
		leadingEdits: []
	};
}

export function setCountryField(context: CountryEditContext, field: CountryField, value: string | number | boolean): EditComposite | null {
	const { queue, details, topScalars } = context;
	const text = statementText(value);
	const { key } = field;
	const file = details.history_file;
	// The core reads the first top-level entry of a key, so that is the one to change.
	const startEdit = setOrInsert(file, key, text, topScalars.has(key));
	const label = `Set ${field.noun} of ${countryName(details)} to ${text}`;
	return pushHistoryChange(target(context), label, [startEdit], [{ key, value: text }]);
}

export function addAcceptedCulture(context: CountryEditContext, culture: string): EditComposite | null {
	const file = context.details.history_file;
	const { add } = LIST_KEYS.accepted_cultures;
	const startEdit: TypedEdit = { kind: 'insertStatement', file, blockPath: [], statement: `${add} = ${culture}` };
	const label = `Add accepted culture ${culture} to ${countryName(context.details)}`;
	return pushHistoryChange(target(context), label, [startEdit], [{ key: add, value: culture }]);
}

export function removeAcceptedCulture(context: CountryEditContext, culture: string): EditComposite | null {
	const file = context.details.history_file;
	const { add, remove } = LIST_KEYS.accepted_cultures;
	const startEdit: TypedEdit = { kind: 'removeStatement', file, blockPath: [], key: add, value: culture };
	const label = `Remove accepted culture ${culture} from ${countryName(context.details)}`;
	return pushHistoryChange(target(context), label, [startEdit], [{ key: remove, value: culture }]);
}

export type Relation = 'historical_rivals' | 'historical_friends';

const RELATION_NOUNS: Record<Relation, string> = { historical_rivals: 'historical rival', historical_friends: 'historical friend' };

export function addRelation(context: CountryEditContext, relation: Relation, tag: string): EditComposite | null {
	const file = context.details.history_file;
	const { add } = LIST_KEYS[relation];
	const startEdit: TypedEdit = { kind: 'insertStatement', file, blockPath: [], statement: `${add} = ${tag}` };
	const label = `Add ${RELATION_NOUNS[relation]} ${tag} to ${countryName(context.details)}`;
	return pushHistoryChange(target(context, false), label, [startEdit], [{ key: add, value: tag }]);
}

export function removeRelation(context: CountryEditContext, relation: Relation, tag: string): EditComposite {
	const { queue, details } = context;
	const { add } = LIST_KEYS[relation];
	const composite: EditComposite = {
		label: `Remove ${RELATION_NOUNS[relation]} ${tag} from ${countryName(details)}`,
		edits: [{ kind: 'removeStatement', file: details.history_file, blockPath: [], key: add, value: tag }]
	};
	queue.push(composite);
	keepOverlay(composite, { file: details.history_file, changes: [{ kind: 'topRemove', key: add, value: tag }] });
	return composite;
}

export function applyCountryTimelineIntent(context: CountryEditContext, intent: TimelineIntent): EditComposite {
	return pushTimelineIntent(target(context), countryName(context.details), intent);
}
