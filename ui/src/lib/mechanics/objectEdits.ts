// The undo steps the mechanics object editor queues, one per user action: the edits, the label and the
// coalesceKey that keeps typing in one field one step. A value the save would refuse is refused here with the
// field's message, and a change that leaves nothing to write gives null.
import type { EditComposite, EditQueue } from '$lib/edits/EditQueue';
import { asciiLower, samePath, statementKey, type BlockPath, type TypedEdit } from '$lib/edits/typedEdit';
import { modifierBlockText, type ModifierRow } from '$lib/kit/modifierValues';
import { keyOf } from '$lib/kit/scriptWord';
import {
	numberTextOf,
	NUMBER_MESSAGE,
	quotedTextOf,
	QUOTED_TEXT_MESSAGE,
	wholeNumberTextOf,
	WHOLE_NUMBER_MESSAGE,
	WORD_MESSAGE
} from '$lib/kit/typedScript';
import { isValidObjectKey } from '$lib/script/objectKeys';
import {
	claimedKeys,
	containerPath,
	currentBlockPresent,
	currentColor,
	currentSelfRows,
	currentSubGroupEntries,
	currentTokens,
	objectBlockPath,
	objectEditKey,
	pendingEdits,
	scalarQuoted,
	type CurrentOrderedChild,
	type CurrentSelfRow
} from './currentValues';
import { childBlockBody } from './objectText';
import type { ListField, MechanicFamily, MechanicObject, ModifierBlock, ScalarField, ScalarKind, SubGroup } from './types';

/** What an action gives: the step to push, the message of a value refused, or null when there is nothing to write. */
export type EditStep = EditComposite | string | null;

/** A checked value, the message of a refused one, or null for an emptied field that writes nothing. */
export type Checked = { value: string } | string | null;

/** A field's typed text as its kind lets it be written: the field rule every mechanics editor follows. */
export function checkedValue(kind: ScalarKind, quoted: boolean, text: string): Checked {
	if (quoted) {
		const value = quotedTextOf(text);
		return value === null ? QUOTED_TEXT_MESSAGE : { value };
	}
	if (text.trim() === '') return null;
	if (kind === 'num') {
		const value = numberTextOf(text);
		return value === null ? NUMBER_MESSAGE : { value };
	}
	if (kind === 'int') {
		const value = wholeNumberTextOf(text);
		return value === null ? WHOLE_NUMBER_MESSAGE : { value };
	}
	const value = keyOf(text);
	return value === null ? WORD_MESSAGE : { value };
}

/** Rows whose keys and values are single words, trimmed; null while a value is emptied. */
export function checkedRows(rows: readonly ModifierRow[]): ModifierRow[] | string | null {
	const out: ModifierRow[] = [];
	for (const row of rows) {
		if (row.key.trim() === '' || row.value.trim() === '') return null;
		const key = keyOf(row.key);
		const value = keyOf(row.value);
		if (key === null || value === null) return WORD_MESSAGE;
		out.push({ key, value });
	}
	return out;
}

/** A line or block of the object written by one action. */
export interface Line {
	file: string;
	/** The block holding the line. */
	parent: BlockPath;
	key: string;
	/** Read from the file. */
	present: boolean;
	label: string;
	coalesceKey: string;
}

/**
 * Whether an insertion of the line is pending in a step that stays on the queue; the last step does not stay
 * when the new one carries its coalesceKey, as it replaces it.
 */
function insertionStays(queue: EditQueue, line: Line): boolean {
	const composites = queue.composites;
	const end = composites.at(-1)?.coalesceKey === line.coalesceKey ? composites.length - 1 : composites.length;
	for (let i = 0; i < end; i++) {
		if (composites[i].edits.some((edit) => insertsLine(edit, line))) return true;
	}
	return false;
}

function insertsLine(edit: TypedEdit, line: Line): boolean {
	return edit.kind === 'insertStatement' && edit.file === line.file && samePath(edit.blockPath, line.parent) && statementKey(edit.statement) === line.key;
}

/**
 * Whether the new step replaces the last one and that one inserts the line: a record read with the pending
 * edits shows the line present, yet setting it in place of its own insertion would fail at the save.
 */
function replacesInsertion(queue: EditQueue, line: Line): boolean {
	const last = queue.composites.at(-1);
	return last?.coalesceKey === line.coalesceKey && last.edits.some((edit) => insertsLine(edit, line));
}

/**
 * The step that writes a line: `set` where the line is in the file or a pending insertion puts it there (a
 * second insertion would write it twice), else the insertion of `statement`.
 */
