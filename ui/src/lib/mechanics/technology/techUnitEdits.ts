// The Technology & Units view's values with the pending edits and the undo steps it queues. A table may be fed by
// several files declaring one power, and each file counts its levels from 0: every level is addressed by its
// own file and index, never by the table's first file.
import type { EditComposite, EditQueue } from '$lib/edits/EditQueue';
import { asciiLower, type TypedEdit } from '$lib/edits/typedEdit';
import { keyOf } from '$lib/kit/scriptWord';
import { NUMBER_MESSAGE, numberTextOf, WHOLE_NUMBER_MESSAGE, wholeNumberTextOf, WORD_MESSAGE } from '$lib/kit/typedScript';
import { isValidObjectKey, keyFromName } from '$lib/script/objectKeys';
import { currentLine, occurrenceSegment, splitSegment, type PendingEdits } from '../currentValues';
import { checkedValue, scalarLineStep, type EditStep, type Line } from '../objectEdits';
import { scalarIn } from '../pendingOverlay';
import type { ObjectScaffold } from '../types';
import {
	isLandCategory,
	LAND_UNIT_PIPS,
	NAVAL_UNIT_STATS,
	UNITS_FOLDER,
	type TechEffect,
	type TechGroup,
	type TechLevel,
	type TechTable,
	type UnitDefinition,
	type UnitPip
} from './techTypes';

const LEVEL_SEGMENT = /^technology#(\d+)$/;

/** The path element of the n-th "technology" block of a file's top level. */
export function levelSegment(index: number): string {
	return `technology#${index}`;
}

export function techNameKey(kind: string, index: number): string {
	return `${kind}_tech_cs_${index}_name`;
}

export function techDescKey(kind: string, index: number): string {
	return `${kind}_tech_cs_${index}_desc`;
}

export function modifierStatement(key: string, value: string): string {
	const trimmed = value.trim();
	return `${key} = ${trimmed === '' ? '0' : trimmed}`;
}

/** A level's identity across the files of a table. */
export function levelId(level: Pick<TechLevel, 'file' | 'index'>): string {
	return `${level.file}#${level.index}`;
}

/** A level's scalar (its year, a modifier's value): the newest pending set or insertion of the line, else the read value. */
export function pendingLevelScalar(pending: PendingEdits, level: TechLevel, key: string, read: string): string {
	return currentLine(pending, level.file, [levelSegment(level.index)], key, read, false);
}

export function pendingLocText(pending: PendingEdits, key: string, read: string | null): string {
	return pending.locOverride(key) ?? read ?? '';
}

export function pendingGroupScalar(pending: PendingEdits, group: TechGroup, field: GroupField, read: string | null): string {
	return currentLine(pending, group.file, ['groups', group.key], field, read ?? '', false);
}

/** The level a top-level removal deletes, or null for another edit. */
function deletedLevel(edit: TypedEdit): number | null {
	if (edit.kind !== 'removeStatement' || edit.blockPath.length !== 0) return null;
	const match = LEVEL_SEGMENT.exec(edit.key);
	return match ? Number(match[1]) : null;
}

/** The indexes of the file's levels queued for deletion, in queue order. */
export function pendingLevelDeletions(pending: PendingEdits, file: string): number[] {
	const out: number[] = [];
	for (const edit of pending.ofFile(file)) {
		const index = deletedLevel(edit);
		if (index !== null) out.push(index);
	}
	return out;
}

/** The levels without those queued for deletion in their own file. */
export function visibleLevels(pending: PendingEdits, levels: readonly TechLevel[]): TechLevel[] {
	const deleted = new Map<string, Set<number>>();
	const deletedIn = (file: string) => {
		let found = deleted.get(file);
		if (found === undefined) {
			found = new Set(pendingLevelDeletions(pending, file));
			deleted.set(file, found);
		}
		return found;
	};
	return levels.filter((level) => !deletedIn(level.file).has(level.index));
}

const startsWithLevel = (path: readonly string[]) => path.length > 0 && LEVEL_SEGMENT.test(path[0]);

/** Whether any pending edit of the file addresses a level by its index, or appends one: a deletion would shift it. */
export function hasPendingLevelEdits(pending: PendingEdits, file: string): boolean {
	return pending.ofFile(file).some((edit) => {
		switch (edit.kind) {
			case 'setScalar':
				return startsWithLevel(edit.path);
			case 'insertStatement':
				return startsWithLevel(edit.blockPath);
			case 'removeStatement':
				return startsWithLevel(edit.blockPath) || deletedLevel(edit) !== null;
			case 'appendText':
				return true;
			default:
				return false;
		}
	});
}

