// After a save in the areas or regions mode: the mode data takes its groups and values from the network read
// back from the files, so that an area or region made on the map shows in the core's colour without a reload.
import type { Rgb } from '$lib/edits/typedEdit';
import { geoMemberships, type GeoNetwork } from './geographyModel';
import type { ModeData } from '../modes/modeData';
import { adoptSavedGroups } from '../modes/savedGroups';

/**
 * Appends a group {key, name, `hash_color`} for every area (or region) of `network` without one, gives a group
 * whose colour differs the network's `hash_color` (a block made on the map carried a provisional colour), and
 * sets every province's value from the network's membership. Changes `data` and `groupIndex` in place and
 * answers the provinces whose colour changed, with their new colour, for the repaint.
 */
export function adoptSavedGeography(mode: 'areas' | 'regions', data: ModeData, groupIndex: Map<string, number>, network: GeoNetwork): Map<number, Rgb> {
	const entries = (mode === 'areas' ? network.areas : network.regions).map((entry) => ({ key: entry.key, label: entry.name, color: entry.hash_color, recolor: true }));
	const memberships = geoMemberships(network);
	const keys = mode === 'areas' ? memberships.provinceArea : memberships.provinceRegion;
	return adoptSavedGroups(data, groupIndex, entries, (id) => keys.get(id));
}
