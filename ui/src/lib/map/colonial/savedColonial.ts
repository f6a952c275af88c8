// After a save in a colonial mode: the mode data takes its groups and values from the sets read back from the
// files, so that a set made or recoloured on the map shows in its saved colour without a reload.
import type { Rgb } from '$lib/edits/typedEdit';
import type { ModeData } from '../modes/modeData';
import { adoptSavedGroups } from '../modes/savedGroups';
import { colonialOwnerMap, type ColonialData } from './colonialEdits';

/**
 * Appends a group {key, name, colour} for every set without one, gives the others the set's name and colour, and
 * gives every province the group of its owner (the first set listing it). Changes `data` and `groupIndex` in
 * place and answers the provinces whose colour changed, with their new colour.
 */
export function adoptSavedColonial(data: ModeData, groupIndex: Map<string, number>, fresh: ColonialData): Map<number, Rgb> {
	// The first set of a key owns its provinces and names its group.
	const first = new Map<string, { key: string; label: string; color: Rgb; recolor: boolean }>();
	for (const entry of fresh.entries) if (!first.has(entry.key)) first.set(entry.key, { key: entry.key, label: entry.name, color: entry.color, recolor: true });
	for (const entry of first.values()) {
		const group = groupIndex.get(entry.key);
		if (group !== undefined && data.groups[group]) data.groups[group].label = entry.label;
	}
	const owners = colonialOwnerMap(fresh);
	return adoptSavedGroups(data, groupIndex, first.values(), (id) => owners.get(id));
}