function lineStep(queue: EditQueue, line: Line, set: TypedEdit, statement: string): EditComposite {
	const exists = !replacesInsertion(queue, line) && (line.present || insertionStays(queue, line));
	const edit: TypedEdit = exists ? set : { kind: 'insertStatement', file: line.file, blockPath: [...line.parent], statement };
	return { label: line.label, coalesceKey: line.coalesceKey, edits: [edit] };
}

/**
 * The head of an object's coalesceKeys, as the editor showing it names its steps: "est" for an estate object
 * (the estate views name their families "estate_…" when they show one in this editor's shape), "reb" for a
 * rebel faction (family "rebel_types"), else "mec".
 */
function coalesceRoot(obj: MechanicObject): string {
	if (obj.family.startsWith('estate_')) return 'est';
	return obj.family === 'rebel_types' ? 'reb' : 'mec';
}

/** A line of the object's own block; `kind` and `segment` name its steps' coalesceKey. */
function objectLine(obj: MechanicObject, key: string, present: boolean, kind: string, segment = key): Line {
	return {
		file: obj.file,
		parent: objectBlockPath(obj),
		key,
		present,
		label: `Edit ${key} of ${obj.key}`,
		coalesceKey: `${coalesceRoot(obj)}${kind}:${obj.file}:${objectEditKey(obj)}:${segment}`
	};
}

function scalarLine(obj: MechanicObject, key: string, present: boolean, coalesceSegment = key): Line {
	return objectLine(obj, key, present, 'sc', coalesceSegment);
}

/** The step that writes a scalar line: its setScalar, or its insertion where the block lacks the line. */
export function scalarLineStep(queue: EditQueue, line: Line, value: string, quoted: boolean): EditComposite {
	const set: TypedEdit = { kind: 'setScalar', file: line.file, path: [...line.parent, line.key], value, quoted };
	return lineStep(queue, line, set, `${line.key} = ${quoted ? `"${value}"` : value}`);
}

export function blockLineStep(queue: EditQueue, line: Line, body: string): EditComposite {
	const set: TypedEdit = { kind: 'setBlock', file: line.file, path: [...line.parent, line.key], value: body };
	return lineStep(queue, line, set, body === '' ? `${line.key} = { }` : `${line.key} = { ${body} }`);
}

/** A bare value typed into a line of any object: checked by its kind (a free text as one word). */
export function typedLineStep(queue: EditQueue, line: Line, kind: ScalarKind, text: string): EditStep {
	const checked = checkedValue(kind, false, text);
	if (checked === null || typeof checked === 'string') return checked;
	return scalarLineStep(queue, line, checked.value, false);
}

/** The committed rows of a modifier block of any object, written at `line`. */
export function rowsLineStep(queue: EditQueue, line: Line, rows: readonly ModifierRow[]): EditStep {
	const checked = checkedRows(rows);
	if (checked === null || typeof checked === 'string') return checked;
	return blockLineStep(queue, line, modifierBlockText(checked));
}

export function renameStep(obj: MechanicObject, text: string): EditComposite {
	return { label: `Rename ${obj.key}`, coalesceKey: `${coalesceRoot(obj)}name:${obj.nameKey}`, edits: [{ kind: 'locOverride', key: obj.nameKey, value: text }] };
}

export function descriptionStep(obj: MechanicObject, text: string): EditComposite {
	return {
		label: `Edit description of ${obj.key}`,
		coalesceKey: `${coalesceRoot(obj)}desc:${obj.descKey}`,
		edits: [{ kind: 'locOverride', key: obj.descKey, value: text }]
	};
}

/** A scalar field's new text: free text in quotes, anything else bare, numbers only in number fields. */
export function scalarStep(queue: EditQueue, obj: MechanicObject, field: ScalarField, text: string): EditStep {
	const quoted = scalarQuoted(field);
	const checked = checkedValue(field.kind, quoted, text);
	if (checked === null || typeof checked === 'string') return checked;
	return scalarLineStep(queue, scalarLine(obj, field.key, field.present), checked.value, quoted);
}

/** The icon: a picked sprite written bare, a named icon typed in quotes. */
export function iconStep(queue: EditQueue, obj: MechanicObject, text: string): EditStep {
	const quoted = obj.iconKind === 'named';
	const checked = checkedValue('token', quoted, text);
	if (checked === null || typeof checked === 'string') return checked;
	return scalarLineStep(queue, scalarLine(obj, 'icon', obj.icon !== null), checked.value, quoted);
}

