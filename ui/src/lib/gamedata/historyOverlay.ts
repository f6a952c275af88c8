// What the panels' queued steps change in the history they show, kept beside each step by identity, and the
// province details shown with them folded in. The loaded details never change: an undo, redo or discard only
// changes which steps are still queued, so the shown history is always the loaded one plus exactly those.
import type { EditComposite } from '$lib/edits/EditQueue';
import { gameDateOrdinal } from '$lib/kit/gameDate';
import type { DatedBlock, ProvinceDetails, ProvinceHistoryFields } from './provinceDetails';
import { applyHistoryStatement, fieldOfStatementKey } from './provinceFields';

export interface OverlayStatement {
	key: string;
	value: string;
}

/** A dated block is named by its date text and its occurrence among the blocks of that text. */
interface BlockAt {
	date: string;
	occurrenceIndex: number;
}

export type HistoryChange =
	/** Statements written at the top level, in order. */
	| { kind: 'top'; statements: OverlayStatement[] }
	/** The first top-level entry of that key and value leaves. */
	| { kind: 'topRemove'; key: string; value: string }
	/** A new dated block: at the end of the file, or before the first block dated later. */
	| { kind: 'newBlock'; date: string; statements: OverlayStatement[]; at: 'end' | 'byDate' }
	/** Statements added at the end of a block. */
	| ({ kind: 'append'; statements: OverlayStatement[] } & BlockAt)
	/** The first entry of the key in a block takes the value. */
	| ({ kind: 'setValue'; key: string; value: string } & BlockAt)
	/** The first entry of that key and value leaves a block. */
	| ({ kind: 'remove'; key: string; value: string } & BlockAt);

/** What one step changes in one file, as a panel shows it. */
export interface Overlay<C> {
	file: string;
	changes: C[];
}

export type HistoryOverlay = Overlay<HistoryChange>;

/** The overlays of one kind of change, kept beside their steps by identity. */
export class OverlayStore<C> {
	#kept = new WeakMap<EditComposite, Overlay<C>>();

	keep(composite: EditComposite, overlay: Overlay<C>): void {
		this.#kept.set(composite, overlay);
	}

	/** The overlays of the steps, in step order, that change `file`. */
	for(composites: readonly EditComposite[], file: string): Overlay<C>[] {
		return composites.flatMap((composite) => {
			const overlay = this.#kept.get(composite);
			return overlay && overlay.file === file ? [overlay] : [];
		});
	}
}

const historyOverlays = new OverlayStore<HistoryChange>();

export function keepOverlay(composite: EditComposite, overlay: HistoryOverlay): void {
	historyOverlays.keep(composite, overlay);
}

/** The overlays of the steps, in step order, that change `file`. */
export function overlaysFor(composites: readonly EditComposite[], file: string): HistoryOverlay[] {
	return historyOverlays.for(composites, file);
}

const isBlockText = (value: string) => value.trim().startsWith('{');

const entriesOf = (statements: readonly OverlayStatement[]) =>
	statements.map(({ key, value }) => ({ key, value, is_block: isBlockText(value) }));

function findBlock(blocks: DatedBlock[], at: BlockAt): DatedBlock | undefined {
	return blocks.find((block) => block.date === at.date && block.occurrence_index === at.occurrenceIndex);
}

/** Changes the dated blocks in place as the change changes the file's. */
export function changeBlocks(blocks: DatedBlock[], change: HistoryChange, viewOrdinal: number): void {
	switch (change.kind) {
		case 'top':
		case 'topRemove':
			return;
		case 'newBlock': {
			const ordinal = gameDateOrdinal(change.date);
			const block: DatedBlock = {
				date: change.date,
				post_start: ordinal > viewOrdinal,
				occurrence_index: blocks.filter((other) => other.date === change.date).length,
				entries: entriesOf(change.statements)
			};
			const later = change.at === 'byDate' ? blocks.findIndex((other) => gameDateOrdinal(other.date) > ordinal) : -1;
			if (later < 0) blocks.push(block);
			else blocks.splice(later, 0, block);
			return;
		}
		case 'append':
			findBlock(blocks, change)?.entries.push(...entriesOf(change.statements));
			return;
		case 'setValue': {
			const entry = findBlock(blocks, change)?.entries.find((candidate) => candidate.key === change.key && !candidate.is_block);
			if (entry) entry.value = change.value;
			return;
		}
		case 'remove': {
			const entries = findBlock(blocks, change)?.entries;
			const at = entries?.findIndex((entry) => entry.key === change.key && entry.value === change.value) ?? -1;
			if (entries && at >= 0) entries.splice(at, 1);
			return;
		}
	}
}

export function changedKeys(change: HistoryChange): string[] {
	return change.kind === 'top' || change.kind === 'newBlock' || change.kind === 'append'
		? change.statements.map((statement) => statement.key)
		: [change.key];
}

/** The shown fields the overlays' changes touch, each statement key read as a field by `fieldOf`. */
export function touchedFields<F>(overlays: readonly HistoryOverlay[], fieldOf: (key: string) => F | null): Set<F> {
	const touched = new Set<F>();
	for (const change of overlays.flatMap((overlay) => overlay.changes)) {
		for (const key of changedKeys(change)) {
			const field = fieldOf(key);
			if (field !== null) touched.add(field);
		}
	}
	return touched;
}

/** The province history fields the overlays change; given the queued steps' overlays, those to mark as edited. */
export function editedProvinceFields(overlays: readonly HistoryOverlay[]): Set<keyof ProvinceHistoryFields> {
	return touchedFields(overlays, fieldOfStatementKey);
}

/** The values after the top level and every block dated on or before the view date, in file order. */
function valuesAt(topLevel: ProvinceHistoryFields, blocks: readonly DatedBlock[], viewOrdinal: number): ProvinceHistoryFields {
	const fields = structuredClone(topLevel);
	for (const block of blocks) {
		if (gameDateOrdinal(block.date) > viewOrdinal) continue;
		for (const entry of block.entries) if (!entry.is_block) applyHistoryStatement(fields, entry.key, entry.value);
	}
	return fields;
}

/**
 * The loaded details with the overlays folded in, in order, as the history stands at `viewDate`; the loaded
 * record itself when there are none. Values at the date are worked out again only for the fields a change
 * touches, so every other value stays the core's.
 */
export function showDetails(loaded: ProvinceDetails, overlays: readonly HistoryOverlay[], viewDate: string): ProvinceDetails {
	if (overlays.length === 0) return loaded;
	const viewOrdinal = gameDateOrdinal(viewDate);
	const topLevel = structuredClone(loaded.top_level);
	const blocks = structuredClone(loaded.dated_blocks);
	for (const change of overlays.flatMap((overlay) => overlay.changes)) {
		if (change.kind === 'top') for (const { key, value } of change.statements) applyHistoryStatement(topLevel, key, value);
		changeBlocks(blocks, change, viewOrdinal);
	}
	const touched = editedProvinceFields(overlays);
	const effective = structuredClone(loaded.effective_1444);
	if (touched.size > 0) {
		const worked = valuesAt(topLevel, blocks, viewOrdinal);
		for (const field of touched) (effective as unknown as Record<string, unknown>)[field] = worked[field];
	}
	return { ...loaded, owner: effective.owner, top_level: topLevel, effective_1444: effective, dated_blocks: blocks };
}
