// The pure side of the government-names window: scheme keys typed by the user, the schemes a pending text
// holds, the loaded list with the queue's edits laid over it, and the undo steps the window and its editor push.
import type { EditComposite } from '$lib/edits/EditQueue';
import { statementKey, type TypedEdit } from '$lib/edits/typedEdit';
import { fileName } from '$lib/kit/fileName';
import {
	GOVERNMENT_NAME_COLUMNS,
	GOVERNMENT_NAMES_DIR,
	GOVERNMENT_NAMES_PROJECT_FILE,
	type GovernmentNameCell,
	type GovernmentNameColumn,
	type GovernmentNameList,
	type GovernmentNameScaffold,
	type GovernmentNameScheme
} from './governmentNameRecords';

/** A key the user typed, made into a scheme key: lower case, accents split off, every other run one "_". */
export function normalizeSchemeKey(text: string): string {
	const key = text
		.toLowerCase()
		.normalize('NFKD')
		.replace(/[^a-z0-9]+/g, '_')
		.replace(/^_+|_+$/g, '');
	return key === '' ? 'scheme' : key;
}

export function isValidSchemeKey(text: string): boolean {
	return /^[a-z][a-z0-9_]*$/.test(text);
}

export function findSchemeCell(scheme: GovernmentNameScheme, role: GovernmentNameColumn, rank: number): GovernmentNameCell | undefined {
	return scheme.cells.find((cell) => cell.role === role && cell.rank === rank);
}

// Letters, digits and "_" make words: a column name inside a longer key is not that column.
const WORD = '[\\p{L}\\p{N}_]';
// All five columns in one scan: the queue can hold thousands of texts to read on every change.
const COLUMN_BLOCK = new RegExp(`(?<!${WORD})(${GOVERNMENT_NAME_COLUMNS.join('|')})(?!${WORD})\\s*=\\s*\\{([^{}]*)\\}`, 'gu');
const RANK_ENTRY = new RegExp(`(?<!${WORD})(\\d+)\\s*=\\s*("?)([\\p{L}\\p{N}_.]+)\\2`, 'gu');
const TRIGGER = new RegExp(`(?<!${WORD})trigger(?!${WORD})\\s*=`, 'u');
const LEADING_KEY = /^\s*([\p{L}\p{N}_]+)\s*=/u;
// The reader takes a rank only as written "1", "2" or "3" ("01" gives no title), and so does this.
const RANK_KEYS = new Map([
	['1', 1],
	['2', 2],
	['3', 3]
]);

/** The titles and whether there is a trigger in a scheme's text, read the quick way a pending text is read. */
export function parseSchemeBody(text: string): { cells: GovernmentNameCell[]; hasTrigger: boolean } {
	// The first block of each column counts.
	const bodies = new Map<string, string>();
	for (const block of text.matchAll(COLUMN_BLOCK)) if (!bodies.has(block[1])) bodies.set(block[1], block[2]);
	const cells: GovernmentNameCell[] = [];
	for (const role of GOVERNMENT_NAME_COLUMNS) {
		const body = bodies.get(role);
		if (body === undefined) continue;
		for (const entry of body.matchAll(RANK_ENTRY)) {
			const rank = RANK_KEYS.get(entry[1]);
			if (rank !== undefined) cells.push({ role, rank, loc_key: entry[3], resolved: entry[3] });
		}
	}
	return { cells, hasTrigger: TRIGGER.test(text) };
}

/** Where the first block of `text` closes (just after its "}"), quotes and comments skipped; the end without one. */
function firstBlockEnd(text: string): number {
	let depth = 0;
	for (let i = 0; i < text.length; i++) {
		const c = text[i];
		if (c === '"') {
			const close = text.indexOf('"', i + 1);
			i = close < 0 ? text.length : close;
		} else if (c === '#') {
			const eol = text.indexOf('\n', i);
			i = eol < 0 ? text.length : eol;
		} else if (c === '{') depth++;
		else if (c === '}' && depth > 0 && --depth === 0) return i + 1;
	}
	return text.length;
}

