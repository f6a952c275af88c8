// New areas and regions made on the map from a clicked province: their keys and their undo steps.
import type { EditComposite } from '$lib/edits/EditQueue';
import type { TypedEdit } from '$lib/edits/typedEdit';
import type { GeoNetwork } from './geographyModel';
import { mapKeySlug, uniqueKey } from './geoKeys';

export type GeoMode = 'areas' | 'regions';

const SUFFIX: Readonly<Record<GeoMode, string>> = { areas: '_area', regions: '_region' };

/**
 * The key of a new area or region named `name`. It avoids the legend group keys of both modes and the area and
 * region keys of the saved network, and also those of the working one: a block still pending is appended by the
 * save like any other, so a second "New Area" made after leaving the mode must not reuse the first one's key.
 */
export function newGeoKey(mode: GeoMode, name: string, groupKeys: ReadonlySet<string>, base: GeoNetwork, working: GeoNetwork): string {
	const taken = new Set(groupKeys);
	for (const network of [base, working]) {
		for (const area of network.areas) taken.add(area.key);
		for (const region of network.regions) taken.add(region.key);
	}
	return uniqueKey(mapKeySlug(name) + SUFFIX[mode], (key) => taken.has(key));
}

/** A new area of the province, taken from its previous area. */
export function createAreaStep(network: GeoNetwork, province: number, previousArea: string | null, key: string, name: string, text: string): EditComposite {
	const edits: TypedEdit[] = [];
	if (previousArea !== null) edits.push({ kind: 'removeId', file: network.area_file, listPath: [previousArea], id: String(province) });
	edits.push({ kind: 'appendText', file: network.area_file, text }, { kind: 'locOverride', key, value: name });
	return { label: `Create area ${name}`, edits };
}

/** A new region holding the area, taken from the first region of the working network that lists it. */
export function createRegionStep(working: GeoNetwork, area: string, key: string, name: string, text: string): EditComposite {
	const edits: TypedEdit[] = [];
	const old = working.regions.find((region) => region.areas.includes(area));
	if (old) edits.push({ kind: 'removeId', file: working.region_file, listPath: [old.key, 'areas'], id: area });
	edits.push({ kind: 'appendText', file: working.region_file, text }, { kind: 'locOverride', key, value: name });
	return { label: `Create region ${name}`, edits };
}
