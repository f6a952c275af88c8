// The values a mechanics object's fields show with the pending edits: each read value overtaken by the newest
// pending edit of its line or block, computed afresh from the record and the queue's edits at every change of
// the queue, so undo and redo show at once and the editor keeps no copy of the object.
import {
	asciiLower,
	samePath,
	statementBody,
	statementKey,
	statementValue,
	type BlockPath,
	type InsertStatement,
	type TypedEdit
} from '$lib/edits/typedEdit';
import { modifierRowsOfText } from '$lib/kit/modifierValues';
import { humanizeKey } from '$lib/script/objectKeys';
import { childBlockBody } from './objectText';
import type { KeyValueRow, MechanicFamily, MechanicObject, ScalarField, SubGroup, SubGroupEntry } from './types';

/** The pending edits as the current values read them: each file's edits in queue order, and the localisation overrides. */
export interface PendingEdits {
	ofFile(file: string): readonly TypedEdit[];
	/** The newest pending text of a localisation key. */
	locOverride(key: string): string | undefined;
}

const NONE: readonly TypedEdit[] = [];

/** Indexes the queue's edits (its serialize(), oldest first) once, for all the objects read after one change. */
export function pendingEdits(edits: readonly TypedEdit[]): PendingEdits {
	const byFile = new Map<string, TypedEdit[]>();
	const loc = new Map<string, string>();
	for (const edit of edits) {
		if (edit.kind === 'locOverride') {
			loc.set(edit.key, edit.value);
		} else if ('file' in edit) {
			const list = byFile.get(edit.file);
			if (list) list.push(edit);
			else byFile.set(edit.file, [edit]);
		}
	}
	return { ofFile: (file) => byFile.get(file) ?? NONE, locOverride: (key) => loc.get(key) };
}

/** The key that addresses the object's block, and its edits' coalesceKeys: editKey, else key. */
export function objectEditKey(obj: Pick<MechanicObject, 'editKey' | 'key'>): string {
	return obj.editKey || obj.key;
}

/** The object's block in its file: [editKey], or [group, "religious_schools", editKey] for a religious school. */
export function objectBlockPath(obj: MechanicObject): BlockPath {
	const key = objectEditKey(obj);
	return obj.group === null ? [key] : [obj.group, 'religious_schools', key];
}

/** The path element of the n-th (0-based) block or line of a key among its siblings: key, then key#1, key#2. */
export function occurrenceSegment(key: string, n: number): string {
	return n === 0 ? key : `${key}#${n}`;
}

/** A path element split into its key and occurrence, as block paths read it. */
export function splitSegment(segment: string): { key: string; n: number } {
	const match = /^(.*)#(\d+)$/.exec(segment);
	return match ? { key: match[1], n: Number(match[2]) } : { key: segment, n: 0 };
}

/** Whether a scalar is written in double quotes: a free text, never one picked from a list. */
export function scalarQuoted(field: ScalarField): boolean {
	return field.kind === 'str' && field.picker === '';
}

function isChildPath(path: readonly string[], parent: readonly string[], key: string): boolean {
	return path.length === parent.length + 1 && path[parent.length] === key && parent.every((part, i) => path[i] === part);
}

function newestSet(edits: readonly TypedEdit[], kind: 'setScalar' | 'setBlock', parent: BlockPath, key: string): string | undefined {
	for (let i = edits.length - 1; i >= 0; i--) {
		const edit = edits[i];
		if (edit.kind === kind && isChildPath(edit.path, parent, key)) return edit.value;
	}
	return undefined;
}

function newestInsertion(edits: readonly TypedEdit[], parent: BlockPath, key: string): InsertStatement | undefined {
	for (let i = edits.length - 1; i >= 0; i--) {
		const edit = edits[i];
		if (edit.kind === 'insertStatement' && samePath(edit.blockPath, parent) && statementKey(edit.statement) === key) return edit;
	}
	return undefined;
}

const unquoted = (value: string) => (value.length >= 2 && value.startsWith('"') && value.endsWith('"') ? value.slice(1, -1) : value);

/**
 * A `key = value` line inside the block at `parent`: the newest pending setScalar of it, else the value of the
 * newest pending insertion of the key there (without the quotes a quoted field's insertion put around it), else
 * the value as read.
 */
export function currentLine(pending: PendingEdits, file: string, parent: BlockPath, key: string, read: string, quoted: boolean): string {
	const edits = pending.ofFile(file);
	const set = newestSet(edits, 'setScalar', parent, key);
	if (set !== undefined) return set;
	const inserted = newestInsertion(edits, parent, key);
	if (inserted === undefined) return read;
	const value = statementValue(inserted.statement);
	return quoted ? unquoted(value) : value;
}

