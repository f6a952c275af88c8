// The undo steps of the colonial panel: each change of one set as the edits of its target file, with the label
// and the coalescing key that let a run of typing or picking stay one step.
import type { EditComposite } from '$lib/edits/EditQueue';
import type { Rgb, TypedEdit } from '$lib/edits/typedEdit';
import { colonialTargetFile, innerText, nameKeyFor, uniqueKey, type ColonialData, type ColonialEntry, type ColonialTable, type ColonialValue } from './colonialEdits';

/** A set with the file its edits go to. */
export interface ColonialTarget {
	entry: ColonialEntry;
	file: string;
}

export function colonialTarget(data: ColonialData, entry: ColonialEntry): ColonialTarget {
	return { entry, file: colonialTargetFile(entry, data) };
}

export function renameStep(key: string, nameKey: string, value: string): EditComposite {
	return { label: `Rename ${key}`, coalesceKey: `colname:${nameKey}`, edits: [{ kind: 'locOverride', key: nameKey, value }] };
}

/** A rule's own name, typed in its editor. */
export function ruleNameStep(nameKey: string, value: string): EditComposite {
	return { label: 'Edit colonial name', coalesceKey: `colname:${nameKey}`, edits: [{ kind: 'locOverride', key: nameKey, value }] };
}

/** A picked colour: the set's colour block rewritten, or a colour statement inserted when it has none. */
export function colorStep({ entry, file }: ColonialTarget, [r, g, b]: Rgb): EditComposite {
	const edit: TypedEdit = entry.has_color
		? { kind: 'setBlock', file, path: [entry.key, 'color'], value: `${r} ${g} ${b}` }
		: { kind: 'insertStatement', file, blockPath: [entry.key], statement: `color = { ${r} ${g} ${b} }` };
	return { label: `Set color of ${entry.key}`, coalesceKey: `colcolor:${entry.key}`, edits: [edit] };
}

/** A new naming rule named after the set's shown name, under a name key none of its rules has. */
export function addRuleStep({ entry, file }: ColonialTarget, shownName: string): EditComposite {
	const taken = new Set(entry.names.map((rule) => rule.name_key));
	const nameKey = uniqueKey(nameKeyFor(entry.key, `Name${entry.names.length + 1}`), taken);
	return {
		label: `Add naming rule to ${entry.key}`,
		edits: [
			{ kind: 'insertStatement', file, blockPath: [entry.key], statement: `names = {\n\tname = "${nameKey}"\n}` },
			{ kind: 'locOverride', key: nameKey, value: shownName }
		]
	};
}

export function removeRuleStep({ entry, file }: ColonialTarget, index: number): EditComposite {
	return { label: `Remove naming rule from ${entry.key}`, edits: [{ kind: 'removeStatement', file, blockPath: [entry.key], key: `names#${index}` }] };
}

/** Whether rule `index` can swap with its neighbour `by` away: both exist and both blocks were located. */
export function canMoveRule(entry: ColonialEntry, index: number, by: -1 | 1): boolean {
	const rule = entry.names[index];
	const other = entry.names[index + by];
	// An unlocated rule has no text to move: the swap would empty its neighbour.
	return rule !== undefined && other !== undefined && rule.raw !== '' && other.raw !== '';
}

/** Rules `index` and its neighbour `by` away swap their texts; null when they cannot. */
export function moveRuleStep({ entry, file }: ColonialTarget, index: number, by: -1 | 1): EditComposite | null {
	if (!canMoveRule(entry, index, by)) return null;
	const to = index + by;
	return {
		label: `Reorder naming rules of ${entry.key}`,
		edits: [
			{ kind: 'setBlock', file, path: [entry.key, `names#${index}`], value: innerText(entry.names[to].raw) },
			{ kind: 'setBlock', file, path: [entry.key, `names#${to}`], value: innerText(entry.names[index].raw) }
		]
	};
}

/** A typed number as its file text; an unreadable input counts as 0. */
function typedNumber(value: number): number {
	return Number.isFinite(value) ? value : 0;
}

export function weightStep({ entry, file }: ColonialTarget, table: ColonialTable, row: string, weight: number): EditComposite {
	return {
		label: `Set ${row} weight`,
		coalesceKey: `colw:${entry.key}:${table}:${row}`,
		edits: [{ kind: 'setScalar', file, path: [entry.key, table, row], value: String(weightValue(weight)), quoted: false }]
	};
}

/** A row of weight 1; null when the table has that key already. */
export function addRowStep({ entry, file }: ColonialTarget, table: ColonialTable, row: string): EditComposite | null {
	if (entry[table].some((existing) => existing.key === row)) return null;
	return { label: `Add ${row} to ${table}`, edits: [{ kind: 'insertStatement', file, blockPath: [entry.key, table], statement: `${row} = 1` }] };
}

export function removeRowStep({ entry, file }: ColonialTarget, table: ColonialTable, row: string): EditComposite {
	return { label: `Remove ${row} from ${table}`, edits: [{ kind: 'removeStatement', file, blockPath: [entry.key, table], key: row }] };
}

/** What a typed native or tax value is written as: a whole number of at least 0. */
export function wholeValue(typed: number): number {
	return Math.max(0, Math.round(typedNumber(typed)));
}

/** What a typed weight is written as. */
export function weightValue(typed: number): number {
	return typedNumber(typed);
}

/** A native or tax value, rounded to a whole number of at least 0; inserted when the set has none. */
export function valueStep({ entry, file }: ColonialTarget, field: ColonialValue, typed: number): EditComposite {
	const value = String(wholeValue(typed));
	const edit: TypedEdit =
		entry[field] !== null
			? { kind: 'setScalar', file, path: [entry.key, field], value, quoted: false }
			: { kind: 'insertStatement', file, blockPath: [entry.key], statement: `${field} = ${value}` };
	return { label: `Set ${field} of ${entry.key}`, coalesceKey: `cols:${entry.key}:${field}`, edits: [edit] };
}

export function deleteStep({ entry, file }: ColonialTarget): EditComposite {
	return { label: `Delete ${entry.key}`, edits: [{ kind: 'removeStatement', file, blockPath: [], key: entry.key }] };
}

export function addConditionStep(file: string, key: string, index: number): EditComposite {
	return { label: 'Add condition to colonial name', edits: [{ kind: 'insertStatement', file, blockPath: [key, `names#${index}`], statement: 'trigger = {\n}' }] };
}

export function removeConditionStep(file: string, key: string, index: number): EditComposite {
	return { label: 'Remove condition from colonial name', edits: [{ kind: 'removeStatement', file, blockPath: [key, `names#${index}`], key: 'trigger' }] };
}

/** Whether the queue's edits hold a pending colour of the set: a rewritten colour block or an inserted one. */
export function colorPending(edits: readonly TypedEdit[], { entry, file }: ColonialTarget): boolean {
	return edits.some(
		(edit) =>
			(edit.kind === 'setBlock' && edit.file === file && edit.path.length === 2 && edit.path[0] === entry.key && edit.path[1] === 'color') ||
			(edit.kind === 'insertStatement' && edit.file === file && edit.blockPath.length === 1 && edit.blockPath[0] === entry.key && /^\s*color\s*=/.test(edit.statement))
	);
}