/**
 * The first scheme of a pending text (a created or appended file's content), or null when it starts with none.
 * Its titles, trigger and text are those of its own block: a second block of the text is not part of it.
 */
export function schemeFromText(text: string, file: string): GovernmentNameScheme | null {
	const key = LEADING_KEY.exec(text)?.[1];
	if (key === undefined) return null;
	const block = text.slice(0, firstBlockEnd(text));
	const { cells, hasTrigger } = parseSchemeBody(block);
	return { key, file, origin: 'mod', has_trigger: hasTrigger, cells, raw_extra: [], raw: block.trim() };
}

// The queue holds its edits by identity and never changes one, so each text is read once, not on every change.
const schemesOfTexts = new WeakMap<TypedEdit, GovernmentNameScheme | null>();
const bodiesRead = new WeakMap<TypedEdit, { cells: GovernmentNameCell[]; hasTrigger: boolean }>();

function schemeOfEdit(edit: TypedEdit & { text: string; file: string }): GovernmentNameScheme | null {
	let scheme = schemesOfTexts.get(edit);
	if (scheme === undefined) {
		scheme = schemeFromText(edit.text, edit.file);
		schemesOfTexts.set(edit, scheme);
	}
	return scheme === null ? null : { ...scheme, cells: [...scheme.cells], raw_extra: [] };
}

function bodyOfEdit(edit: TypedEdit & { value: string }): { cells: GovernmentNameCell[]; hasTrigger: boolean } {
	let body = bodiesRead.get(edit);
	if (body === undefined) {
		body = parseSchemeBody(edit.value);
		bodiesRead.set(edit, body);
	}
	return body;
}

function countsForSchemes(file: string): boolean {
	return file.startsWith(`${GOVERNMENT_NAMES_DIR}/`) || file === GOVERNMENT_NAMES_PROJECT_FILE;
}

/**
 * The loaded list as the queue's edits (oldest first) leave it. Schemes are matched by key alone; where a key
 * repeats, changes go to the last scheme with it and a deletion to the first, as the reader would find them.
 */
export function overlaySchemeEdits(list: GovernmentNameList, edits: readonly TypedEdit[]): GovernmentNameList {
	const schemes = list.schemes.map((scheme) => ({ ...scheme, cells: [...scheme.cells], raw_extra: [...scheme.raw_extra] }));
	const byKey = new Map<string, GovernmentNameScheme>();
	for (const scheme of schemes) byKey.set(scheme.key, scheme);
	for (const edit of edits) {
		if (!('file' in edit) || !countsForSchemes(edit.file)) continue;
		switch (edit.kind) {
			case 'appendText':
			case 'createFile': {
				const scheme = schemeOfEdit(edit);
				if (scheme !== null && !byKey.has(scheme.key)) {
					schemes.push(scheme);
					byKey.set(scheme.key, scheme);
				}
				break;
			}
			case 'removeStatement': {
				if (edit.blockPath.length === 0 && byKey.has(edit.key)) {
					schemes.splice(
						schemes.findIndex((scheme) => scheme.key === edit.key),
						1
					);
					byKey.delete(edit.key);
				} else if (edit.blockPath.length === 1 && edit.key === 'trigger') {
					const scheme = byKey.get(edit.blockPath[0]);
					if (scheme) scheme.has_trigger = false;
				}
				break;
			}
			case 'insertStatement': {
				const scheme = edit.blockPath.length === 1 ? byKey.get(edit.blockPath[0]) : undefined;
				if (scheme && statementKey(edit.statement) === 'trigger') scheme.has_trigger = true;
				break;
			}
			case 'setBlock': {
				if (edit.path.length !== 1) break;
				const key = edit.path[0].split('#')[0];
				const scheme = byKey.get(key);
				if (!scheme) break;
				const body = bodyOfEdit(edit);
				scheme.cells = [...body.cells];
				scheme.has_trigger = body.hasTrigger;
				scheme.raw = `${key} = { ${edit.value} }`;
				break;
			}
			default:
				break;
		}
	}
	return { ...list, schemes };
}