/** The text inside a child block `name` of the block at `parent` that pending edits write, or undefined. */
export function currentBlockText(pending: PendingEdits, file: string, parent: BlockPath, name: string): string | undefined {
	const edits = pending.ofFile(file);
	return newestSet(edits, 'setBlock', parent, name) ?? statementBody(newestInsertion(edits, parent, name)?.statement ?? '');
}

export function currentName(pending: PendingEdits, obj: MechanicObject): string {
	return pending.locOverride(obj.nameKey) ?? obj.name;
}

export function currentDescription(pending: PendingEdits, obj: MechanicObject): string {
	return pending.locOverride(obj.descKey) ?? obj.descLoc ?? '';
}

export function currentScalar(pending: PendingEdits, obj: MechanicObject, field: ScalarField): string {
	return currentLine(pending, obj.file, objectBlockPath(obj), field.key, field.value, scalarQuoted(field));
}

/** The icon's name; "" for none. A named icon is written in quotes, a sprite bare. */
export function currentIcon(pending: PendingEdits, obj: MechanicObject): string {
	return currentLine(pending, obj.file, objectBlockPath(obj), 'icon', obj.icon ?? '', obj.iconKind === 'named');
}

export function currentTokens(pending: PendingEdits, obj: MechanicObject, name: string, read: readonly string[]): string[] {
	const text = currentBlockText(pending, obj.file, objectBlockPath(obj), name);
	return text === undefined ? [...read] : text.split(/\s+/).filter((token) => token !== '');
}

export type Rgb = [number, number, number];

const GREY: Rgb = [128, 128, 128];

/** The pending colour when its text is three finite numbers, else the colour as read, else grey; a new array. */
export function currentColor(pending: PendingEdits, obj: MechanicObject): Rgb {
	const text = currentBlockText(pending, obj.file, objectBlockPath(obj), 'color');
	if (text !== undefined) {
		const parts = text.split(/\s+/).filter((part) => part !== '');
		const numbers = parts.map(Number);
		if (parts.length === 3 && numbers.every(Number.isFinite)) return numbers as Rgb;
	}
	const [r, g, b] = obj.color ?? GREY;
	return [r, g, b];
}

/** The rows of a modifier block, an ordered step or an entry's block at `parent`: the pending text's, else as read. */
export function currentBlockRows(pending: PendingEdits, file: string, parent: BlockPath, name: string, read: readonly KeyValueRow[]): KeyValueRow[] {
	const text = currentBlockText(pending, file, parent, name);
	return text === undefined ? [...read] : modifierRowsOfText(text);
}

/** Whether a child block `name` of the block at `base` is there after the pending insertions and removals of it. */
export function currentBlockPresent(pending: PendingEdits, file: string, base: BlockPath, name: string, read: boolean): boolean {
	let present = read;
	for (const edit of pending.ofFile(file)) {
		if (edit.kind === 'insertStatement' && samePath(edit.blockPath, base) && statementKey(edit.statement) === name) {
			if (statementValue(edit.statement).startsWith('{')) present = true;
		} else if (edit.kind === 'removeStatement' && samePath(edit.blockPath, base) && edit.key === name && edit.value == null) {
			present = false;
		}
	}
	return present;
}

/** The keys a family's columns account for: what is never one of an object's own modifier rows. */
export function claimedKeys(obj: MechanicObject, meta: MechanicFamily): Set<string> {
	const keys = new Set<string>();
	if (obj.iconKind !== 'none') keys.add('icon');
	if (meta.hasColor) keys.add('color');
	for (const field of obj.scalars) keys.add(field.key);
	for (const block of obj.modifierBlocks) keys.add(block.name);
	for (const block of obj.scriptBlocks) keys.add(block.name);
	for (const list of obj.listFields) keys.add(list.name);
	for (const group of obj.subGroups) keys.add(group.container);
	return keys;
}

/** One of an object's own modifier rows as the pending edits leave it. */
export interface CurrentSelfRow {
	key: string;
	value: string;
	/** Its line's path element: key#n for the n-th line of a repeated key (letter case aside), as the edit model counts. */
	segment: string;
	/** The pending insertion that added the row; null for a row read from the file. */
	inserted: InsertStatement | null;
}

/**
 * The object's own rows: those read, with the pending value changes, removals and insertions of unclaimed keys
 * applied in queue order. Each row's line is counted among the rows of its key as the edit model counts
 * scalar lines, so a change or removal after an earlier removal still reaches the line shown.
 */
