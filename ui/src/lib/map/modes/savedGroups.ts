// After a save in a mode whose memberships live in its own network (areas, regions, trade nodes): the mode data
// takes its groups and values from the network read back from the files, so that an entry made or recoloured on
// the map shows in its saved colour without a reload.
import { sameRgb, type Rgb } from '$lib/edits/typedEdit';
import { NO_VALUE, type ModeData } from './modeData';
import { NONE_COLOR } from './provinceStates';

/** One entry of the saved network as a group: `recolor` gives an existing group of its key this colour. */
export interface SavedGroup {
	key: string;
	label: string;
	color: Rgb;
	recolor: boolean;
}

/**
 * Appends a group for every entry without one, recolours the groups whose entries say so, and sets every
 * province's value from `keyOf` (the key of its entry). Changes `data` and `groupIndex` in place and answers the
 * provinces whose colour changed, with their new colour, for the repaint.
 */
export function adoptSavedGroups(data: ModeData, groupIndex: Map<string, number>, entries: Iterable<SavedGroup>, keyOf: (id: number) => string | undefined): Map<number, Rgb> {
	const recolored = new Set<number>();
	for (const entry of entries) {
		const group = groupIndex.get(entry.key);
		if (group === undefined) {
			data.groups.push({ key: entry.key, label: entry.label, color: [...entry.color] });
			groupIndex.set(entry.key, data.groups.length - 1);
		} else if (entry.recolor && data.groups[group] && !sameRgb(data.groups[group].color, entry.color)) {
			data.groups[group].color = [...entry.color];
			recolored.add(group);
		}
	}
	const repaint = new Map<number, Rgb>();
	for (let id = 0; id < data.values.length; id++) {
		const key = keyOf(id);
		const value = key === undefined ? NO_VALUE : (groupIndex.get(key) ?? NO_VALUE);
		if (value === data.values[id] && !recolored.has(value)) continue;
		data.values[id] = value;
		repaint.set(id, value === NO_VALUE ? NONE_COLOR : data.groups[value].color);
	}
	return repaint;
}