/** The scheme's country name at rank 2, else rank 1 (a pending text first), else its key. */
export function schemeDisplayName(scheme: GovernmentNameScheme, locOverride: (key: string) => string | undefined): string {
	const cell = findSchemeCell(scheme, 'rank', 2) ?? findSchemeCell(scheme, 'rank', 1);
	return cell === undefined ? scheme.key : (locOverride(cell.loc_key) ?? cell.resolved);
}

/** Position in the list of the first scheme with `key`, from 0; -1 when none has it. */
export function schemePosition(schemes: readonly GovernmentNameScheme[], key: string): number {
	return schemes.findIndex((scheme) => scheme.key === key);
}

/** The new scheme's undo step: its block into the project file, then its fifteen titles. */
export function createSchemeComposite(scaffold: GovernmentNameScaffold, fileExists: boolean): EditComposite {
	const file = GOVERNMENT_NAMES_PROJECT_FILE;
	const text: TypedEdit = fileExists ? { kind: 'appendText', file, text: scaffold.text } : { kind: 'createFile', file, text: `${scaffold.text}\n` };
	return {
		label: `Create naming scheme ${scaffold.key}`,
		edits: [text, ...scaffold.cells.map((cell): TypedEdit => ({ kind: 'locOverride', key: cell.loc_key, value: cell.resolved }))]
	};
}

/** The text between a block's first "{" and its last "}"; the whole text without such a pair. */
export function innerText(raw: string): string {
	const open = raw.indexOf('{');
	const close = raw.lastIndexOf('}');
	return open < 0 || close < open ? raw : raw.slice(open + 1, close);
}

/**
 * The scheme `key` would swap bodies with, one place up (-1) or down (1), or null when it cannot move: no
 * neighbour, a neighbour in another file, or a block that could not be located (its body would be written empty).
 */
export function moveNeighbour(schemes: readonly GovernmentNameScheme[], key: string, step: -1 | 1): GovernmentNameScheme | null {
	const at = schemePosition(schemes, key);
	if (at < 0) return null;
	const moved = schemes[at];
	const neighbour = schemes[at + step];
	if (neighbour === undefined || neighbour.file !== moved.file || moved.raw === '' || neighbour.raw === '') return null;
	return neighbour;
}

/** Swaps the bodies of two schemes of one file, each key staying in its place: the order of the titles changes. */
export function reorderComposite(moved: GovernmentNameScheme, neighbour: GovernmentNameScheme): EditComposite {
	return {
		label: `Reorder naming schemes in ${fileName(moved.file)}`,
		edits: [
			{ kind: 'setBlock', file: moved.file, path: [moved.key], value: innerText(neighbour.raw) },
			{ kind: 'setBlock', file: neighbour.file, path: [neighbour.key], value: innerText(moved.raw) }
		]
	};
}

export function deleteSchemeComposite(scheme: GovernmentNameScheme): EditComposite {
	return {
		label: `Delete naming scheme ${scheme.key}`,
		edits: [{ kind: 'removeStatement', file: scheme.file, blockPath: [], key: scheme.key }]
	};
}

/** One title's text; a run of typing in one cell is one undo step. */
export function titleComposite(scheme: GovernmentNameScheme, cell: GovernmentNameCell, text: string): EditComposite {
	return {
		label: `Edit ${cell.role} name of ${scheme.key}`,
		edits: [{ kind: 'locOverride', key: cell.loc_key, value: text }],
		coalesceKey: `gov:${cell.loc_key}`
	};
}

export function addConditionComposite(scheme: GovernmentNameScheme): EditComposite {
	return {
		label: `Add condition to ${scheme.key}`,
		edits: [{ kind: 'insertStatement', file: scheme.file, blockPath: [scheme.key], statement: 'trigger = {\n}' }]
	};
}

export function removeConditionComposite(scheme: GovernmentNameScheme): EditComposite {
	return {
		label: `Remove condition from ${scheme.key}`,
		edits: [{ kind: 'removeStatement', file: scheme.file, blockPath: [scheme.key], key: 'trigger' }]
	};
}
