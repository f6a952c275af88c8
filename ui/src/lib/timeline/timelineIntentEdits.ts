// The timeline's records and the rules behind it: the dated blocks it shows, the intents it emits, their
// order on screen, what confirming an entry's edit form emits, and the edits a host queues for an intent.
import type { TypedEdit } from '$lib/edits/typedEdit';
import { splitGameDate } from '$lib/kit/gameDate';

export interface TimelineEntry {
	/** "" for a value without key. */
	key: string;
	/** A scalar, or the text form of a nested block. */
	value: string;
	isBlock: boolean;
}

/** One dated block of a history file. */
export interface TimelineBlock {
	/** The block's key as written in the file. */
	date: string;
	/** How many earlier blocks of the file carry the same date text. */
	occurrenceIndex: number;
	/** The block's date lies after the date the host evaluates the file at. */
	postStart: boolean;
	entries: TimelineEntry[];
}

export type TimelineIntent =
	| { kind: 'addEntry'; date: string; key: string; value: string }
	| {
			kind: 'editValue';
			date: string;
			occurrenceIndex: number;
			entryIndex: number;
			key: string;
			oldValue: string;
			value: string;
	  }
	| {
			kind: 'editEntry';
			date: string;
			occurrenceIndex: number;
			entryIndex: number;
			oldKey: string;
			oldValue: string;
			key: string;
			value: string;
	  }
	| { kind: 'deleteEntry'; date: string; occurrenceIndex: number; entryIndex: number; key: string; value: string };

/** By year, month, day, then occurrence; blocks equal in all four keep their input order. */
export function sortTimelineBlocks(blocks: readonly TimelineBlock[]): TimelineBlock[] {
	const keyed = blocks.map((block) => ({ block, key: [...splitGameDate(block.date), block.occurrenceIndex] }));
	keyed.sort((a, b) => {
		for (let i = 0; i < 4; i++) if (a.key[i] !== b.key[i]) return a.key[i] - b.key[i];
		return 0;
	});
	return keyed.map(({ block }) => block);
}

/** What "✓" of an entry's edit form does: stay open (empty key), or close with an intent or with none. */
export type EntryEditOutcome = { stay: true } | { stay: false; intent: TimelineIntent | null };

export function entryEditOutcome(
	block: TimelineBlock,
	entryIndex: number,
	keyText: string,
	valueText: string
): EntryEditOutcome {
	const entry = block.entries[entryIndex];
	const key = keyText.trim();
	const value = valueText.trim();
	if (key === '') return { stay: true };
	if (key === entry.key && value === entry.value) return { stay: false, intent: null };
	const { date, occurrenceIndex } = block;
	if (key === entry.key) {
		return {
			stay: false,
			intent: { kind: 'editValue', date, occurrenceIndex, entryIndex, key, oldValue: entry.value, value }
		};
	}
	return {
		stay: false,
		intent: { kind: 'editEntry', date, occurrenceIndex, entryIndex, oldKey: entry.key, oldValue: entry.value, key, value }
	};
}

/** The pending edits of an intent on history file `file`; a dated block is addressed as "{date}#{occurrence}". */
export function timelineIntentEdits(file: string, intent: TimelineIntent): TypedEdit[] {
	switch (intent.kind) {
		case 'addEntry':
			// A new block at the end of the file, also when one of that date exists.
			return [
				{
					kind: 'insertStatement',
					file,
					blockPath: [],
					statement: `${intent.date} = { ${intent.key} = ${intent.value} }`
				}
			];
		case 'editValue':
			return [
				{
					kind: 'setScalar',
					file,
					path: [`${intent.date}#${intent.occurrenceIndex}`, intent.key],
					value: intent.value,
					quoted: false
				}
			];
		case 'editEntry': {
			const block = `${intent.date}#${intent.occurrenceIndex}`;
			return [
				{ kind: 'removeStatement', file, blockPath: [block], key: intent.oldKey, value: intent.oldValue },
				{ kind: 'insertStatement', file, blockPath: [block], statement: `${intent.key} = ${intent.value}` }
			];
		}
		case 'deleteEntry':
			return [
				{
					kind: 'removeStatement',
					file,
					blockPath: [`${intent.date}#${intent.occurrenceIndex}`],
					key: intent.key,
					value: intent.value
				}
			];
	}
}