function tokenListStep(queue: EditQueue, obj: MechanicObject, list: ListField, tokens: readonly string[]): EditComposite {
	return blockLineStep(queue, objectLine(obj, list.name, list.present, 'list'), tokens.join(' '));
}

/** A token typed or picked for a list: nothing for an empty one or one the list holds already. */
export function addTokenStep(queue: EditQueue, obj: MechanicObject, list: ListField, text: string): EditStep {
	if (text.trim() === '') return null;
	const token = keyOf(text);
	if (token === null) return WORD_MESSAGE;
	const tokens = currentTokens(pendingEdits(queue.serialize()), obj, list.name, list.tokens);
	if (tokens.includes(token)) return null;
	return tokenListStep(queue, obj, list, [...tokens, token]);
}

export function removeTokenStep(queue: EditQueue, obj: MechanicObject, list: ListField, token: string): EditComposite {
	const tokens = currentTokens(pendingEdits(queue.serialize()), obj, list.name, list.tokens);
	return tokenListStep(queue, obj, list, tokens.filter((shown) => shown !== token));
}

/** Whether the object's block has a colour block to set: one read, or one its text shows though unreadable. */
function colorWritten(obj: MechanicObject): boolean {
	return obj.color !== null || childBlockBody(obj.raw, 'color') !== null;
}

/**
 * One colour channel typed: the number truncated and held to 0..255, the whole colour queued; a block the
 * object lacks is inserted, as setting it would fail at the save.
 */
export function colorStep(queue: EditQueue, meta: MechanicFamily, obj: MechanicObject, channel: 0 | 1 | 2, text: string): EditStep {
	if (!meta.hasColor || text.trim() === '') return null;
	const typed = Number(text);
	const value = Math.min(255, Math.max(0, Number.isFinite(typed) ? Math.trunc(typed) : 0));
	const color = currentColor(pendingEdits(queue.serialize()), obj);
	color[channel] = value;
	// The colour's steps are keyed by the object alone: there is one colour to an object.
	const line = { ...objectLine(obj, 'color', colorWritten(obj), 'color'), coalesceKey: `${coalesceRoot(obj)}color:${obj.file}:${objectEditKey(obj)}` };
	return blockLineStep(queue, line, color.join(' '));
}

/** The committed rows of one of the object's modifier blocks. */
export function modifierBlockStep(queue: EditQueue, obj: MechanicObject, block: ModifierBlock, rows: readonly ModifierRow[]): EditStep {
	return rowsLineStep(queue, objectLine(obj, block.name, block.present, 'mod'), rows);
}

/**
 * A self row's new value, written at its own line (the n-th of its key). Typing on in a row whose insertion is
 * the step being replaced writes the insertion again, else that step would take the row's line with it.
 */
export function selfRowStep(queue: EditQueue, obj: MechanicObject, row: CurrentSelfRow, text: string): EditStep {
	if (text.trim() === '') return null;
	const value = keyOf(text);
	if (value === null) return WORD_MESSAGE;
	const line = scalarLine(obj, row.key, true, row.segment);
	const last = queue.composites.at(-1);
	if (row.inserted !== null && last?.coalesceKey === line.coalesceKey && last.edits.includes(row.inserted)) {
		return { label: line.label, coalesceKey: line.coalesceKey, edits: [{ kind: 'insertStatement', file: obj.file, blockPath: [...line.parent], statement: `${row.key} = ${value}` }] };
	}
	return { label: line.label, coalesceKey: line.coalesceKey, edits: [{ kind: 'setScalar', file: obj.file, path: [...line.parent, row.segment], value, quoted: false }] };
}

/** The removal of one self row's own line; its value keeps a block of the same key out of reach. */
export function removeSelfRowStep(obj: MechanicObject, row: CurrentSelfRow): EditComposite {
	return {
		label: `Remove ${row.key} from ${obj.key}`,
		edits: [{ kind: 'removeStatement', file: obj.file, blockPath: objectBlockPath(obj), key: row.segment, value: row.value }]
	};
}

/** Why a self row of a key that an editor field owns is not added. */
export function ownFieldMessage(key: string): string {
	return `${key} has a field of its own above.`;
}