export function currentSelfRows(pending: PendingEdits, obj: MechanicObject, claimed: ReadonlySet<string>): CurrentSelfRow[] {
	if (!obj.selfModifier) return [];
	const path = objectBlockPath(obj);
	// Literals, not spreads: a spread of each row costs thirty times as much over a list of 1,800 objects.
	const rows: { key: string; value: string; inserted: InsertStatement | null }[] = obj.selfRows.map((row) => ({ key: row.key, value: row.value, inserted: null }));
	const nth = (segment: string) => {
		const { key, n } = splitSegment(segment);
		const folded = asciiLower(key);
		let seen = 0;
		return rows.findIndex((row) => asciiLower(row.key) === folded && seen++ === n);
	};
	for (const edit of pending.ofFile(obj.file)) {
		if (edit.kind === 'setScalar' && edit.path.length === path.length + 1 && samePath(edit.path.slice(0, -1), path)) {
			const at = nth(edit.path[path.length]);
			if (at >= 0) rows[at].value = edit.value;
		} else if (edit.kind === 'removeStatement' && samePath(edit.blockPath, path)) {
			const at = nth(edit.key);
			if (at >= 0 && (edit.value == null || unquoted(edit.value) === rows[at].value)) rows.splice(at, 1);
		} else if (edit.kind === 'insertStatement' && samePath(edit.blockPath, path)) {
			const key = statementKey(edit.statement);
			const value = statementValue(edit.statement);
			if (key !== '' && !claimed.has(key) && !value.startsWith('{')) rows.push({ key, value, inserted: edit });
		}
	}
	const counts = new Map<string, number>();
	return rows.map((row) => {
		const folded = asciiLower(row.key);
		const n = counts.get(folded) ?? 0;
		counts.set(folded, n + 1);
		return { key: row.key, value: row.value, segment: occurrenceSegment(row.key, n), inserted: row.inserted };
	});
}

/** One step of an ordered object as the pending edits leave it. */
export interface CurrentOrderedChild {
	key: string;
	flat: boolean;
	/** Its block's path element (key#n for a repeated key). */
	segment: string;
	rows: KeyValueRow[];
}

export function currentOrderedChildren(pending: PendingEdits, obj: MechanicObject): CurrentOrderedChild[] {
	const path = objectBlockPath(obj);
	const counts = new Map<string, number>();
	return obj.orderedChildren.map((child) => {
		const folded = asciiLower(child.key);
		const n = counts.get(folded) ?? 0;
		counts.set(folded, n + 1);
		const segment = occurrenceSegment(child.key, n);
		return { key: child.key, flat: child.flat, segment, rows: currentBlockRows(pending, obj.file, path, segment, child.rows) };
	});
}

/** A new entry sketched from the text of its pending insertion, as the reader would describe it. */
function sketchedEntry(key: string, text: string, group: SubGroup): SubGroupEntry {
	const body = (name: string) => childBlockBody(text, name);
	return {
		key,
		name: humanizeKey(key),
		modifierBlocks: group.childIsTrigger
			? []
			: group.childModifiers.map((name) => {
					const inside = body(name);
					return { name, present: inside !== null, flat: true, rows: inside === null ? [] : modifierRowsOfText(inside) };
				}),
		scriptBlocks: group.childIsTrigger ? [] : group.childScripts.map((script) => ({ ...script, present: body(script.name) !== null })),
		rawExtra: [],
		raw: text
	};
}

/** The path of a sub-group's container inside the object. */
export function containerPath(obj: MechanicObject, group: SubGroup): BlockPath {
	return [...objectBlockPath(obj), group.container];
}

/**
 * The entries of a sub-group: those read, without the pending removals, with the pending insertions sketched
 * (into the container, or a container inserted with its first entry).
 */
export function currentSubGroupEntries(pending: PendingEdits, obj: MechanicObject, group: SubGroup): SubGroupEntry[] {
	const path = objectBlockPath(obj);
	const container = containerPath(obj, group);
	const entries = [...group.entries];
	const add = (statement: string) => {
		const key = statementKey(statement);
		if (key === '' || !statementValue(statement).startsWith('{')) return;
		if (!entries.some((entry) => asciiLower(entry.key) === asciiLower(key))) entries.push(sketchedEntry(key, statement, group));
	};
	for (const edit of pending.ofFile(obj.file)) {
		if (edit.kind === 'insertStatement' && samePath(edit.blockPath, container)) {
			add(edit.statement);
		} else if (edit.kind === 'insertStatement' && samePath(edit.blockPath, path) && statementKey(edit.statement) === group.container) {
			const body = statementBody(edit.statement);
			if (body) add(body);
		} else if (edit.kind === 'removeStatement' && samePath(edit.blockPath, container) && edit.value == null) {
			const at = entries.findIndex((entry) => asciiLower(entry.key) === asciiLower(edit.key));
			if (at >= 0) entries.splice(at, 1);
		}
	}
	return entries;
}
