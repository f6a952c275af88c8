// A country's relations as the Diplomacy tab shows them: the saved blocks `get_diplomacy` answered, with the
// queued removals, date changes and new blocks folded in. Edits address a saved block as "{key}#{n}" counted in
// the file as it will be when they apply, so each removal before them shifts the count: the walk below keeps,
// per file and key, the saved indices removed so far and maps every address back to the block it was made for.
// A saved block's index there is its `edit_block_index`, which counts the blocks of its key as the save does
// (an "Alliance" block counts for "alliance"), not its `block_index` among the relations.
import { gameDateOrdinal, readsAsGameDate } from '$lib/kit/gameDate';
import { asciiLower, type TypedEdit } from '$lib/edits/typedEdit';

export interface RelationExtra {
	key: string;
	value: string;
}

/** One relation block as `get_diplomacy` answers it, or a queued one (`pending`, both indices -1). */
export interface DiplomaticRelation {
	relation_type: string;
	subject_type: string | null;
	first: string | null;
	second: string | null;
	start_date: string | null;
	end_date: string | null;
	active_at_start: boolean;
	file: string;
	block_key: string;
	block_index: number;
	raw_extra: RelationExtra[];
	edit_block_index: number;
	pending?: boolean;
}

export const DIPLOMACY_FOLDER = 'history/diplomacy/';
export const DIVERAR_DIPLOMACY_FILE = 'history/diplomacy/zz_rktoolkit_diplomacy.txt';
/** The block keys a queued text can add. */
export const RELATION_BLOCK_KEYS = ['alliance', 'guarantee', 'royal_marriage', 'warning', 'vassal', 'union', 'march', 'dependency'] as const;
/** Subject types written as a block key of their own rather than inside a dependency block. */
export const KEYED_SUBJECT_TYPES = ['vassal', 'union', 'march'] as const;

export type RelationDateField = 'start_date' | 'end_date';

function blockId(file: string, key: string): string {
	return `${file}\n${asciiLower(key)}`;
}

/** The first position in the sorted `list` whose entry is at least `value`. */
function lowerBound(list: readonly number[], value: number): number {
	let low = 0;
	let high = list.length;
	while (low < high) {
		const mid = (low + high) >> 1;
		if (list[mid] < value) low = mid + 1;
		else high = mid;
	}
	return low;
}

/** The saved relation blocks that queued removals take out, per file and key (ASCII case folded, as the save counts). */
export class RemovedBlocks {
	// Sorted saved indices per `blockId`.
	#removed = new Map<string, number[]>();

	/** The saved index that the address `n` reaches now. */
	savedIndex(file: string, key: string, n: number): number {
		return this.savedIndexOf(blockId(file, key), n);
	}

	/** The address that reaches the saved block `index` now. */
	addressOf(file: string, key: string, index: number): number {
		const removed = this.#removed.get(blockId(file, key));
		return removed ? index - lowerBound(removed, index) : index;
	}

	has(file: string, key: string, index: number): boolean {
		const removed = this.#removed.get(blockId(file, key));
		if (!removed) return false;
		const at = lowerBound(removed, index);
		return at < removed.length && removed[at] === index;
	}

	savedIndexOf(id: string, n: number): number {
		const removed = this.#removed.get(id);
		if (!removed) return n;
		// removed[j] - j counts the blocks still there before removed[j]: the first j where that passes n is the
		// number of removed blocks before the one addressed.
		let low = 0;
		let high = removed.length;
		while (low < high) {
			const mid = (low + high) >> 1;
			if (removed[mid] - mid <= n) low = mid + 1;
			else high = mid;
		}
		return n + low;
	}

	/** Records the removal of the block at address `n` of `blockId`; answers its saved index. */
	removeAt(id: string, n: number): number {
		const index = this.savedIndexOf(id, n);
		let removed = this.#removed.get(id);
		if (!removed) this.#removed.set(id, (removed = []));
		removed.splice(lowerBound(removed, index), 0, index);
		return index;
	}
}

