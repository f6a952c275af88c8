// After a save in the areas or regions mode: the mode data takes its groups and values from the network read
// back from the files, so that an area or region made on the map shows in the core's colour without a reload.
import type { Rgb } from '$lib/edits/typedEdit';
import { geoMemberships, type GeoNetwork } from './geographyModel';
import { NO_VALUE, type ModeData } from '../modes/modeData';
import { NONE_COLOR } from '../modes/provinceStates';

function sameColor(a: Rgb, b: Rgb): boolean {
	return a[0] === b[0] && a[1] === b[1] && a[2] === b[2];
}

/**
 * Appends a group {key, name, `hash_color`} for every area (or region) of `network` without one, gives a group
 * whose colour differs the network's `hash_color` (a block made on the map carried a provisional colour), and
 * sets every province's value from the network's membership. Changes `data` and `groupIndex` in place and
 * answers the provinces whose colour changed, with their new colour, for the repaint.
 */
export function adoptSavedGeography(mode: 'areas' | 'regions', data: ModeData, groupIndex: Map<string, number>, network: GeoNetwork): Map<number, Rgb> {
	const recolored = new Set<number>();
	for (const entry of mode === 'areas' ? network.areas : network.regions) {
		const group = groupIndex.get(entry.key);
		if (group === undefined) {
			data.groups.push({ key: entry.key, label: entry.name, color: [...entry.hash_color] });
			groupIndex.set(entry.key, data.groups.length - 1);
		} else if (data.groups[group] && !sameColor(data.groups[group].color, entry.hash_color)) {
			data.groups[group].color = [...entry.hash_color];
			recolored.add(group);
		}
	}
	const memberships = geoMemberships(network);
	const keys = mode === 'areas' ? memberships.provinceArea : memberships.provinceRegion;
	const repaint = new Map<number, Rgb>();
	for (let id = 0; id < data.values.length; id++) {
		const key = keys.get(id);
		const value = key === undefined ? NO_VALUE : (groupIndex.get(key) ?? NO_VALUE);
		if (value === data.values[id] && !recolored.has(value)) continue;
		data.values[id] = value;
		repaint.set(id, value === NO_VALUE ? NONE_COLOR : data.groups[value].color);
	}
	return repaint;
}
