// The undo steps the area and region panels queue: renames, deletions with their confirmation texts, the
// superregion of a region, new superregions and monsoon ranges.
import type { EditComposite } from '$lib/edits/EditQueue';
import type { TypedEdit } from '$lib/edits/typedEdit';
import type { GeoArea, GeoNetwork, GeoRegion } from './geographyModel';
import { panelKeySlug, uniqueKey } from './geoKeys';
import { formatMonsoonDate, type MonsoonRange, type MonthDay } from '../climate/monsoonRanges';

export type GeoKind = 'area' | 'region';

/** A rename of an area or region: one step while the user types in the field. */
export function renameStep(kind: GeoKind, key: string, value: string): EditComposite {
	return { label: `Rename ${key}`, edits: [{ kind: 'locOverride', key, value }], coalesceKey: `${kind}name:${key}` };
}

export function deleteAreaQuestion(area: GeoArea, shownName: string): string {
	const count = area.provinces.length;
	const rest = area.region === null ? `Its ${count} province(s) become unassigned.` : `Its ${count} province(s) become unassigned, and it is removed from region "${area.region}".`;
	return `Delete area "${shownName}"?\n\n${rest}`;
}

export function deleteAreaStep(network: GeoNetwork, area: GeoArea): EditComposite {
	const edits: TypedEdit[] = [];
	if (area.region !== null) edits.push({ kind: 'removeId', file: network.region_file, listPath: [area.region, 'areas'], id: area.key });
	edits.push({ kind: 'removeStatement', file: area.source_file || network.area_file, blockPath: [], key: area.key });
	return { label: `Delete area ${area.key}`, edits };
}

export function deleteRegionQuestion(region: GeoRegion, shownName: string): string {
	const count = region.areas.length;
	const rest =
		region.superregion === null
			? `Its ${count} area(s) become region-less.`
			: `Its ${count} area(s) become region-less, and it is removed from superregion "${region.superregion}".`;
	return `Delete region "${shownName}"?\n\n${rest}`;
}

export function deleteRegionStep(network: GeoNetwork, region: GeoRegion): EditComposite {
	const edits: TypedEdit[] = [];
	if (region.superregion !== null) edits.push({ kind: 'removeId', file: network.superregion_file, listPath: [region.superregion], id: region.key });
	edits.push({ kind: 'removeStatement', file: region.source_file || network.region_file, blockPath: [], key: region.key });
	return { label: `Delete region ${region.key}`, edits };
}

/** The question before a superregion is deleted; `key` names it when it has no record. */
export function deleteSuperregionQuestion(network: GeoNetwork, key: string): string {
	const superregion = network.superregions.find((s) => s.key === key);
	return `Delete superregion "${superregion?.name || key}"?\n\nIts ${superregion?.regions.length ?? 0} region(s) become unassigned.`;
}

export function deleteSuperregionStep(network: GeoNetwork, key: string): EditComposite {
	return { label: `Delete superregion ${key}`, edits: [{ kind: 'removeStatement', file: network.superregion_file, blockPath: [], key }] };
}

/** Moves the region from superregion `from` to `to` (null: none); null when nothing changes. */
export function setSuperregionStep(network: GeoNetwork, region: string, from: string | null, to: string | null): EditComposite | null {
	if (from === to) return null;
	const file = network.superregion_file;
	const edit: TypedEdit =
		from !== null && to !== null
			? { kind: 'listMove', fromFile: file, fromPath: [from], toFile: file, toPath: [to], id: region }
			: from !== null
				? { kind: 'removeId', file, listPath: [from], id: region }
				: { kind: 'addId', file, listPath: [to!], id: region };
	return { label: `Set superregion of ${region}`, edits: [edit] };
}

/** The key of a new superregion named `name`: not one of the working network's superregion keys. */
export function newSuperregionKey(network: GeoNetwork, name: string): string {
	const taken = new Set(network.superregions.map((s) => s.key));
	return uniqueKey(`${panelKeySlug(name)}_superregion`, (key) => taken.has(key));
}

/** The block of a new superregion as the core's scaffold writes it, for when the core cannot be asked. */
export function localSuperregionBlock(key: string, firstRegion: string): string {
	return `${key} = {\n\t${firstRegion}\n}`;
}

/** A new superregion holding the region, taken from the superregion it had. */
export function createSuperregionStep(network: GeoNetwork, region: GeoRegion, key: string, name: string, text: string): EditComposite {
	const file = network.superregion_file;
	const edits: TypedEdit[] = [];
	if (region.superregion !== null) edits.push({ kind: 'removeId', file, listPath: [region.superregion], id: region.key });
	edits.push({ kind: 'appendText', file, text }, { kind: 'locOverride', key, value: name });
	return { label: `Create superregion ${name}`, edits };
}

function regionFile(network: GeoNetwork, region: GeoRegion): string {
	return region.source_file || network.region_file;
}

/** Range `index` of the region with its start or end replaced by `date`. */
export function editMonsoonStep(network: GeoNetwork, region: GeoRegion, index: number, end: 'start' | 'end', date: MonthDay): EditComposite {
	const range: MonsoonRange = { ...region.monsoon[index], [end]: formatMonsoonDate(date) };
	return {
		label: `Edit monsoon of ${region.key}`,
		edits: [{ kind: 'setBlock', file: regionFile(network, region), path: [region.key, `monsoon#${index}`], value: `${range.start} ${range.end}` }],
		coalesceKey: `monsoon:${region.key}:${index}`
	};
}

export function removeMonsoonStep(network: GeoNetwork, region: GeoRegion, index: number): EditComposite {
	return {
		label: `Remove monsoon from ${region.key}`,
		edits: [{ kind: 'removeStatement', file: regionFile(network, region), blockPath: [region.key], key: `monsoon#${index}` }]
	};
}

export function addMonsoonStep(network: GeoNetwork, region: GeoRegion): EditComposite {
	return {
		label: `Add monsoon to ${region.key}`,
		edits: [{ kind: 'insertStatement', file: regionFile(network, region), blockPath: [region.key], statement: 'monsoon = {\n\t00.06.01\n\t00.09.30\n}' }]
	};
}