/** "alliance#3" as its key and number; null without a "#" and digits at the end. */
function parseAddress(text: string): { key: string; n: number } | null {
	const hash = text.lastIndexOf('#');
	if (hash < 0 || hash === text.length - 1) return null;
	let n = 0;
	for (let at = hash + 1; at < text.length; at++) {
		const digit = text.charCodeAt(at) - 48;
		if (digit < 0 || digit > 9) return null;
		n = n * 10 + digit;
	}
	return { key: text.slice(0, hash), n };
}

function dateField(text: string): RelationDateField | null {
	return text === 'start_date' || text === 'end_date' ? text : null;
}

/** Whether the relation holds at `date`; a date that does not read counts as absent. */
export function activeAt(start: string | null, end: string | null, date: string): boolean {
	const at = gameDateOrdinal(date);
	if (start !== null && readsAsGameDate(start) && gameDateOrdinal(start) > at) return false;
	if (end !== null && readsAsGameDate(end) && gameDateOrdinal(end) < at) return false;
	return true;
}

const PENDING_BLOCK = /([A-Za-z_]+)\s*=\s*\{([^{}]*)\}/g;
const PENDING_PAIR = /([a-z_]+)\s*=\s*(?:"([A-Za-z0-9_.-]*)"|([A-Za-z0-9_.-]+))/g;
const RECOGNISED = new Set<string>(RELATION_BLOCK_KEYS);
const KEYED = new Set<string>(KEYED_SUBJECT_TYPES);

/** `relation` judged at `date`. */
function judgedAt(relation: DiplomaticRelation, date: string): DiplomaticRelation {
	return { ...relation, active_at_start: activeAt(relation.start_date, relation.end_date, date) };
}

/** The relation blocks of a queued text, in text order, judged at `referenceDate` (the project's start date). */
export function parsePendingRelations(file: string, text: string, referenceDate: string): DiplomaticRelation[] {
	return readPendingRelations(file, text).map((relation) => judgedAt(relation, referenceDate));
}

// Not judged yet: the reading is kept per queued edit, the judgement depends on the reference date.
function readPendingRelations(file: string, text: string): DiplomaticRelation[] {
	const found: DiplomaticRelation[] = [];
	for (const block of text.matchAll(PENDING_BLOCK)) {
		const key = block[1];
		if (!RECOGNISED.has(key)) continue;
		const pairs = new Map<string, string>();
		for (const pair of block[2].matchAll(PENDING_PAIR)) {
			if (!pairs.has(pair[1])) pairs.set(pair[1], pair[2] ?? pair[3]);
		}
		const dependency = KEYED.has(key) || key === 'dependency';
		const start = pairs.get('start_date') ?? null;
		const end = pairs.get('end_date') ?? null;
		found.push({
			relation_type: dependency ? 'dependency' : key,
			subject_type: KEYED.has(key) ? key : key === 'dependency' ? (pairs.get('subject_type') ?? null) : null,
			first: pairs.get('first') ?? null,
			second: pairs.get('second') ?? null,
			start_date: start,
			end_date: end,
			active_at_start: false,
			file,
			block_key: key,
			block_index: -1,
			raw_extra: [],
			edit_block_index: -1,
			pending: true
		});
	}
	return found;
}

type RelationDates = Partial<Record<RelationDateField, string>>;

export interface RelationOverlay {
	removed: RemovedBlocks;
	/** Re-dated fields per file and key, then per saved index. */
	dates: Map<string, Map<number, RelationDates>>;
	added: DiplomaticRelation[];
}

/** What one queued edit does to the relations, read once per edit. */
type RelationStep =
	| { op: 'remove'; id: string; n: number }
	| { op: 'date'; id: string; n: number; field: RelationDateField; value: string }
	| { op: 'add'; relations: DiplomaticRelation[] }
	| { op: 'none' };

