// The colonial regions and trade companies as `get_colonial_data` answers them, and what the pending edits make
// of them before they are saved: the panel and the map show the same shown data, and the same owner of each
// province.
import { samePath, statementKey, statementValue, type Rgb, type TypedEdit } from '$lib/edits/typedEdit';
import { panelKeySlug, uniqueKey as firstFreeKey } from '../geography/geoKeys';
import { provisionalColor } from '../geography/provisionalColor';

export type ColonialKindId = 'colonial_regions' | 'trade_companies';

export interface WeightEntry {
	key: string;
	/** Null for a weight the file gives as inf or nan. */
	weight: number | null;
}

export interface ColonialNameRule {
	index: number;
	name_key: string;
	name: string;
	has_trigger: boolean;
	/** The rule's block as written, "{" through "}"; empty when it could not be located. */
	raw: string;
}

export const COLONIAL_VALUES = ['tax_income', 'native_size', 'native_ferocity', 'native_hostileness'] as const;
export type ColonialValue = (typeof COLONIAL_VALUES)[number];
export const COLONIAL_TABLES = ['trade_goods', 'culture', 'religion'] as const;
export type ColonialTable = (typeof COLONIAL_TABLES)[number];

export interface ColonialEntry {
	key: string;
	name: string;
	color: Rgb;
	has_color: boolean;
	provinces: number[];
	names: ColonialNameRule[];
	tax_income: number | null;
	native_size: number | null;
	native_ferocity: number | null;
	native_hostileness: number | null;
	trade_goods: WeightEntry[];
	culture: WeightEntry[];
	religion: WeightEntry[];
	raw_extra: string[];
	source_file: string;
}

export interface ColonialData {
	kind: string;
	dir: string;
	project_file: string;
	has_weight_tables: boolean;
	entries: ColonialEntry[];
}

/** The file every edit of a set goes to: its own, else the kind's project file (a set made since the last save). */
export function colonialTargetFile(entry: Pick<ColonialEntry, 'source_file'>, data: Pick<ColonialData, 'project_file'>): string {
	return entry.source_file || data.project_file;
}

const NUMBER = /^[+-]?(?:\d+\.?\d*|\.\d+)(?:[eE][+-]?\d+)?$/;

/** The number a typed or written text reads as; null for anything else. */
export function readNumber(text: string): number | null {
	const trimmed = text.trim();
	return NUMBER.test(trimmed) ? Number(trimmed) : null;
}

/** The localisation key a names block or statement gives in its name statement; empty when none. */
export function nameFound(text: string): string {
	return /name[ \t]*=[ \t]*"?([A-Za-z0-9_.]+)/.exec(text)?.[1] ?? '';
}

function hasTriggerText(text: string): boolean {
	return /trigger\s*=/.test(text);
}

/** The rule number of a path element: "names#2" is 2; "names", or no number, is 0. */
function elementIndex(element: string): number {
	const match = /#(\d+)/.exec(element);
	return match ? Number(match[1]) : 0;
}

function isNamesElement(element: string | undefined): boolean {
	return element === 'names' || (element !== undefined && element.startsWith('names#'));
}

function isTable(element: string | undefined): element is ColonialTable {
	return (COLONIAL_TABLES as readonly string[]).includes(element ?? '');
}

function isValue(key: string | undefined): key is ColonialValue {
	return (COLONIAL_VALUES as readonly string[]).includes(key ?? '');
}

/** The text between a raw block's first "{" and last "}"; the whole text without such a pair. */
export function innerText(raw: string): string {
	const open = raw.indexOf('{');
	const close = raw.lastIndexOf('}');
	return open < 0 || close < open ? raw : raw.slice(open + 1, close);
}

/** A new set's colour until the file gives it its own: each byte of the FNV-1a hash of the key's UTF-16 units lifted into 80..207. */
export const newEntryColor: (key: string) => Rgb = provisionalColor;

/** The key of a typed name: ASCII letters, digits and "_" only; "unnamed" when nothing is left. */
export const slugifyName = panelKeySlug;

/** `base` when free, else base_2, base_3, … the first not taken. */
export function uniqueKey(base: string, taken: ReadonlySet<string>): string {
	return firstFreeKey(base, (key) => taken.has(key));
}

/** The localisation key of a set's name: KEY_Name, or KEY_{suffix}. */
export function nameKeyFor(key: string, suffix = 'Name'): string {
	return `${key.toUpperCase()}_${suffix}`;
}

