// The history fields the province panel edits: their labels and editors, how their values read and are written
// as statements, and how one statement changes a shown value (the core's rule for these keys, so a pending
// change shows before the next reload).
import { keyOf } from '$lib/kit/scriptWord';
import { scriptNumberOf } from '$lib/kit/typedScript';
import type { ProvinceHistoryFields } from './provinceDetails';

/** How a value is typed or picked: a number of zero or more, a whole one, a province id, a bare key. */
export type FieldEditor = 'tag' | 'culture' | 'religion' | 'trade_goods' | 'number' | 'whole' | 'province' | 'flag' | 'key';

export type ProvinceFieldKey =
	| 'owner'
	| 'controller'
	| 'culture'
	| 'religion'
	| 'trade_goods'
	| 'base_tax'
	| 'base_production'
	| 'base_manpower'
	| 'hre';

/** A history field a panel lists and sets at the selected date. */
export interface HistoryField {
	key: string;
	label: string;
	/** How an undo label names it. */
	noun: string;
	editor: FieldEditor;
}

export interface ProvinceField extends HistoryField {
	key: ProvinceFieldKey;
}

/** In the order the panel lists them. */
export const PROVINCE_FIELDS: readonly ProvinceField[] = [
	{ key: 'owner', label: 'Owner', noun: 'owner', editor: 'tag' },
	{ key: 'controller', label: 'Controller', noun: 'controller', editor: 'tag' },
	{ key: 'culture', label: 'Culture', noun: 'culture', editor: 'culture' },
	{ key: 'religion', label: 'Religion', noun: 'religion', editor: 'religion' },
	{ key: 'trade_goods', label: 'Trade goods', noun: 'trade goods', editor: 'trade_goods' },
	{ key: 'base_tax', label: 'Base tax', noun: 'base tax', editor: 'number' },
	{ key: 'base_production', label: 'Base production', noun: 'base production', editor: 'number' },
	{ key: 'base_manpower', label: 'Base manpower', noun: 'base manpower', editor: 'number' },
	{ key: 'hre', label: 'HRE', noun: 'HRE membership', editor: 'flag' }
];

export type FieldValue = string | number | boolean | null;

/** What a value is shown as; "—" for none. */
export function fieldText(value: FieldValue): string {
	if (value === null) return '—';
	if (typeof value === 'boolean') return value ? 'yes' : 'no';
	return String(value);
}

/** The value as a statement writes it. */
export function statementText(value: string | number | boolean): string {
	if (typeof value === 'boolean') return value ? 'yes' : 'no';
	return String(value);
}

const TAG = /^[A-Z0-9]{3}$/;

/** A typed country tag, upper-cased; null unless it is three letters or digits. */
export function tagOf(text: string): string | null {
	const tag = text.trim().toUpperCase();
	return TAG.test(tag) ? tag : null;
}

/** A typed development value: a finite number of zero or more; null otherwise. */
export function developmentOf(text: string): number | null {
	const value = scriptNumberOf(text.trim());
	return value !== null && value >= 0 ? value : null;
}

/** A typed whole number of zero or more (`positive`: one or more); null otherwise. */
export function wholeOf(text: string, positive = false): number | null {
	const value = developmentOf(text);
	return value !== null && Number.isSafeInteger(value) && (!positive || value > 0) ? value : null;
}

/** The value a typed text gives for a field that is typed, not picked; null for none. */
export function typedValue(editor: FieldEditor, text: string): string | number | boolean | null {
	switch (editor) {
		case 'tag':
			return tagOf(text);
		case 'number':
			return developmentOf(text);
		case 'whole':
			return wholeOf(text);
		case 'province':
			return wholeOf(text, true);
		case 'flag':
			return text === 'yes' ? true : text === 'no' ? false : null;
		default:
			return keyOf(text);
	}
}

const TEXT_KEYS = new Set(['owner', 'controller', 'culture', 'religion', 'trade_goods']);
const NUMBER_KEYS = new Set(['base_tax', 'base_production', 'base_manpower']);

/** The shown field a statement key changes, or null for a key the panel does not show. */
export function fieldOfStatementKey(key: string): keyof ProvinceHistoryFields | null {
	if (key === 'add_core' || key === 'remove_core') return 'cores';
	if (TEXT_KEYS.has(key) || NUMBER_KEYS.has(key) || key === 'hre') return key as keyof ProvinceHistoryFields;
	return null;
}

/** Changes `fields` in place by one scalar statement, for the keys the panel shows; others change nothing. */
export function applyHistoryStatement(fields: ProvinceHistoryFields, key: string, value: string): void {
	if (TEXT_KEYS.has(key)) {
		(fields as unknown as Record<string, string>)[key] = value;
	} else if (NUMBER_KEYS.has(key)) {
		(fields as unknown as Record<string, number | null>)[key] = scriptNumberOf(value);
	} else if (key === 'hre') {
		fields.hre = value === 'yes' ? true : value === 'no' ? false : null;
	} else if (key === 'add_core') {
		if (!fields.cores.includes(value)) fields.cores.push(value);
	} else if (key === 'remove_core') {
		fields.cores = fields.cores.filter((core) => core !== value);
	}
}
