// The rebel factions as the view lists them: those read, with the pending creations in the project file
// sketched at the end and the pending deletions of its factions hidden, named by their titles. A deletion
// in another file shows once the list is read again after the save.
import type { TypedEdit } from '$lib/edits/typedEdit';
import type { PendingEdits } from '$lib/mechanics/currentValues';
import { overlayPendingMechanics } from '$lib/mechanics/pendingOverlay';
import { objectRows, type ObjectRow } from '$lib/mechanics/objectRows';
import type { MechanicObject } from '$lib/mechanics/types';
import { factionAsObject, REBEL_FAMILY, REBEL_PROJECT_FILE, titleKeyOf } from './rebelFamily';
import type { RebelFaction } from './types';

/** One listed faction: its object, and its name and title texts as read (null for a new one). */
export interface RebelEntry {
	obj: MechanicObject;
	titleKey: string;
	nameLoc: string | null;
	titleLoc: string | null;
}

/** The listed factions with the pending edits (the queue's serialize(), in order) laid over them. */
export function overlayPendingRebels(factions: readonly RebelFaction[], edits: readonly TypedEdit[]): RebelEntry[] {
	const texts = new Map<string, RebelFaction>();
	for (const faction of factions) if (!texts.has(faction.key)) texts.set(faction.key, faction);
	const ofProject = edits.filter((edit) => edit.kind !== 'removeStatement' || edit.file === REBEL_PROJECT_FILE);
	const { objects } = overlayPendingMechanics({ meta: REBEL_FAMILY, objects: factions.map(factionAsObject) }, ofProject);
	return objects.map((sketched) => {
		const read = texts.get(sketched.key);
		// A faction not yet saved names its texts as the created ones: key_name, key_title and key_desc.
		const obj = read === undefined ? { ...sketched, nameKey: `${sketched.key}_name` } : sketched;
		return { obj, titleKey: read?.titleKey ?? titleKeyOf(obj.key), nameLoc: read?.nameLoc ?? null, titleLoc: read?.titleLoc ?? null };
	});
}

/** The title the row shows: the pending title text, else the title read (the key for a new faction). */
export function displayedTitle(pending: PendingEdits, entry: RebelEntry): string {
	return pending.locOverride(entry.titleKey) ?? entry.obj.name;
}

/** The list's rows, each named by its displayed title; the swatch shows a colour read or pending. */
export function rebelRows(entries: readonly RebelEntry[], pending: PendingEdits): ObjectRow[] {
	const rows = objectRows(entries.map((entry) => entry.obj), pending, true);
	return rows.map((row, i) => ({ ...row, name: displayedTitle(pending, entries[i]) }));
}