/** A modifier row of a level as the pending edits leave it. */
export interface ShownModifier extends TechEffect {
	/** Added by a pending insertion. */
	pending: boolean;
	/** Its line's path element: key#n for the n-th line of a key the level repeats, as the edit model counts. */
	segment: string;
}

const LEADING_KEY = /^\s*([A-Za-z0-9_]+)\s*=/;

/** Keys of a level's lines that are never modifiers, whatever their value. */
const NOT_MODIFIERS = new Set(['enable', 'year']);

/** Each row's segment: its key, with #n from the second line of a key on (letter case aside). */
function withSegments(rows: ShownModifier[]): ShownModifier[] {
	const counts = new Map<string, number>();
	for (const row of rows) {
		const folded = asciiLower(row.key);
		const n = counts.get(folded) ?? 0;
		counts.set(folded, n + 1);
		row.segment = occurrenceSegment(row.key, n);
	}
	return rows;
}

/**
 * The level's modifiers with the pending value changes, insertions of numeric lines and removals applied in
 * queue order. A change or removal reaches the n-th line of its key among the rows as they stand then, as the
 * edit model counts the lines when it applies the edit.
 */
export function overlayLevelModifiers(pending: PendingEdits, level: TechLevel): ShownModifier[] {
	const segment = levelSegment(level.index);
	const rows: ShownModifier[] = level.modifiers.map((row) => ({ key: row.key, value: row.value, kind: row.kind, label: row.label, pending: false, segment: row.key }));
	const nth = (at: string) => {
		const { key, n } = splitSegment(at);
		const folded = asciiLower(key);
		let seen = 0;
		return rows.findIndex((row) => asciiLower(row.key) === folded && seen++ === n);
	};
	for (const edit of pending.ofFile(level.file)) {
		if (edit.kind === 'setScalar') {
			if (edit.path.length !== 2 || edit.path[0] !== segment) continue;
			const at = nth(edit.path[1]);
			if (at >= 0) rows[at].value = edit.value;
		} else if (edit.kind === 'insertStatement') {
			if (edit.blockPath.length !== 1 || edit.blockPath[0] !== segment) continue;
			const key = LEADING_KEY.exec(edit.statement)?.[1];
			const value = edit.statement.slice(edit.statement.indexOf('=') + 1).trim();
			if (key === undefined || NOT_MODIFIERS.has(key) || numberTextOf(value) === null) continue;
			const row = rows.find((candidate) => candidate.key === key);
			if (row) row.value = value;
			else rows.push({ key, value, kind: 'modifier', label: key, pending: true, segment: key });
		} else if (edit.kind === 'removeStatement') {
			if (edit.blockPath.length !== 1 || edit.blockPath[0] !== segment) continue;
			const at = nth(edit.key);
			if (at >= 0) rows.splice(at, 1);
		}
	}
	return withSegments(rows);
}

/** A level appended by a pending edit, not read yet. */
export interface AppendedLevel {
	index: number;
	/** The year its text gives, "?" without one. */
	year: string;
}

