// Date-aware history writes: where a change built for the undated statements of a history file goes when
// the editors show the file at a selected date (unchanged at the top level, into the dated block of that
// date, or into a new dated block), and the undo step that carries it.
import type { EditQueue } from '$lib/edits/EditQueue';
import type { TypedEdit } from '$lib/edits/typedEdit';
import { gameDateOrdinal } from '$lib/kit/gameDate';

/** One dated block of the file as the request needs it. */
export interface HistoryBlockKeys {
	/** As written in the file. */
	date: string;
	/** How many earlier blocks of the file carry the same date text. */
	occurrenceIndex: number;
	keys: string[];
}

export interface HistoryWriteRequest {
	file: string;
	selectedDate: string | null;
	startDate: string | null;
	datedBlocks: HistoryBlockKeys[];
	/** The change as written at the top level. */
	startEdits: TypedEdit[];
	/** The same change as statement texts, e.g. "owner = FRA". */
	statements: string[];
	/** The keys that dated entries on or before the selected date set. */
	shadowedKeys: ReadonlySet<string>;
}

/** A dated block as the province and country details report it. */
export interface ShownDatedBlock {
	date: string;
	occurrence_index: number;
	entries: { key: string }[];
}

export interface HistoryContext {
	file: string;
	selectedDate: string | null;
	startDate: string | null;
	datedBlocks: ShownDatedBlock[];
}

/**
 * The keys whose shadowing is judged by the key that undoes them in a dated entry; null: never shadowed.
 */
export const COUNTERPART_KEYS: Readonly<Record<string, string | null>> = {
	add_core: 'remove_core',
	remove_core: 'add_core',
	add_claim: 'remove_claim',
	remove_claim: 'add_claim',
	add_permanent_province_modifier: 'remove_province_modifier',
	remove_province_modifier: 'add_permanent_province_modifier',
	add_accepted_culture: 'remove_accepted_culture',
	remove_accepted_culture: 'add_accepted_culture',
	set_estate_privilege: 'remove_estate_privilege',
	remove_estate_privilege: 'set_estate_privilege',
	discovered_by: null,
	add_government_reform: null,
	historical_rival: null,
	historical_friend: null
};

const STATEMENT_KEY = /^\s*([A-Za-z_][A-Za-z0-9_.]*)\s*=/;

/** The keys of every dated block not later than the date; none without a date. */
export function shadowedKeysAt(blocks: readonly HistoryBlockKeys[], selectedDate: string | null): Set<string> {
	const keys = new Set<string>();
	if (selectedDate === null) return keys;
	const at = gameDateOrdinal(selectedDate);
	for (const block of blocks) {
		if (gameDateOrdinal(block.date) <= at) for (const key of block.keys) keys.add(key);
	}
	return keys;
}

/** Whether a dated entry hides any of the statements. */
export function isShadowedAt(statements: readonly string[], shadowedKeys: ReadonlySet<string>): boolean {
	if (shadowedKeys.size === 0) return false;
	return statements.some((statement) => {
		const key = STATEMENT_KEY.exec(statement)?.[1];
		if (key === undefined) return false;
		if (Object.hasOwn(COUNTERPART_KEYS, key)) {
			const counterpart = COUNTERPART_KEYS[key];
			return counterpart !== null && shadowedKeys.has(counterpart);
		}
		return shadowedKeys.has(key);
	});
}

/** The edits of the change at the selected date; `startEdits` itself when the top level is right. */
export function datedHistoryEdits(request: HistoryWriteRequest): TypedEdit[] {
	const { file, selectedDate, startDate, startEdits, statements } = request;
	if (selectedDate === null) return startEdits;
	const later = gameDateOrdinal(selectedDate) > gameDateOrdinal(startDate);
	if (!later && !isShadowedAt(statements, request.shadowedKeys)) return startEdits;
	if (statements.length === 0) return [];
	// When the file has a block of that date, the writer merges the new block into the last of them (the one
	// the game applies last): a key set once takes the new value in place, a list key is added to.
	return [
		{ kind: 'insertDatedBlock', file, date: selectedDate, statement: `${selectedDate} = { ${statements.join(' ')} }` }
	];
}

/**
 * Pushes the change as one undo step, routed by the context's date when there is one, with `leadingEdits`
 * (a new file's creation) first whatever the route. Returns false when nothing was pushed because the change
 * came out empty; the caller tells the user.
 */
export function pushHistoryEdit(
	queue: EditQueue,
	context: HistoryContext | null,
	label: string,
	startEdits: TypedEdit[],
	statements: string[],
	leadingEdits: TypedEdit[] = []
): boolean {
	let edits = startEdits;
	let date: string | undefined;
	if (context !== null && context.selectedDate !== null) {
		const datedBlocks = context.datedBlocks.map((block) => ({
			date: block.date,
			occurrenceIndex: block.occurrence_index,
			keys: block.entries.map((entry) => entry.key)
		}));
		edits = datedHistoryEdits({
			file: context.file,
			selectedDate: context.selectedDate,
			startDate: context.startDate,
			datedBlocks,
			startEdits,
			statements,
			shadowedKeys: shadowedKeysAt(datedBlocks, context.selectedDate)
		});
		if (edits !== startEdits) date = context.selectedDate;
	}
	if (edits.length === 0) return false;
	if (leadingEdits.length > 0) edits = [...leadingEdits, ...edits];
	queue.push(date === undefined ? { label, edits } : { label, edits, date });
	return true;
}
