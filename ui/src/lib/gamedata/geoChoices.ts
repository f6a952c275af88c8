// The province's geography memberships as lists of province ids in game files: the choice a row shows once
// the pending edits are run through, and the edits that move the province from one list to another.
import type { EditComposite } from '$lib/edits/EditQueue';
import { samePath, type TypedEdit } from '$lib/edits/typedEdit';

/** A list a province can belong to, as `get_geo_options` answers it. */
export interface GeoOption {
	key: string;
	name: string;
	file: string;
	/** From the file's top level to the block of province ids. */
	list_path: string[];
}

export interface GeoOptions {
	areas: GeoOption[];
	continents: GeoOption[];
	trade_nodes: GeoOption[];
	terrains: GeoOption[];
	climate_zones: GeoOption[];
	winters: GeoOption[];
	impassable_file: string;
	continent_file: string;
}

export const IMPASSABLE_PATH = ['impassable'];
const DEFAULT_CONTINENT_FILE = 'map/continent.txt';

function holds(option: GeoOption, file: string, path: readonly string[]): boolean {
	return option.file === file && samePath(option.list_path, path);
}

/** The option whose list holds the province once `edits` are applied in order, starting from `loadedKey`. */
export function effectiveChoice(
	options: readonly GeoOption[],
	loadedKey: string | null,
	edits: readonly TypedEdit[],
	id: number
): GeoOption | null {
	const target = String(id);
	const find = (file: string, path: readonly string[]) => options.find((option) => holds(option, file, path)) ?? null;
	let current = loadedKey === null ? null : (options.find((option) => option.key === loadedKey) ?? null);
	for (const edit of edits) {
		if (edit.kind === 'listMove' && edit.id === target) {
			if (current && holds(current, edit.fromFile, edit.fromPath)) current = null;
			current = find(edit.toFile, edit.toPath) ?? current;
		} else if (edit.kind === 'addId' && edit.id === target) {
			current = find(edit.file, edit.listPath) ?? current;
		} else if (edit.kind === 'removeId' && edit.id === target) {
			if (current && holds(current, edit.file, edit.listPath)) current = null;
		}
	}
	return current;
}

/** The loaded impassable flag, overridden by the last pending addition to or removal from the impassable list. */
export function effectiveImpassable(loaded: boolean, edits: readonly TypedEdit[], file: string, id: number): boolean {
	const target = String(id);
	let flag = loaded;
	for (const edit of edits) {
		if ((edit.kind === 'addId' || edit.kind === 'removeId') && edit.id === target && edit.file === file && samePath(edit.listPath, IMPASSABLE_PATH)) {
			flag = edit.kind === 'addId';
		}
	}
	return flag;
}

/** The one edit that takes the province out of `from` and into `to`; none when both are none. */
export function moveEdit(from: GeoOption | null, to: GeoOption | null, id: number): TypedEdit | null {
	const target = String(id);
	if (from && to) {
		return { kind: 'listMove', fromFile: from.file, fromPath: [...from.list_path], toFile: to.file, toPath: [...to.list_path], id: target };
	}
	if (to) return { kind: 'addId', file: to.file, listPath: [...to.list_path], id: target };
	if (from) return { kind: 'removeId', file: from.file, listPath: [...from.list_path], id: target };
	return null;
}

/** "Set {noun} of #{id}" with the move between the two options; none when nothing changes. */
export function setChoiceComposite(noun: string, from: GeoOption | null, to: GeoOption | null, id: number): EditComposite | null {
	if (from?.key === to?.key) return null;
	const edit = moveEdit(from, to, id);
	return edit ? { label: `Set ${noun} of #${id}`, edits: [edit] } : null;
}

export function impassableComposite(file: string, id: number, on: boolean): EditComposite {
	const edit: TypedEdit = { kind: on ? 'addId' : 'removeId', file, listPath: [...IMPASSABLE_PATH], id: String(id) };
	return { label: `${on ? 'Set' : 'Clear'} impassable on #${id}`, edits: [edit] };
}

export function continentFile(options: Pick<GeoOptions, 'continent_file'>): string {
	return options.continent_file || DEFAULT_CONTINENT_FILE;
}