const APPENDED_LEVEL = /technology\s*=\s*\{/;
const APPENDED_YEAR = /year\s*=\s*(\d+)/;

/** The levels the pending appends add to the file, numbered on from its `read` levels. */
export function pendingAppendedLevels(pending: PendingEdits, file: string, read: number): AppendedLevel[] {
	const out: AppendedLevel[] = [];
	for (const edit of pending.ofFile(file)) {
		if (edit.kind !== 'appendText' || !APPENDED_LEVEL.test(edit.text)) continue;
		out.push({ index: read + out.length, year: APPENDED_YEAR.exec(edit.text)?.[1] ?? '?' });
	}
	return out;
}

/** The files of a table in the order their levels come, the table's own first. */
export function tableFiles(table: TechTable): string[] {
	const files = [table.file];
	for (const level of table.levels) if (!files.includes(level.file)) files.push(level.file);
	return files;
}

/** How many levels the table reads from one file. */
export function levelsInFile(table: TechTable, file: string): number {
	return table.levels.reduce((count, level) => count + (level.file === file ? 1 : 0), 0);
}

/** The file a new level goes into: the one the table's last level comes from, so that it is the table's last. */
export function appendFile(table: TechTable): string {
	return table.levels.at(-1)?.file ?? table.file;
}

export const DELETE_REFUSAL = 'Save the project first — this file has other pending level edits, and deleting a level renumbers the ones after it.';

export function pausedBanner(indexes: readonly number[]): string {
	return `Level ${indexes.join(', ')} queued for deletion. Later levels renumber when it applies, so editing is paused for this file until you save.`;
}

/** The question before deleting a level; `later` is how many levels of its file come after it. */
export function deleteLevelQuestion(kind: string, level: TechLevel, later: number): string {
	const name = level.name ? ` (${level.name})` : '';
	const head = `Delete ${kind.toUpperCase()} tech ${level.index}${name}?`;
	if (later <= 0) return head;
	return `${head}\n\n${later} later level${later === 1 ? '' : 's'} will shift down by one. In game their names and flavor text come from index-based loc keys, so those shift too.`;
}

/** The levels of the level's own file that come after it. */
export function laterLevels(table: TechTable, level: TechLevel): number {
	return levelsInFile(table, level.file) - 1 - level.index;
}

function levelLine(level: TechLevel, key: string, present: boolean, label: string, coalesceKey: string): Line {
	return { file: level.file, parent: [levelSegment(level.index)], key, present, label, coalesceKey };
}

/** A typed year; a level read without one gets the line inserted by the first change. */
export function yearStep(queue: EditQueue, kind: string, level: TechLevel, text: string): EditStep {
	const checked = checkedValue('int', false, text);
	if (checked === null || typeof checked === 'string') return checked;
	const line = levelLine(level, 'year', level.year !== null, `Edit ${kind} tech ${level.index} year`, `techyear:${level.file}:${level.index}`);
	return scalarLineStep(queue, line, checked.value, false);
}

/** A typed modifier value, at the row's own line; a row of a pending insertion changes the inserted line. */
export function modifierValueStep(queue: EditQueue, kind: string, level: TechLevel, row: ShownModifier, text: string): EditStep {
	const checked = checkedValue('num', false, text);
	if (checked === null || typeof checked === 'string') return checked;
	const line = levelLine(level, row.segment, !row.pending, `Edit ${row.key} (${kind} tech ${level.index})`, `techmod:${level.file}:${level.index}:${row.segment}`);
	return scalarLineStep(queue, line, checked.value, false);
}

export function levelNameStep(kind: string, index: number, text: string): EditComposite {
	const key = techNameKey(kind, index);
	return { label: `Edit ${kind} tech ${index} name`, coalesceKey: `techloc:${key}`, edits: [{ kind: 'locOverride', key, value: text }] };
}

export function levelFlavorStep(kind: string, index: number, text: string): EditComposite {
	const key = techDescKey(kind, index);
	return { label: `Edit ${kind} tech ${index} flavor text`, coalesceKey: `techloc:${key}`, edits: [{ kind: 'locOverride', key, value: text }] };
}

/** A modifier added to a level: nothing without a key, the value 0 when left empty. */
export function addModifierStep(kind: string, level: TechLevel, keyText: string, valueText: string): EditStep {
	if (keyText.trim() === '') return null;
	const key = keyOf(keyText);
	if (key === null) return WORD_MESSAGE;
	const value = valueText.trim() === '' ? '0' : numberTextOf(valueText);
	if (value === null) return NUMBER_MESSAGE;
	return {
		label: `Add ${key} to ${kind} tech ${level.index}`,
		coalesceKey: `techmodadd:${level.file}:${level.index}:${key}`,
		edits: [{ kind: 'insertStatement', file: level.file, blockPath: [levelSegment(level.index)], statement: modifierStatement(key, value) }]
	};
}

/** The removal of the row's own line. */
export function removeModifierStep(kind: string, level: TechLevel, row: Pick<ShownModifier, 'key' | 'segment'>): EditComposite {
	return {
		label: `Remove ${row.key} from ${kind} tech ${level.index}`,
		edits: [{ kind: 'removeStatement', file: level.file, blockPath: [levelSegment(level.index)], key: row.segment }]
	};
}

export function deleteLevelStep(kind: string, level: TechLevel): EditComposite {
	return {
		label: `Delete ${kind} tech level ${level.index}`,
		edits: [{ kind: 'removeStatement', file: level.file, blockPath: [], key: levelSegment(level.index) }]
	};
}

/** A new level at the end of `file`, whose levels number `index` so far (pending ones included); `startYear` when left empty. */
export function appendLevelStep(kind: string, file: string, index: number, yearText: string, startYear: string): EditStep {
	const year = yearText.trim() === '' ? startYear : wholeNumberTextOf(yearText);
	if (year === null) return WHOLE_NUMBER_MESSAGE;
	return {
		label: `Append ${kind} tech level ${index}`,
		edits: [{ kind: 'appendText', file, text: `\ntechnology = {\n\tyear = ${year}\n}\n` }]
	};
}

export type GroupField = 'start_level' | 'start_cost_modifier';

/** A group's field as read; null when the group has no such line. */
export function groupRead(group: TechGroup, field: GroupField): string | null {
	return field === 'start_level' ? group.startLevel : group.startCostModifier;
}

/** A group's typed start level or cost modifier; a group without the line gets it inserted by the first change. */
export function groupStep(queue: EditQueue, group: TechGroup, field: GroupField, text: string): EditStep {
	const checked = checkedValue(field === 'start_level' ? 'int' : 'num', false, text);
	if (checked === null || typeof checked === 'string') return checked;
	const line: Line = {
		file: group.file,
		parent: ['groups', group.key],
		key: field,
		present: groupRead(group, field) !== null,
		label: `Edit ${field} of ${group.key}`,
		coalesceKey: `techgroup:${group.key}:${field}`
	};
	return scalarLineStep(queue, line, checked.value, false);
}

// The units: those read, with the units of pending new files sketched from their text.

const PENDING_UNIT_KEY = /([A-Za-z0-9_]+)\.txt$/;

/** The key of a pending unit file: the word before its final ".txt" (my-unit.txt gives unit); null without one. */
export function pendingUnitKey(file: string): string | null {
	return PENDING_UNIT_KEY.exec(file)?.[1] ?? null;
}

/** The kind of the table that reads `file`, else the kind its path names. */
function tableKindOf(tables: readonly TechTable[], file: string): TechTable['kind'] {
	const table = tables.find((candidate) => candidate.file === file || candidate.levels.some((level) => level.file === file));
	if (table) return table.kind;
	return file.includes('dip') ? 'dip' : file.includes('adm') ? 'adm' : 'mil';
}

/** Where the pending edits enable a unit: the newest enable line queued into a level. */
function pendingArrival(edits: readonly TypedEdit[], tables: readonly TechTable[], key: string): Pick<UnitDefinition, 'arrivesTech' | 'arrivesLevel'> {
	const wanted = `enable=${key}`;
	for (let i = edits.length - 1; i >= 0; i--) {
		const edit = edits[i];
		if (edit.kind !== 'insertStatement' || edit.blockPath.length !== 1) continue;
		const match = LEVEL_SEGMENT.exec(edit.blockPath[0]);
		if (match && edit.statement.replace(/\s+/g, '') === wanted) return { arrivesTech: tableKindOf(tables, edit.file), arrivesLevel: Number(match[1]) };
	}
	return { arrivesTech: null, arrivesLevel: null };
}

const asNumber = (value: string) => {
	const number = Number(value);
	return Number.isFinite(number) ? number : 0;
};

/** A unit as the text of its pending file shows it; null for a file name without a key. */
export function readPendingUnit(text: string, file: string, edits: readonly TypedEdit[], tables: readonly TechTable[]): UnitDefinition | null {
	const key = pendingUnitKey(file);
	if (key === null) return null;
	const category = scalarIn(text, 'type') ?? '';
	const isLand = isLandCategory(category);
	const pips: UnitPip[] = [];
	for (const stat of isLand ? LAND_UNIT_PIPS : NAVAL_UNIT_STATS) {
		const value = scalarIn(text, stat);
		if (value !== null) pips.push({ key: stat, value, present: true });
		else if (isLand) pips.push({ key: stat, value: '0', present: false });
	}
	return {
		key,
		file,
		origin: 'mod',
		name: key,
		category,
		unitType: scalarIn(text, 'unit_type'),
		isLand,
		pips,
		totalPips: isLand ? pips.reduce((sum, pip) => sum + asNumber(pip.value), 0) : null,
		...pendingArrival(edits, tables, key),
		rawExtra: []
	};
}

// Pinned to one locale, so that the list reads the same in every web view.
const UNIT_ORDER = new Intl.Collator('en');

/** The units read and those of pending unit files (a key read already wins), sorted by key. */
export function mergedUnits(base: readonly UnitDefinition[], edits: readonly TypedEdit[], tables: readonly TechTable[]): UnitDefinition[] {
	const units = [...base];
	const keys = new Set(base.map((unit) => unit.key));
	for (const edit of edits) {
		if (edit.kind !== 'createFile' || !edit.file.startsWith(`${UNITS_FOLDER}/`)) continue;
		const unit = readPendingUnit(edit.text, edit.file, edits, tables);
		if (unit === null || keys.has(unit.key)) continue;
		keys.add(unit.key);
		units.push(unit);
	}
	return units.sort((a, b) => UNIT_ORDER.compare(a.key, b.key));
}

export function filterUnits(units: readonly UnitDefinition[], search: string, category: string): UnitDefinition[] {
	const needle = search.trim().toLowerCase();
	return units.filter(
		(unit) => (category === 'all' || unit.category === category) && (needle === '' || unit.key.toLowerCase().includes(needle) || unit.name.toLowerCase().includes(needle))
	);
}

/** The categories the units have, for the filter. */
export function unitCategories(units: readonly UnitDefinition[]): string[] {
	return [...new Set(units.map((unit) => unit.category).filter((category) => category !== ''))].sort();
}

/** A stat with the pending edits: the newest set of its line, else the newest insertion of it, else as read. */
export function shownStat(pending: PendingEdits, unit: UnitDefinition, pip: UnitPip): string {
	return currentLine(pending, unit.file, [], pip.key, pip.value, false);
}

/** The total of a land unit's shown pips; null for a naval unit. */
export function shownTotal(pending: PendingEdits, unit: UnitDefinition): number | null {
	if (!unit.isLand) return null;
	return unit.pips.reduce((sum, pip) => sum + asNumber(shownStat(pending, unit, pip)), 0);
}

export function arrivalText(unit: UnitDefinition): string {
	if (unit.arrivesLevel === null) return '—';
	return `${(unit.arrivesTech ?? '').toUpperCase()} ${unit.arrivesLevel}`;
}

/** The table a new unit of the category is enabled in: the first "mil" for land, the first "dip" for sea. */
export function targetTable(tables: readonly TechTable[], category: string): TechTable | null {
	const kind = isLandCategory(category) ? 'mil' : 'dip';
	return tables.find((table) => table.kind === kind) ?? null;
}

/** A typed stat; an emptied field writes nothing, a stat the file lacks is inserted. */
export function statStep(queue: EditQueue, unit: UnitDefinition, pip: UnitPip, text: string): EditStep {
	const checked = checkedValue('num', false, text);
	if (checked === null || typeof checked === 'string') return checked;
	const line: Line = {
		file: unit.file,
		parent: [],
		key: pip.key,
		present: pip.present,
		label: `Edit ${pip.key} of ${unit.key}`,
		coalesceKey: `unitstat:${unit.file}:${pip.key}`
	};
	return scalarLineStep(queue, line, checked.value, false);
}

export const UNIT_KEY_MESSAGE = 'Use lowercase letters, digits and underscores (start with a letter).';

/** The key of a new unit from its typed name, or why it cannot be made. */
export function newUnitKey(name: string, units: readonly UnitDefinition[], category: string, table: TechTable | null): { key: string } | { error: string } {
	const key = keyFromName(name.trim(), { fallback: 'unit' });
	if (!isValidObjectKey(key)) return { error: UNIT_KEY_MESSAGE };
	if (units.some((unit) => unit.key === key)) return { error: `A unit named "${key}" already exists.` };
	if (table === null) return { error: `No ${isLandCategory(category) ? 'MIL' : 'DIP'} tech file to register into.` };
	return { key };
}

/** The new unit's file, its enable line in the chosen level's own file, and its name. */
export function createUnitStep(scaffold: ObjectScaffold, level: Pick<TechLevel, 'file' | 'index'>): EditComposite {
	return {
		label: `Create unit ${scaffold.key}`,
		edits: [
			{ kind: 'createFile', file: scaffold.file, text: scaffold.text },
			{ kind: 'insertStatement', file: level.file, blockPath: [levelSegment(level.index)], statement: `enable = ${scaffold.key}` },
			...scaffold.locEntries.map((entry): TypedEdit => ({ kind: 'locOverride', key: entry.key, value: entry.value }))
		]
	};
}
