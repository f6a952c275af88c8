// The undo steps of the Rebels view that the mechanics editor's steps do not make: the three texts of a
// faction, and creating and deleting one. Its lines, colour and blocks go through the mechanics steps.
import type { EditComposite } from '$lib/edits/EditQueue';
import { locOverrideEdits, WINDOW_KEY_RULE } from '$lib/mechanics/mechanicCreate';
import { textIntoFile } from '$lib/mechanics/projectFileTarget';
import type { MechanicObject, ObjectScaffold } from '$lib/mechanics/types';
import { isValidObjectKey, keyFromName } from '$lib/script/objectKeys';
import type { RebelEntry } from './rebelList';

const SUFFIX = '_rebels';

/** The key a typed name gives, with the "_rebels" every rebel type's key ends in, or why it is refused. */
export function newFactionKey(input: string, taken: ReadonlySet<string>): { key: string } | { error: string } {
	const base = keyFromName(input.trim());
	const key = base.endsWith(SUFFIX) ? base : `${base}${SUFFIX}`;
	if (!isValidObjectKey(key)) return { error: WINDOW_KEY_RULE };
	if (taken.has(key)) return { error: `A faction named "${key}" already exists.` };
	return { key };
}

export type RebelText = 'name' | 'title' | 'description';

/** Typing in one of the faction's three texts; typing on in the same field stays one step. */
export function factionTextStep(entry: RebelEntry, which: RebelText, value: string): EditComposite {
	const { obj } = entry;
	const [label, key] =
		which === 'name' ? [`Rename ${obj.key}`, obj.nameKey] : which === 'title' ? [`Edit title of ${obj.key}`, entry.titleKey] : [`Edit description of ${obj.key}`, obj.descKey];
	return { label, coalesceKey: `rebloc:${key}`, edits: [{ kind: 'locOverride', key, value }] };
}

/** One step: the scaffold's text into the project file (added to it when it exists), then its texts. */
export function createFactionStep(scaffold: ObjectScaffold, projectExists: boolean): EditComposite {
	return { label: `Create faction ${scaffold.key}`, edits: [textIntoFile(scaffold.file, scaffold.text, projectExists), ...locOverrideEdits(scaffold.locEntries)] };
}

export function deleteFactionStep(obj: MechanicObject): EditComposite {
	return { label: `Delete faction ${obj.key}`, edits: [{ kind: 'removeStatement', file: obj.file, blockPath: [], key: obj.key }] };
}