function numbersIn(text: string): number[] {
	return (text.match(/\d+/g) ?? []).map(Number);
}

/**
 * What the map and panel show of a block appended to a colonial file before it is saved: a rough reading of the
 * text (the saved file is read properly after the save). Null when the text starts with no key.
 */
export function parseColonialBlockText(text: string, hasWeightTables: boolean): ColonialEntry | null {
	const key = /^\s*([A-Za-z0-9_]+)\s*=/.exec(text)?.[1];
	if (key === undefined) return null;
	const color = /color\s*=\s*\{([^}]*)\}/.exec(text);
	const channels = color ? numbersIn(color[1]) : [];
	const provinces = /provinces\s*=\s*\{([^}]*)\}/.exec(text);
	const names: ColonialNameRule[] = [];
	for (const match of text.matchAll(/names\s*=\s*\{([^}]*)\}/g)) {
		const rule = match[1];
		const nameKey = nameFound(rule);
		names.push({ index: names.length, name_key: nameKey, name: nameKey, has_trigger: hasTriggerText(rule), raw: `names = {${rule}}` });
	}
	const value = hasWeightTables ? 0 : null;
	return {
		key,
		name: names[0]?.name || key,
		color: channels.length >= 3 ? [channels[0], channels[1], channels[2]] : newEntryColor(key),
		has_color: color !== null,
		provinces: provinces ? numbersIn(provinces[1]) : [],
		names,
		tax_income: value,
		native_size: value,
		native_ferocity: value,
		native_hostileness: value,
		trade_goods: [],
		culture: [],
		religion: [],
		raw_extra: [],
		source_file: ''
	};
}

/** Province id → the key of the first set, in entries order, that lists it. */
export function colonialOwnerMap(data: Pick<ColonialData, 'entries'>): Map<number, string> {
	const owners = new Map<number, string>();
	for (const entry of data.entries) for (const id of entry.provinces) if (!owners.has(id)) owners.set(id, entry.key);
	return owners;
}

function cloneEntry(entry: ColonialEntry): ColonialEntry {
	return {
		...entry,
		color: [...entry.color],
		provinces: [...entry.provinces],
		names: entry.names.map((rule) => ({ ...rule })),
		trade_goods: entry.trade_goods.map((row) => ({ ...row })),
		culture: entry.culture.map((row) => ({ ...row })),
		religion: entry.religion.map((row) => ({ ...row })),
		raw_extra: [...entry.raw_extra]
	};
}

function renumber(names: ColonialNameRule[]): void {
	names.forEach((rule, index) => (rule.index = index));
}

/** The block value of a colour with its braces removed: the first three words, each read from its leading digits. */
function colorOf(value: string): Rgb | null {
	const words = value.replace(/[{}]/g, ' ').trim().split(/\s+/);
	if (words.length < 3) return null;
	const channels = words.slice(0, 3).map((word) => /^\d+/.exec(word)?.[0]);
	if (channels.some((channel) => channel === undefined)) return null;
	return channels.map(Number) as Rgb;
}

class ShownData {
	readonly data: ColonialData;

	constructor(base: ColonialData) {
		this.data = { ...base, entries: base.entries.map(cloneEntry) };
	}

	counts(file: string): boolean {
		return file === this.data.project_file || file.startsWith(`${this.data.dir}/`);
	}

	/** The set `key` whose edits go to `file`. */
	entry(file: string, key: string | undefined): ColonialEntry | undefined {
		return key === undefined ? undefined : this.data.entries.find((entry) => entry.key === key && colonialTargetFile(entry, this.data) === file);
	}

	apply(edit: TypedEdit): void {
		if (edit.kind === 'listMove') {
			if (!this.counts(edit.fromFile) && !this.counts(edit.toFile)) return;
			const from = edit.fromPath[1] === 'provinces' && edit.fromPath.length === 2 ? this.entry(edit.fromFile, edit.fromPath[0]) : undefined;
			const to = edit.toPath[1] === 'provinces' && edit.toPath.length === 2 ? this.entry(edit.toFile, edit.toPath[0]) : undefined;
			const id = Number(edit.id);
			if (from) removeFirst(from.provinces, id);
			if (to && !to.provinces.includes(id)) to.provinces.push(id);
			return;
		}
		if (!('file' in edit) || !this.counts(edit.file)) return;
		switch (edit.kind) {
			case 'appendText':
			case 'createFile': {
				const entry = parseColonialBlockText(edit.text, this.data.has_weight_tables);
				if (entry && !this.data.entries.some((shown) => shown.key === entry.key)) this.data.entries.push({ ...entry, source_file: edit.file });
				return;
			}
			case 'removeStatement':
				return this.remove(edit.file, edit.blockPath, edit.key);
			case 'insertStatement':
				return this.insert(edit.file, edit.blockPath, edit.statement);
			case 'setScalar':
				return this.setScalar(edit.file, edit.path, edit.value);
			case 'setBlock':
				return this.setBlock(edit.file, edit.path, edit.value);
			case 'addId':
			case 'removeId': {
				if (edit.listPath.length !== 2 || edit.listPath[1] !== 'provinces') return;
				const entry = this.entry(edit.file, edit.listPath[0]);
				const id = Number(edit.id);
				if (!entry) return;
				if (edit.kind === 'removeId') removeFirst(entry.provinces, id);
				else if (!entry.provinces.includes(id)) entry.provinces.push(id);
				return;
			}
		}
	}

