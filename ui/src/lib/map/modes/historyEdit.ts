// What a pending edit does to a province history file, read as key = value mutations, so the map can show a
// change before it is saved.
import type { TypedEdit } from '$lib/edits/typedEdit';
import { readsAsGameDate } from '$lib/kit/gameDate';
import { fileName } from '$lib/kit/fileName';

export interface HistoryMutation {
	key: string;
	value: string;
	remove: boolean;
}

export interface HistoryEdit {
	file: string;
	mutations: HistoryMutation[];
}

export const PROVINCE_HISTORY_FOLDER = 'history/provinces/';

// A key starts where no key character precedes it, so "xowner = A" is not read as "owner = A". The value is a
// quoted text, a brace block without nested braces, or a bare run.
const KEY_VALUE = /(?<![A-Za-z0-9_.])([A-Za-z_][A-Za-z0-9_.]*)\s*=\s*("[^"]*"|\{[^{}]*\}|[^\s{}]+)/g;

/** The key of a statement that opens a block ("1444.11.11 = {"). */
const BLOCK_START = /^([^={}"#]*)=\s*\{/;

/** A statement that opens a dated block: its keys apply at that date, not at the start. */
function opensDatedBlock(statement: string): boolean {
	const key = BLOCK_START.exec(statement)?.[1];
	return key !== undefined && readsAsGameDate(key);
}

/**
 * The key = value pairs of a statement text. A quoted value loses its quotes: the map compares values with
 * group keys such as SWE, which a history file may write as "SWE".
 */
function keyValuePairs(text: string): HistoryMutation[] {
	return Array.from(text.matchAll(KEY_VALUE), ([, key, value]) => ({
		key,
		value: value.startsWith('"') ? value.slice(1, -1) : value,
		remove: false
	}));
}

/** The edit's mutations; null for an edit kind that sets no history statement. */
export function readHistoryEdit(edit: TypedEdit): HistoryEdit | null {
	switch (edit.kind) {
		case 'setScalar':
			return { file: edit.file, mutations: [{ key: edit.path[edit.path.length - 1] ?? '', value: edit.value, remove: false }] };
		case 'insertStatement':
			return { file: edit.file, mutations: opensDatedBlock(edit.statement) ? [] : keyValuePairs(edit.statement) };
		case 'removeStatement':
			return { file: edit.file, mutations: [{ key: edit.key, value: edit.value ?? '', remove: true }] };
		case 'insertDatedBlock': {
			const open = edit.statement.indexOf('{');
			const close = edit.statement.lastIndexOf('}');
			return { file: edit.file, mutations: open < 0 || close < open ? [] : keyValuePairs(edit.statement.slice(open + 1, close)) };
		}
		default:
			return null;
	}
}

/** The province id of a file under "history/provinces/" whose name starts with digits; null otherwise. */
export function historyProvinceId(file: string): number | null {
	if (!file.startsWith(PROVINCE_HISTORY_FOLDER)) return null;
	const name = fileName(file);
	const digits = /^\d+/.exec(name);
	return digits === null ? null : Number.parseInt(digits[0], 10);
}