const NO_STEP: RelationStep = { op: 'none' };

function dateStep(file: string, address: string, field: RelationDateField | null, value: string): RelationStep {
	const target = parseAddress(address);
	return target === null || field === null ? NO_STEP : { op: 'date', id: blockId(file, target.key), n: target.n, field, value };
}

function readStep(edit: TypedEdit): RelationStep {
	if (!('file' in edit) || typeof edit.file !== 'string' || !edit.file.startsWith(DIPLOMACY_FOLDER)) return NO_STEP;
	if (edit.kind === 'removeStatement') {
		const target = edit.blockPath.length === 0 ? parseAddress(edit.key) : null;
		return target === null ? NO_STEP : { op: 'remove', id: blockId(edit.file, target.key), n: target.n };
	}
	if (edit.kind === 'setScalar') return edit.path.length === 2 ? dateStep(edit.file, edit.path[0], dateField(edit.path[1]), edit.value) : NO_STEP;
	if (edit.kind === 'insertStatement') {
		const split = edit.statement.indexOf('=');
		if (edit.blockPath.length !== 1 || split <= 0) return NO_STEP;
		return dateStep(edit.file, edit.blockPath[0], dateField(edit.statement.slice(0, split).trim()), edit.statement.slice(split + 1).trim());
	}
	if (edit.kind === 'appendText') return { op: 'add', relations: readPendingRelations(edit.file, edit.text) };
	return NO_STEP;
}

// Queued edits are kept by identity and never changed, so a queue change reads only the edits it added.
const readSteps = new WeakMap<TypedEdit, RelationStep>();

function stepOf(edit: TypedEdit): RelationStep {
	let step = readSteps.get(edit);
	if (step === undefined) readSteps.set(edit, (step = readStep(edit)));
	return step;
}

/** One pass over the queued edits, in order. */
export function relationOverlay(edits: readonly TypedEdit[]): RelationOverlay {
	const removed = new RemovedBlocks();
	const dates = new Map<string, Map<number, RelationDates>>();
	const added: DiplomaticRelation[] = [];
	for (const edit of edits) {
		const step = stepOf(edit);
		if (step.op === 'remove') {
			removed.removeAt(step.id, step.n);
		} else if (step.op === 'date') {
			let blocks = dates.get(step.id);
			if (!blocks) dates.set(step.id, (blocks = new Map()));
			const index = removed.savedIndexOf(step.id, step.n);
			const changed = blocks.get(index);
			if (changed) changed[step.field] = step.value;
			else blocks.set(index, { [step.field]: step.value });
		} else if (step.op === 'add') {
			for (const relation of step.relations) added.push(relation);
		}
	}
	return { removed, dates, added };
}

/**
 * The relations of `tag` with the queued edits applied: surviving saved ones in answer order, then the pending ones.
 * Queued and re-dated relations are judged at `referenceDate`, the project's start date, whatever the view date.
 */
export function effectiveRelations(
	saved: readonly DiplomaticRelation[],
	edits: readonly TypedEdit[],
	tag: string,
	referenceDate: string
): DiplomaticRelation[] {
	const overlay = relationOverlay(edits);
	const shown: DiplomaticRelation[] = [];
	for (const relation of saved) {
		if (overlay.removed.has(relation.file, relation.block_key, relation.edit_block_index)) continue;
		const changed = overlay.dates.get(blockId(relation.file, relation.block_key))?.get(relation.edit_block_index);
		if (changed === undefined) {
			shown.push(relation);
			continue;
		}
		shown.push(judgedAt({ ...relation, start_date: changed.start_date ?? relation.start_date, end_date: changed.end_date ?? relation.end_date }, referenceDate));
	}
	for (const relation of overlay.added) {
		if (relation.first === tag || relation.second === tag) shown.push(judgedAt(relation, referenceDate));
	}
	return shown;
}