/** A new self row: nothing without a key, the value "0" when left empty. */
export function addSelfRowStep(queue: EditQueue, meta: MechanicFamily, obj: MechanicObject, keyText: string, valueText: string): EditStep {
	if (keyText.trim() === '') return null;
	const key = keyOf(keyText);
	const value = keyOf(valueText.trim() === '' ? '0' : valueText);
	if (key === null || value === null) return WORD_MESSAGE;
	// A field of the editor owns that line: a second one would be hidden from the rows and shadowed by the first.
	const claimed = claimedKeys(obj, meta);
	if (claimed.has(key)) return ownFieldMessage(key);
	const rows = currentSelfRows(pendingEdits(queue.serialize()), obj, claimed);
	const n = rows.filter((row) => asciiLower(row.key) === asciiLower(key)).length;
	const line = scalarLine(obj, key, false, n === 0 ? key : `${key}#${n}`);
	return { label: line.label, coalesceKey: line.coalesceKey, edits: [{ kind: 'insertStatement', file: obj.file, blockPath: [...line.parent], statement: `${key} = ${value}` }] };
}

/** The committed rows of one ordered step. */
export function orderedChildStep(obj: MechanicObject, child: CurrentOrderedChild, rows: readonly ModifierRow[]): EditStep {
	const checked = checkedRows(rows);
	if (checked === null || typeof checked === 'string') return checked;
	return {
		label: `Edit reform ${child.key}`,
		coalesceKey: `mecreform:${obj.file}:${objectEditKey(obj)}:${child.segment}`,
		edits: [{ kind: 'setBlock', file: obj.file, path: [...objectBlockPath(obj), child.segment], value: modifierBlockText(checked) }]
	};
}

/** Whether the step at `at` may swap bodies with its neighbour: both flat, so their rows are their whole bodies. */
export function canMoveOrderedChild(children: readonly CurrentOrderedChild[], at: number, by: -1 | 1): boolean {
	const other = children[at + by];
	return other !== undefined && children[at] !== undefined && children[at].flat && other.flat;
}

/** The step at `at` and its neighbour swap their current bodies; the keys stay where they are. */
export function moveOrderedChildStep(obj: MechanicObject, children: readonly CurrentOrderedChild[], at: number, by: -1 | 1): EditStep {
	if (!canMoveOrderedChild(children, at, by)) return null;
	const path = objectBlockPath(obj);
	const [first, second] = [children[at], children[at + by]];
	return {
		label: `Reorder reforms in ${obj.key}`,
		edits: [
			{ kind: 'setBlock', file: obj.file, path: [...path, first.segment], value: modifierBlockText(second.rows) },
			{ kind: 'setBlock', file: obj.file, path: [...path, second.segment], value: modifierBlockText(first.rows) }
		]
	};
}

/**
 * A new entry of a sub-group with the sub-group's body; nothing for a key that is no object key or that an
 * entry has. An object without the container gets the container with the entry, as inserting into a block it
 * lacks would fail at the save.
 */
export function addEntryStep(queue: EditQueue, obj: MechanicObject, group: SubGroup, keyText: string): EditStep {
	const key = keyText.trim();
	if (!isValidObjectKey(key)) return null;
	const pending = pendingEdits(queue.serialize());
	if (currentSubGroupEntries(pending, obj, group).some((entry) => asciiLower(entry.key) === asciiLower(key))) return null;
	const path = objectBlockPath(obj);
	const written = group.entries.length > 0 || childBlockBody(obj.raw, group.container) !== null;
	const statement = `${key} = ${group.childScaffold}`;
	const edit: TypedEdit = currentBlockPresent(pending, obj.file, path, group.container, written)
		? { kind: 'insertStatement', file: obj.file, blockPath: containerPath(obj, group), statement }
		: { kind: 'insertStatement', file: obj.file, blockPath: path, statement: `${group.container} = {\n\t${statement}\n}` };
	return { label: `Add ${group.label} entry ${key}`, edits: [edit] };
}

export function removeEntryStep(obj: MechanicObject, group: SubGroup, key: string): EditComposite {
	return { label: `Remove ${group.label} entry ${key}`, edits: [{ kind: 'removeStatement', file: obj.file, blockPath: containerPath(obj, group), key }] };
}

/** The committed rows of a modifier block of a sub-group entry at `entryPath`. */
export function entryModifierStep(queue: EditQueue, file: string, entryPath: BlockPath, entryKey: string, block: ModifierBlock, rows: readonly ModifierRow[]): EditStep {
	const line: Line = {
		file,
		parent: entryPath,
		key: block.name,
		present: block.present,
		label: `Edit ${block.name} of ${entryKey}`,
		coalesceKey: `mecsub:${file}:${entryPath.join('.')}:${block.name}`
	};
	return rowsLineStep(queue, line, rows);
}

/** Pushes the step there is one; answers the field's message, "" when the value was taken or nothing was written. */
export function pushStep(queue: EditQueue, step: EditStep): string {
	if (typeof step === 'string') return step;
	if (step !== null) queue.push(step);
	return '';
}
