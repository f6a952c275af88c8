// The working geography network: the core's areas, regions and superregions with every pending edit of their
// three files applied, and the province memberships the areas and regions modes colour by.
import type { Rgb, TypedEdit } from '$lib/edits/typedEdit';
import type { MonsoonRange } from '../climate/monsoonRanges';
import { provisionalColor } from './provisionalColor';

export interface GeoArea {
	key: string;
	name: string;
	color: Rgb | null;
	hash_color: Rgb;
	provinces: number[];
	region: string | null;
	source_file: string;
}

export interface GeoRegion {
	key: string;
	name: string;
	hash_color: Rgb;
	areas: string[];
	superregion: string | null;
	has_monsoon: boolean;
	monsoon: MonsoonRange[];
	raw_extra: string[];
	source_file: string;
}

export interface GeoSuperregion {
	key: string;
	name: string;
	regions: string[];
	source_file: string;
}

/** What `get_geo_network` answers. */
export interface GeoNetwork {
	areas: GeoArea[];
	regions: GeoRegion[];
	superregions: GeoSuperregion[];
	area_file: string;
	region_file: string;
	superregion_file: string;
}

type Level = 'area' | 'region' | 'superregion';

interface Working {
	network: GeoNetwork;
	areas: Map<string, GeoArea>;
	regions: Map<string, GeoRegion>;
	superregions: Map<string, GeoSuperregion>;
}

function indexByKey<T extends { key: string }>(records: T[]): Map<string, T> {
	const index = new Map<string, T>();
	for (const record of records) if (!index.has(record.key)) index.set(record.key, record);
	return index;
}

function levelOf(network: GeoNetwork, file: string): Level | null {
	if (file === network.area_file) return 'area';
	if (file === network.region_file) return 'region';
	if (file === network.superregion_file) return 'superregion';
	return null;
}

function words(text: string): string[] {
	return text.split(/\s+/).filter((word) => word !== '');
}

/** The words between the first "{" and the last "}". */
function braced(text: string): string[] {
	const open = text.indexOf('{');
	const close = text.lastIndexOf('}');
	return open < 0 || close <= open ? [] : words(text.slice(open + 1, close));
}

function firstWord(text: string): string {
	return words(text)[0] ?? '';
}

