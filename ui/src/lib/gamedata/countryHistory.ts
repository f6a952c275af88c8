// The history values the country panel shows and edits: the fields of its government section, how the
// core reads them from the history file (the first top-level entry of a key, then every dated block up to
// the view date), and the details shown with the queued steps folded in.
import type { ScriptNode } from '$lib/script/scriptBlock';
import { gameDateOrdinal } from '$lib/kit/gameDate';
import type { CountryDetails } from './countryDetails';
import { changeBlocks, changedKeys, touchedFields, type HistoryOverlay } from './historyOverlay';
import type { HistoryField } from './provinceFields';

/** The fields of the details that the top level of the history file gives. */
export type CountryHistoryValues = Pick<
	CountryDetails,
	| 'government'
	| 'government_rank'
	| 'technology_group'
	| 'religion'
	| 'primary_culture'
	| 'capital'
	| 'unit_type'
	| 'national_focus'
	| 'mercantilism'
	| 'elector'
	| 'government_reforms'
	| 'accepted_cultures'
	| 'historical_rivals'
	| 'historical_friends'
>;

export type CountryScalarKey = Exclude<
	keyof CountryHistoryValues,
	'government_reforms' | 'accepted_cultures' | 'historical_rivals' | 'historical_friends'
>;

export interface CountryField extends HistoryField {
	key: CountryScalarKey;
}

/** In the order the government section lists them. */
export const COUNTRY_FIELDS: readonly CountryField[] = [
	{ key: 'government', label: 'Government', noun: 'government', editor: 'key' },
	{ key: 'government_rank', label: 'Rank', noun: 'government rank', editor: 'whole' },
	{ key: 'technology_group', label: 'Technology group', noun: 'technology group', editor: 'key' },
	{ key: 'religion', label: 'Religion', noun: 'religion', editor: 'religion' },
	{ key: 'primary_culture', label: 'Primary culture', noun: 'primary culture', editor: 'culture' },
	{ key: 'capital', label: 'Capital', noun: 'capital', editor: 'province' },
	{ key: 'unit_type', label: 'Unit type', noun: 'unit type', editor: 'key' },
	{ key: 'national_focus', label: 'National focus', noun: 'national focus', editor: 'key' },
	{ key: 'mercantilism', label: 'Mercantilism', noun: 'mercantilism', editor: 'number' },
	{ key: 'elector', label: 'Elector', noun: 'elector status', editor: 'flag' }
];

/** The statement keys of the repeated values, as a dated block adds and removes them. */
export const LIST_KEYS = {
	government_reforms: { add: 'add_government_reform', remove: null },
	accepted_cultures: { add: 'add_accepted_culture', remove: 'remove_accepted_culture' },
	historical_rivals: { add: 'historical_rival', remove: null },
	historical_friends: { add: 'historical_friend', remove: null }
} as const;

export type CountryListKey = keyof typeof LIST_KEYS;

// The core's number forms: a whole number, a decimal number, an unsigned province id.
const WHOLE = /^[+-]?\d+$/;
const DECIMAL = /^[+-]?(\d+\.?\d*|\.\d+)([eE][+-]?\d+)?$/;
const ID = /^\+?\d+$/;

function parsed(pattern: RegExp, text: string): number | null {
	if (!pattern.test(text)) return null;
	const value = Number(text);
	return Number.isFinite(value) ? value : null;
}

function emptyValues(): CountryHistoryValues {
	return {
		government: null,
		government_rank: null,
		technology_group: null,
		religion: null,
		primary_culture: null,
		capital: null,
		unit_type: null,
		national_focus: null,
		mercantilism: null,
		elector: false,
		government_reforms: [],
		accepted_cultures: [],
		historical_rivals: [],
		historical_friends: []
	};
}

const TEXT_KEYS = new Set<string>(['government', 'technology_group', 'religion', 'primary_culture', 'unit_type', 'national_focus']);

/** Sets a scalar field from its statement text; a number that does not read leaves the value, as in a dated block. */
function setScalar(values: CountryHistoryValues, key: string, text: string): void {
	if (TEXT_KEYS.has(key)) (values as unknown as Record<string, string>)[key] = text;
	else if (key === 'elector') values.elector = text === 'yes';
	else if (key === 'capital') values.capital = parsed(ID, text) ?? values.capital;
	else if (key === 'government_rank') values.government_rank = parsed(WHOLE, text) ?? values.government_rank;
	else if (key === 'mercantilism') values.mercantilism = parsed(DECIMAL, text) ?? values.mercantilism;
}

const isScalarLeaf = (node: ScriptNode) => node.nodeType === 'leaf' && node.value !== null && node.value.kind !== 'block';

/** The keys of the top-level entries that hold a scalar, each with its first such value. */
export function topLevelScalars(nodes: readonly ScriptNode[]): Map<string, string> {
	const firsts = new Map<string, string>();
	for (const node of nodes) {
		if (node.key === null || firsts.has(node.key)) continue;
		// The first entry of a key counts even when it is a block: then the key has no value.
		firsts.set(node.key, isScalarLeaf(node) ? node.value!.text : '');
	}
	for (const [key, text] of firsts) if (text === '') firsts.delete(key);
	return firsts;
}

/**
 * The keys the top level holds a scalar of once the steps are written: the file's own, and those a step
 * wrote at the top level (a second entry of such a key would stand after the first and never be read).
 */
export function topLevelKeys(nodes: readonly ScriptNode[], overlays: readonly HistoryOverlay[]): Set<string> {
	const keys = new Set(topLevelScalars(nodes).keys());
	for (const change of overlays.flatMap((overlay) => overlay.changes))
		if (change.kind === 'top') for (const { key } of change.statements) keys.add(key);
	return keys;
}