/** The key a block of appended text starts with. */
function leadingKey(text: string): string | null {
	return /^\s*([^\s={}#]+)/.exec(text)?.[1] ?? null;
}

/** The loaded continents with the pending creations, deletions and renames applied in order. */
export function continentOptions(options: GeoOptions, edits: readonly TypedEdit[]): GeoOption[] {
	const file = continentFile(options);
	const list = options.continents.map((option) => ({ ...option }));
	for (const edit of edits) {
		if ((edit.kind === 'appendText' || edit.kind === 'createFile') && edit.file === file) {
			const key = leadingKey(edit.text);
			if (key !== null && !list.some((option) => option.key === key)) list.push({ key, name: key, file, list_path: [key] });
		} else if (edit.kind === 'removeStatement' && edit.blockPath.length === 0) {
			const at = list.findIndex((option) => option.key === edit.key && option.file === edit.file);
			if (at >= 0) list.splice(at, 1);
		} else if (edit.kind === 'locOverride') {
			for (const option of list) if (option.key === edit.key) option.name = edit.value;
		}
	}
	return list;
}

/** The name lower-cased and decomposed, every run of other characters than a-z and 0-9 made one "_", trimmed. */
export function panelKeySlug(name: string): string {
	const slug = name
		.toLowerCase()
		.normalize('NFKD')
		.replace(/[^a-z0-9]+/g, '_')
		.replace(/^_+|_+$/g, '');
	return slug === '' ? 'unnamed' : slug;
}

/** The key, or key_2, key_3, … the first not taken. */
export function uniquePanelKey(key: string, taken: ReadonlySet<string>): string {
	if (!taken.has(key)) return key;
	let n = 2;
	while (taken.has(`${key}_${n}`)) n++;
	return `${key}_${n}`;
}

/** What the continent scaffold gives for an empty province list, built here when the command fails. */
export function localContinentBlock(key: string): string {
	return `${key} = {\n\t\n}`;
}

export interface NewContinent {
	key: string;
	name: string;
	/** The block text to append to the continent file. */
	text: string;
}

/** The key of a new continent named `name` among the listed continents. */
export function newContinentKey(name: string, continents: readonly GeoOption[]): string {
	return uniquePanelKey(`${panelKeySlug(name)}_continent`, new Set(continents.map((option) => option.key)));
}

/** One step: the province leaves its continent, the block is appended, the province joins it, the name is set. */
export function createContinentComposite(options: GeoOptions, current: GeoOption | null, continent: NewContinent, id: number): EditComposite {
	const file = continentFile(options);
	const edits: TypedEdit[] = [];
	if (current) edits.push({ kind: 'removeId', file: current.file, listPath: [...current.list_path], id: String(id) });
	edits.push(
		{ kind: 'appendText', file, text: continent.text },
		{ kind: 'addId', file, listPath: [continent.key], id: String(id) },
		{ kind: 'locOverride', key: continent.key, value: continent.name }
	);
	return { label: `Create continent ${continent.name}`, edits };
}

export function renameContinentComposite(key: string, name: string): EditComposite {
	return { label: `Rename continent ${name}`, edits: [{ kind: 'locOverride', key, value: name }], coalesceKey: `continentname:${key}` };
}

export function deleteContinentComposite(continent: GeoOption): EditComposite {
	return {
		label: `Delete continent ${continent.name}`,
		edits: [{ kind: 'removeStatement', file: continent.file, blockPath: [], key: continent.key }]
	};
}

export function deleteContinentPrompt(continent: GeoOption): string {
	return `Delete continent "${continent.name}"?\n\nAll its provinces become unassigned from any continent.`;
}

/** The rows that move the province between lists; `none` labels the entry for no list, when a row has one. */
export interface GeoRow {
	field: 'area' | 'trade_node' | 'continent' | 'climate' | 'winter' | 'terrain_override';
	label: string;
	/** The edit label's name for it. */
	noun: string;
	placeholder: string;
	none?: string;
	options: (options: GeoOptions, edits: readonly TypedEdit[]) => GeoOption[];
}

export const GEO_ROWS: GeoRow[] = [
	{ field: 'area', label: 'Area', noun: 'area', placeholder: 'Area…', options: (o) => o.areas },
	{ field: 'trade_node', label: 'Trade Node', noun: 'trade node', placeholder: 'Trade node…', none: '(none)', options: (o) => o.trade_nodes },
	{ field: 'continent', label: 'Continent', noun: 'continent', placeholder: 'Continent…', options: continentOptions },
	{ field: 'climate', label: 'Climate Zone', noun: 'climate', placeholder: 'Climate…', none: 'Temperate (none)', options: (o) => o.climate_zones },
	{ field: 'winter', label: 'Winter Severity', noun: 'winter', placeholder: 'Winter…', none: 'No winter (none)', options: (o) => o.winters },
	{
		field: 'terrain_override',
		label: 'Terrain Override',
		noun: 'terrain override',
		placeholder: 'Terrain…',
		none: 'Auto (from terrain.bmp)',
		options: (o) => o.terrains
	}
];