const BLOCK_KEY = /^\s*([A-Za-z0-9_]+)\s*=/;
const AREAS_GROUP = /(?:^|\s)areas\s*=\s*\{([^}]*)\}/;
const MONSOON_INDEX = /^monsoon(?:#(.*))?$/;

/** The range index a monsoon key or path part names ("monsoon" is 0); null for another key. */
function monsoonIndex(part: string | undefined): number | null {
	const match = part === undefined ? null : MONSOON_INDEX.exec(part);
	if (!match) return null;
	const n = match[1] === undefined ? 0 : Number(match[1]);
	return Number.isInteger(n) ? n : 0;
}

function appendBlock(w: Working, level: Level, file: string, text: string): void {
	const key = BLOCK_KEY.exec(text)?.[1];
	if (key === undefined) return;
	const hash_color = provisionalColor(firstWord(text));
	if (level === 'area') {
		if (w.areas.has(key)) return;
		const provinces = braced(text).filter((word) => /^\d+$/.test(word)).map(Number);
		const area: GeoArea = { key, name: key, color: null, hash_color, provinces, region: null, source_file: file };
		w.network.areas.push(area);
		w.areas.set(key, area);
	} else if (level === 'region') {
		if (w.regions.has(key)) return;
		const group = AREAS_GROUP.exec(text);
		const region: GeoRegion = {
			key,
			name: key,
			hash_color,
			areas: group ? words(group[1]) : [],
			superregion: null,
			has_monsoon: false,
			monsoon: [],
			raw_extra: [],
			source_file: file
		};
		w.network.regions.push(region);
		w.regions.set(key, region);
	} else {
		if (w.superregions.has(key)) return;
		const superregion: GeoSuperregion = { key, name: key, regions: braced(text), source_file: file };
		w.network.superregions.push(superregion);
		w.superregions.set(key, superregion);
	}
}

function removeBlock(w: Working, level: Level, key: string): void {
	const drop = <T extends { key: string }>(list: T[]) => list.filter((record) => record.key !== key);
	if (level === 'area' && w.areas.delete(key)) {
		w.network.areas = drop(w.network.areas);
		for (const region of w.network.regions) region.areas = region.areas.filter((area) => area !== key);
	} else if (level === 'region' && w.regions.delete(key)) {
		w.network.regions = drop(w.network.regions);
		for (const superregion of w.network.superregions) superregion.regions = superregion.regions.filter((region) => region !== key);
	} else if (level === 'superregion' && w.superregions.delete(key)) {
		w.network.superregions = drop(w.network.superregions);
	}
}

/** The id list a list path names in that level's file, with how an id is written into it; null for another path. */
function idList(w: Working, level: Level, path: readonly string[]): { ids: (string | number)[]; parse: (id: string) => string | number | null } | null {
	if (level === 'area' && path.length === 1) {
		const area = w.areas.get(path[0]);
		return area ? { ids: area.provinces, parse: (id) => (/^\d+$/.test(id) ? Number(id) : null) } : null;
	}
	const asText = (id: string) => id;
	if (level === 'region' && path.length === 2 && path[1] === 'areas') {
		const region = w.regions.get(path[0]);
		return region ? { ids: region.areas, parse: asText } : null;
	}
	if (level === 'superregion' && path.length === 1) {
		const superregion = w.superregions.get(path[0]);
		return superregion ? { ids: superregion.regions, parse: asText } : null;
	}
	return null;
}

function addId(w: Working, file: string, path: readonly string[], id: string): void {
	const level = levelOf(w.network, file);
	const list = level && idList(w, level, path);
	const value = list?.parse(id);
	if (list && value !== null && value !== undefined && !list.ids.includes(value)) list.ids.push(value);
}

function removeId(w: Working, file: string, path: readonly string[], id: string): void {
	const level = levelOf(w.network, file);
	const list = level && idList(w, level, path);
	const value = list?.parse(id);
	if (!list || value === null || value === undefined) return;
	const at = list.ids.indexOf(value);
	if (at >= 0) list.ids.splice(at, 1);
}

function applyEdit(w: Working, edit: TypedEdit): void {
	switch (edit.kind) {
		case 'appendText':
		case 'createFile': {
			const level = levelOf(w.network, edit.file);
			if (level) appendBlock(w, level, edit.file, edit.text);
			return;
		}
		case 'insertStatement': {
			const region = edit.file === w.network.region_file && edit.blockPath.length === 1 ? w.regions.get(edit.blockPath[0]) : undefined;
			const at = edit.statement.indexOf('=');
			if (!region || at < 0 || edit.statement.slice(0, at).trim() !== 'monsoon') return;
			const [start, end] = braced(edit.statement);
			if (end === undefined) return;
			region.monsoon.push({ start, end });
			region.has_monsoon = true;
			return;
		}
		case 'setBlock': {
			const region = edit.file === w.network.region_file && edit.path.length === 2 ? w.regions.get(edit.path[0]) : undefined;
			const n = monsoonIndex(edit.path[1]);
			const [start, end] = words(edit.value);
			if (region && n !== null && end !== undefined && n < region.monsoon.length) region.monsoon[n] = { start, end };
			return;
		}
		case 'removeStatement': {
			const level = levelOf(w.network, edit.file);
			if (!level) return;
			if (edit.blockPath.length === 0) {
				removeBlock(w, level, edit.key);
				return;
			}
			const region = level === 'region' && edit.blockPath.length === 1 ? w.regions.get(edit.blockPath[0]) : undefined;
			const n = monsoonIndex(edit.key);
			if (!region || n === null) return;
			if (n < region.monsoon.length) region.monsoon.splice(n, 1);
			region.has_monsoon = region.monsoon.length > 0;
			return;
		}
		case 'addId':
			addId(w, edit.file, edit.listPath, edit.id);
			return;
		case 'removeId':
			removeId(w, edit.file, edit.listPath, edit.id);
			return;
		case 'listMove':
			removeId(w, edit.fromFile, edit.fromPath, edit.id);
			addId(w, edit.toFile, edit.toPath, edit.id);
			return;
	}
}

/** Who owns whom again after the edits: the first region listing an area, the first superregion listing a region. */
function recomputeMembership(w: Working): void {
	for (const area of w.network.areas) area.region = null;
	for (const region of w.network.regions) region.superregion = null;
	const areasOf = groupByKey(w.network.areas);
	for (const region of w.network.regions) {
		for (const key of region.areas) for (const area of areasOf.get(key) ?? []) area.region ??= region.key;
	}
	const regionsOf = groupByKey(w.network.regions);
	for (const superregion of w.network.superregions) {
		for (const key of superregion.regions) for (const region of regionsOf.get(key) ?? []) region.superregion ??= superregion.key;
	}
}

/** Every record of each key: two blocks with one key are both claimed. */
function groupByKey<T extends { key: string }>(records: T[]): Map<string, T[]> {
	const groups = new Map<string, T[]>();
	for (const record of records) {
		const group = groups.get(record.key);
		if (group) group.push(record);
		else groups.set(record.key, [record]);
	}
	return groups;
}

/**
 * The network with the edits applied in order; `network` is not changed. Renames stay pending: panels read
 * the queue's names themselves.
 */
export function geographyModel(network: GeoNetwork, edits: readonly TypedEdit[]): GeoNetwork {
	const copy: GeoNetwork = {
		...network,
		areas: network.areas.map((area) => ({ ...area, provinces: [...area.provinces] })),
		regions: network.regions.map((region) => ({
			...region,
			areas: [...region.areas],
			monsoon: region.monsoon.map((range) => ({ ...range })),
			raw_extra: [...region.raw_extra]
		})),
		superregions: network.superregions.map((superregion) => ({ ...superregion, regions: [...superregion.regions] }))
	};
	const w: Working = { network: copy, areas: indexByKey(copy.areas), regions: indexByKey(copy.regions), superregions: indexByKey(copy.superregions) };
	for (const edit of edits) applyEdit(w, edit);
	recomputeMembership(w);
	return copy;
}

/**
 * Province id → key, held in an array: a map keyed by numbers costs ten times as much to fill for a full-size
 * map's provinces, and these are rebuilt after every queue change.
 */
export class ProvinceKeys {
	readonly #keys: (string | undefined)[] = [];

	get(id: number): string | undefined {
		return this.#keys[id];
	}

	set(id: number, key: string): void {
		this.#keys[id] = key;
	}

	/** Every province with a key, in id order. */
	*entries(): IterableIterator<[number, string]> {
		for (let id = 0; id < this.#keys.length; id++) {
			const key = this.#keys[id];
			if (key !== undefined) yield [id, key];
		}
	}
}

export interface GeoMemberships {
	provinceArea: ProvinceKeys;
	areaRegion: Map<string, string>;
	provinceRegion: ProvinceKeys;
}

/** Province to area (a later area wins), area to region (the first region wins), province to region. */
export function geoMemberships(network: GeoNetwork): GeoMemberships {
	const provinceArea = new ProvinceKeys();
	for (const area of network.areas) for (const id of area.provinces) provinceArea.set(id, area.key);
	const areaRegion = new Map<string, string>();
	for (const region of network.regions) for (const key of region.areas) if (!areaRegion.has(key)) areaRegion.set(key, region.key);
	const provinceRegion = new ProvinceKeys();
	for (const area of network.areas) {
		const region = areaRegion.get(area.key);
		if (region !== undefined) for (const id of area.provinces) provinceRegion.set(id, region);
	}
	return { provinceArea, areaRegion, provinceRegion };
}
