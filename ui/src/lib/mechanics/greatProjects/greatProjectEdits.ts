// The undo steps of the Monuments tab, one per user action: a project's texts, values, tiers and blocks, and
// copying and deleting a project; the key a typed name gives and why it is refused.
import type { EditComposite, EditQueue } from '$lib/edits/EditQueue';
import { asciiLower, type TypedEdit } from '$lib/edits/typedEdit';
import { modifierBlockText, modifierRowsOfText, type ModifierRow } from '$lib/kit/modifierValues';
import { isValidObjectKey, keyFromName } from '$lib/script/objectKeys';
import { locOverrideEdits, WINDOW_KEY_RULE } from '../mechanicCreate';
import { checkedRows, checkedValue, type EditStep } from '../objectEdits';
import { textIntoFile } from '../projectFileTarget';
import type { KeyValueRow } from '../types';
import { nestedStep, pendingNestedText, type NestedLine } from './nestedLines';
import type { GreatProjectDetail, GreatProjectModifierBlock, GreatProjectScaffold, GreatProjectScalarField, ProjectTier } from './types';

export const NO_SOURCE = 'Pick a monument to copy the tier structure and gfx from.';

/**
 * The key of a new project, or why none is made: the key rule, a project of this province with the key, a
 * block of the project file with it (`fileKeys` lower-cased, as block paths fold case), no source picked.
 */
export function newProjectKey(
	name: string,
	listed: readonly GreatProjectDetail[],
	fileKeys: ReadonlySet<string>,
	source: string | null
): { key: string } | { error: string } {
	const key = keyFromName(name.trim());
	if (!isValidObjectKey(key)) return { error: WINDOW_KEY_RULE };
	if (listed.some((project) => project.key === key)) return { error: `A great project named "${key}" already exists here.` };
	if (fileKeys.has(asciiLower(key))) return { error: `A great project named "${key}" already exists.` };
	if (source === null || source === '') return { error: NO_SOURCE };
	return { key };
}

/** A source monument as the Copy from list offers it. */
export function sourceOption(monument: { key: string; name: string; start: number }): { key: string; label: string } {
	return { key: monument.key, label: `${monument.name} (#${monument.start})` };
}

export function renameProjectStep(project: GreatProjectDetail, text: string): EditComposite {
	return { label: `Rename ${project.key}`, coalesceKey: `gpname:${project.nameKey}`, edits: [{ kind: 'locOverride', key: project.nameKey, value: text }] };
}

export function describeProjectStep(project: GreatProjectDetail, text: string): EditComposite {
	return {
		label: `Edit description of ${project.key}`,
		coalesceKey: `gpdesc:${project.descKey}`,
		edits: [{ kind: 'locOverride', key: project.descKey, value: text }]
	};
}

function lineOf(project: GreatProjectDetail, path: readonly string[], present: boolean, label: string, coalesceKey?: string): NestedLine {
	return { file: project.file, key: project.key, raw: project.raw, path, present, label, coalesceKey };
}

function scalarStepAt(queue: EditQueue, line: NestedLine, field: GreatProjectScalarField, text: string): EditStep {
	const checked = checkedValue(field.kind, false, text);
	if (checked === null || typeof checked === 'string') return checked;
	const set: TypedEdit = { kind: 'setScalar', file: line.file, path: [line.key, ...line.path], value: checked.value, quoted: false };
	return nestedStep(queue, line, set, `${field.key} = ${checked.value}`);
}

/** A value of the project's own table (months inside its time block). */
export function projectScalarStep(queue: EditQueue, project: GreatProjectDetail, field: GreatProjectScalarField, text: string): EditStep {
	const line = lineOf(project, field.path, field.present, `Edit ${field.key} of ${project.key}`, `gpsc:${project.file}:${project.key}:${field.path.join('.')}`);
	return scalarStepAt(queue, line, field, text);
}

/** A tier's upgrade months or cost factor. */
export function tierScalarStep(queue: EditQueue, project: GreatProjectDetail, tier: ProjectTier, field: GreatProjectScalarField, text: string): EditStep {
	const line = lineOf(
		project,
		field.path,
		field.present,
		`Edit ${project.key} tier_${tier.index} ${field.key}`,
		`gptier:${project.file}:${project.key}:${field.path.join('.')}`
	);
	return scalarStepAt(queue, line, field, text);
}

/** The committed rows of one of a tier's modifier blocks. */
export function tierModifierStep(
	queue: EditQueue,
	project: GreatProjectDetail,
	tier: ProjectTier,
	block: GreatProjectModifierBlock,
	rows: readonly ModifierRow[]
): EditStep {
	const checked = checkedRows(rows);
	if (checked === null || typeof checked === 'string') return checked;
	const body = modifierBlockText(checked);
	const line = lineOf(
		project,
		block.path,
		block.present,
		`Edit ${project.key} tier_${tier.index} ${block.name}`,
		`gptiermod:${project.file}:${project.key}:${block.path.join('.')}`
	);
	const set: TypedEdit = { kind: 'setBlock', file: project.file, path: [project.key, ...block.path], value: body };
	return nestedStep(queue, line, set, `${block.name} = { ${body} }`);
}

/** The empty block a script block's "＋ add" inserts, into the tier it belongs to (inserted too when absent). */
export function addScriptBlockEdit(queue: EditQueue, project: GreatProjectDetail, path: readonly string[]): TypedEdit {
	const name = path[path.length - 1];
	const line = lineOf(project, path, false, `Add ${name}`);
	// Never set: the block is absent, and an insertion is what "add" writes.
	const insert: TypedEdit = { kind: 'insertStatement', file: project.file, blockPath: [project.key, ...path.slice(0, -1)], statement: `${name} = {\n}` };
	return nestedStep(queue, line, insert, `${name} = {\n}`).edits[0];
}

/** The value a field shows: the pending one (set, or written by an insertion), else as read. */
export function currentProjectScalar(edits: readonly TypedEdit[], project: GreatProjectDetail, field: GreatProjectScalarField): string {
	return pendingNestedText(edits, { file: project.file, key: project.key, path: field.path }) ?? field.value;
}

/** The rows a modifier block shows and its editor is seeded with: the pending ones, else as read. */
export function currentProjectRows(edits: readonly TypedEdit[], project: GreatProjectDetail, block: GreatProjectModifierBlock): KeyValueRow[] {
	const text = pendingNestedText(edits, { file: project.file, key: project.key, path: block.path });
	return text === undefined ? block.rows : modifierRowsOfText(text);
}

/** The label of a value row: "build months" for the time block's months, else the key. */
export function scalarLabel(field: GreatProjectScalarField): string {
	return field.key === 'months' ? 'build months' : field.key;
}

/**
 * One step copying a monument: the object into the project file (added to it when it exists), its sprite
 * file (added to when one of that name is left), then its two texts.
 */
export function createProjectStep(scaffold: GreatProjectScaffold, projectFile: string, projectExists: boolean, gfxExists: boolean): EditComposite {
	const gfx: TypedEdit = gfxExists ? textIntoFile(scaffold.gfxFile, scaffold.gfxText, true) : { kind: 'createFile', file: scaffold.gfxFile, text: scaffold.gfxText };
	return {
		label: `Create great project ${scaffold.key}`,
		edits: [textIntoFile(projectFile, scaffold.text, projectExists), gfx, ...locOverrideEdits(scaffold.locEntries)]
	};
}

export function deleteProjectStep(project: GreatProjectDetail): EditComposite {
	return { label: `Delete great project ${project.key}`, edits: [{ kind: 'removeStatement', file: project.file, blockPath: [], key: project.key }] };
}
