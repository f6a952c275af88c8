// The undo steps that create and delete a mechanics object: the key a typed name gives and why it is refused,
// the scaffold's text put into its file (and a school into its group), its sprite and its two texts.
import type { EditComposite } from '$lib/edits/EditQueue';
import type { TypedEdit } from '$lib/edits/typedEdit';
import { isValidObjectKey, keyFromName } from '$lib/script/objectKeys';
import { objectEditKey } from './currentValues';
import { textIntoFile } from './projectFileTarget';
import type { KeyValueRow, MechanicObject, MechanicScaffold } from './types';

/** The key rule as the mechanics window words it. */
export const WINDOW_KEY_RULE = 'Use lowercase letters, digits and underscores (start with a letter).';
/** The key rule as the object list of other views words it. */
export const LIST_KEY_RULE = 'Use lowercase letters, digits and underscores.';
export const NO_GROUP = 'Pick a religion group for the new school.';

const SCHOOLS = 'religious_schools';

/** The key a typed name gives, or why no object can be made of it. */
export function newObjectKey(input: string, taken: ReadonlySet<string>, rule: string): { key: string } | { error: string } {
	const key = keyFromName(input.trim());
	if (!isValidObjectKey(key)) return { error: rule };
	if (taken.has(key)) return { error: `"${key}" already exists.` };
	return { key };
}

/** The religion groups of the listed schools, each once, in ascending order. */
export function schoolGroups(objects: readonly MechanicObject[]): string[] {
	const groups = new Set<string>();
	for (const object of objects) if (object.group !== null) groups.add(object.group);
	return [...groups].sort();
}

/** Where a new school of `group` goes: the file its group's listed schools were read from, else the scaffold's. */
export function schoolFile(objects: readonly MechanicObject[], group: string, fallback: string): string {
	return objects.find((object) => object.group === group)?.file ?? fallback;
}

export interface CreatePlacement {
	/** The family project file exists (see targetFileExists). */
	projectExists: boolean;
	/** The sprite file exists; null when the sprite is not written. */
	gfxExists: boolean | null;
	/** For a school: its group and the file holding that group. */
	school?: { group: string; file: string };
}

/** The texts a scaffold names, each as its localisation override, in order. */
export function locOverrideEdits(entries: readonly KeyValueRow[]): TypedEdit[] {
	return entries.map((entry) => ({ kind: 'locOverride', key: entry.key, value: entry.value }));
}

/** One undo step: the object's text, its sprite when asked for, then its name and description texts. */
export function createComposite(scaffold: MechanicScaffold, placement: CreatePlacement): EditComposite {
	const edits: TypedEdit[] = [];
	if (placement.school) {
		const { group, file } = placement.school;
		edits.push({ kind: 'insertStatement', file, blockPath: [group, SCHOOLS], statement: scaffold.text });
	} else {
		edits.push(textIntoFile(scaffold.file, scaffold.text, placement.projectExists));
	}
	if (placement.gfxExists !== null && scaffold.gfxFile !== null && scaffold.gfxText !== null) {
		edits.push(textIntoFile(scaffold.gfxFile, scaffold.gfxText, placement.gfxExists));
	}
	edits.push(...locOverrideEdits(scaffold.locEntries));
	return { label: `Create ${scaffold.key}`, edits };
}

/** One undo step removing the object's block, named by its editKey in its own file. */
export function deleteComposite(object: MechanicObject, inGroup: boolean): EditComposite {
	const blockPath = inGroup && object.group !== null ? [object.group, SCHOOLS] : [];
	return {
		label: `Delete ${object.key}`,
		edits: [{ kind: 'removeStatement', file: object.file, blockPath, key: objectEditKey(object) }]
	};
}