/** The values the top level of the history file gives: the first entry of each key, every repeated value. */
export function topLevelValues(nodes: readonly ScriptNode[]): CountryHistoryValues {
	const values = emptyValues();
	for (const [key, text] of topLevelScalars(nodes)) setScalar(values, key, text);
	for (const [list, { add }] of Object.entries(LIST_KEYS)) {
		values[list as CountryListKey] = nodes.filter((node) => node.key === add && isScalarLeaf(node)).map((node) => node.value!.text);
	}
	return values;
}

/** A queued top-level statement: a scalar takes the value, a repeated value is added or its first entry leaves. */
function applyTopStatement(values: CountryHistoryValues, key: string, text: string): void {
	const list = listOfAddKey(key);
	if (list) values[list].push(text);
	else if (key === 'remove_accepted_culture') removeFirst(values.accepted_cultures, text);
	else setScalar(values, key, text);
}

function removeFirst(list: string[], value: string): void {
	const at = list.indexOf(value);
	if (at >= 0) list.splice(at, 1);
}

function listOfAddKey(key: string): CountryListKey | null {
	for (const [list, keys] of Object.entries(LIST_KEYS)) if (keys.add === key) return list as CountryListKey;
	return null;
}

/** One statement of a dated block, by the core's rule; rivals and friends count only at the top level. */
function applyDatedStatement(values: CountryHistoryValues, key: string, text: string): void {
	if (key === 'add_accepted_culture' || key === 'add_government_reform') {
		const list = key === 'add_accepted_culture' ? values.accepted_cultures : values.government_reforms;
		if (!list.includes(text)) list.push(text);
	} else if (key === 'remove_accepted_culture') {
		values.accepted_cultures = values.accepted_cultures.filter((culture) => culture !== text);
	} else {
		setScalar(values, key, text);
	}
}

/** The shown field a statement key changes, or null for a key the section does not show. */
function fieldOfKey(key: string): keyof CountryHistoryValues | null {
	if (COUNTRY_FIELDS.some((field) => field.key === key)) return key as CountryScalarKey;
	if (key === 'remove_accepted_culture') return 'accepted_cultures';
	return listOfAddKey(key);
}

/** The government section's values the overlays change; given the queued steps' overlays, those to mark as edited. */
export function editedCountryFields(overlays: readonly HistoryOverlay[]): Set<keyof CountryHistoryValues> {
	return touchedFields(overlays, fieldOfKey);
}

/** The names the details carry beside a value; a pending value is named by `nameOf`. */
const NAMED = {
	government: 'government_name',
	religion: 'religion_name',
	primary_culture: 'primary_culture_name',
	technology_group: 'technology_group_name'
} as const;

export type NameOf = (field: keyof typeof NAMED | 'capital', value: string) => string | null;

export interface ShownCountry {
	details: CountryDetails;
	/** The top-level values with the queued top-level statements. */
	start: CountryHistoryValues;
	/** A step changes the ruler, consort or heir, which the details show only as read. */
	personsPending: boolean;
}

// The statements the ruler, consort and heir are read from.
const PERSON_KEY = /^(monarch|queen|heir|define_ruler|define_heir|define_consort|clear_scripted_personalities)$|_personality$/;

/**
 * The loaded details with the history overlays folded in, in order, as the history stands at `viewDate`;
 * the loaded record itself when there are none. Only the fields a change touches are worked out again,
 * so every other value stays the core's.
 */
export function showCountry(
	loaded: CountryDetails,
	topNodes: readonly ScriptNode[],
	overlays: readonly HistoryOverlay[],
	viewDate: string,
	nameOf: NameOf
): ShownCountry {
	const start = topLevelValues(topNodes);
	if (overlays.length === 0) return { details: loaded, start, personsPending: false };
	const viewOrdinal = gameDateOrdinal(viewDate);
	const blocks = structuredClone(loaded.dated_blocks);
	let personsPending = false;
	for (const change of overlays.flatMap((overlay) => overlay.changes)) {
		if (change.kind === 'top') for (const { key, value } of change.statements) applyTopStatement(start, key, value);
		if (change.kind === 'topRemove') {
			const list = listOfAddKey(change.key);
			if (list) removeFirst(start[list], change.value);
		}
		changeBlocks(blocks, change, viewOrdinal);
		if (changedKeys(change).some((key) => PERSON_KEY.test(key))) personsPending = true;
	}
	const touched = editedCountryFields(overlays);
	const current = structuredClone(start);
	for (const block of blocks) {
		if (gameDateOrdinal(block.date) > viewOrdinal) continue;
		for (const entry of block.entries) if (!entry.is_block) applyDatedStatement(current, entry.key, entry.value);
	}
	const details: CountryDetails = { ...loaded, dated_blocks: blocks };
	const record = details as unknown as Record<string, unknown>;
	for (const field of touched) {
		record[field] = current[field];
		if (field in NAMED) {
			const value = current[field as keyof typeof NAMED];
			const nameField = NAMED[field as keyof typeof NAMED];
			record[nameField] = value === loaded[field as keyof typeof NAMED] ? loaded[nameField] : value === null ? null : nameOf(field as keyof typeof NAMED, value);
		}
	}
	if (touched.has('capital')) {
		details.capital_name =
			details.capital === loaded.capital ? loaded.capital_name : details.capital === null ? null : nameOf('capital', String(details.capital));
	}
	return { details, start, personsPending };
}