	remove(file: string, path: readonly string[], key: string): void {
		if (path.length === 0) {
			const at = this.data.entries.findIndex((entry) => entry.key === key && colonialTargetFile(entry, this.data) === file);
			if (at >= 0) this.data.entries.splice(at, 1);
			return;
		}
		const entry = this.entry(file, path[0]);
		if (!entry) return;
		if (path.length === 1) {
			if (isNamesElement(key)) {
				const index = elementIndex(key);
				if (index < entry.names.length) entry.names.splice(index, 1);
				renumber(entry.names);
			} else if (isValue(key)) entry[key] = null;
		} else if (path.length === 2 && isTable(path[1])) {
			const rows = entry[path[1]];
			const at = rows.findIndex((row) => row.key === key);
			if (at >= 0) rows.splice(at, 1);
		} else if (path.length === 2 && isNamesElement(path[1]) && key === 'trigger') {
			const rule = entry.names[elementIndex(path[1])];
			if (rule) rule.has_trigger = false;
		}
	}

	insert(file: string, path: readonly string[], statement: string): void {
		const entry = this.entry(file, path[0]);
		if (!entry) return;
		const key = statementKey(statement);
		if (path.length === 1) {
			if (key === 'names') {
				const nameKey = nameFound(statement);
				entry.names.push({ index: entry.names.length, name_key: nameKey, name: nameKey, has_trigger: hasTriggerText(statement), raw: statement });
			} else if (isValue(key)) {
				const value = readNumber(statementValue(statement));
				if (value !== null) entry[key] = value;
			}
		} else if (path.length === 2 && isTable(path[1])) {
			const rows = entry[path[1]];
			const weight = readNumber(statementValue(statement));
			if (key !== '' && weight !== null && !rows.some((row) => row.key === key)) rows.push({ key, weight });
		} else if (path.length === 2 && isNamesElement(path[1]) && key === 'trigger') {
			const rule = entry.names[elementIndex(path[1])];
			if (rule) rule.has_trigger = true;
		}
	}

	setScalar(file: string, path: readonly string[], text: string): void {
		const entry = this.entry(file, path[0]);
		const value = readNumber(text);
		if (!entry || value === null) return;
		if (path.length === 2 && isValue(path[1])) entry[path[1]] = value;
		else if (path.length === 3 && isTable(path[1])) {
			const row = entry[path[1]].find((candidate) => candidate.key === path[2]);
			if (row) row.weight = value;
		}
	}

	setBlock(file: string, path: readonly string[], value: string): void {
		const entry = this.entry(file, path[0]);
		if (!entry || path.length !== 2) return;
		if (samePath(path, [entry.key, 'color'])) {
			const color = colorOf(value);
			if (color) {
				entry.color = color;
				entry.has_color = true;
			}
		} else if (isNamesElement(path[1])) {
			const rule = entry.names[elementIndex(path[1])];
			if (!rule) return;
			const nameKey = nameFound(value);
			Object.assign(rule, { name_key: nameKey, name: nameKey, has_trigger: hasTriggerText(value), raw: `names = { ${value} }` });
		}
	}
}

function removeFirst(list: number[], id: number): void {
	const at = list.indexOf(id);
	if (at >= 0) list.splice(at, 1);
}

/**
 * The data as it will be after the pending edits, applied in queue order; only edits of the kind's files count.
 * The loaded data is not changed.
 */
export function applyPendingColonialEdits(data: ColonialData, edits: readonly TypedEdit[]): ColonialData {
	const shown = new ShownData(data);
	for (const edit of edits) shown.apply(edit);
	return shown.data;
}
