// The wars of a country as the Wars section shows them: the saved wars the core answers with the queued edits to
// their files folded in, followed by the wars of queued new files, so a change shows before the save writes it.
import type { TypedEdit } from '$lib/edits/typedEdit';
import { gameDateOrdinal } from '$lib/kit/gameDate';
import { fileName } from '$lib/kit/fileName';
import { sidesActiveAt, type War, type WarParticipant } from '$lib/map/brushes/warContext';

export const WAR_SIDES = ['attacker', 'defender'] as const;
export type WarSide = (typeof WAR_SIDES)[number];

export const WARS_FOLDER = 'history/wars/';
/** Where the files of the wars made here go, before the slug. */
export const DIVERAR_WAR_PREFIX = 'history/wars/zz_rktoolkit_';

export interface WarGoal {
	goal_type: string | null;
	casus_belli: string | null;
	province: number | null;
	tag: string | null;
	raw_extra: { key: string; value: string }[];
}

/** One war as `get_wars` answers it. */
export interface WarRecord extends War {
	file: string;
	name: string | null;
	war_goal: WarGoal | null;
	participants: WarParticipant[];
	battle_count: number;
	active_at_date: boolean;
}

/** The war goal fields an edit may name. */
export type GoalField = 'type' | 'casus_belli' | 'province' | 'tag';

const NO_GOAL: WarGoal = { goal_type: null, casus_belli: null, province: null, tag: null, raw_extra: [] };

export function isDiverarWarFile(file: string): boolean {
	return file.startsWith(DIVERAR_WAR_PREFIX);
}

/** The file-name part of a war's name: lower-cased runs of a-z and 0-9 joined by "_"; "new_war" when none. */
export function warSlug(name: string): string {
	const slug = name
		.toLowerCase()
		.replace(/[^a-z0-9]+/g, '_')
		.replace(/^_+|_+$/g, '');
	return slug === '' ? 'new_war' : slug;
}

/** The file of a new war: its slug, with "_2", "_3"… while a file of that path exists or is pending. */
export function newWarFile(name: string, taken: ReadonlySet<string>): string {
	const slug = warSlug(name);
	for (let n = 1; ; n++) {
		const file = `${DIVERAR_WAR_PREFIX}${n === 1 ? slug : `${slug}_${n}`}.txt`;
		if (!taken.has(file)) return file;
	}
}

/** The name a war shows: its own, else its file name without the folder and ".txt". */
export function warTitle(war: Pick<WarRecord, 'file' | 'name'>): string {
	if (war.name) return war.name;
	return fileName(war.file).replace(/\.txt$/i, '');
}

const SINGLE_DATE = /^\d+\.\d+\.\d+$/;
const SIDE_STATEMENT = /\b(add|rem)_(attacker|defender)\s*=\s*([A-Za-z0-9_]+)/g;
const GOAL_PAIR = /([A-Za-z_]+)\s*=\s*"?([A-Za-z0-9_]+)/;
const DATED_HEAD = /(\d+\.\d+\.\d+)\s*=\s*\{/y;

/** The top-level dated blocks of `text` as [date, body], in text order; braces are counted, not recursed into. */
function datedBlocks(text: string): [string, string][] {
	const found: [string, string][] = [];
	let depth = 0;
	for (let at = 0; at < text.length; at++) {
		const char = text[at];
		if (char === '#') {
			const end = text.indexOf('\n', at);
			at = end < 0 ? text.length : end;
		} else if (char === '"') {
			const end = text.indexOf('"', at + 1);
			at = end < 0 ? text.length : end;
		} else if (char === '{') depth++;
		else if (char === '}') depth = Math.max(0, depth - 1);
		else if (depth === 0 && /\d/.test(char) && (at === 0 || !/[\w.]/.test(text[at - 1]))) {
			DATED_HEAD.lastIndex = at;
			const head = DATED_HEAD.exec(text);
			if (head === null) continue;
			let inner = 1;
			let end = DATED_HEAD.lastIndex;
			while (end < text.length && inner > 0) {
				if (text[end] === '{') inner++;
				else if (text[end] === '}') inner--;
				end++;
			}
			found.push([head[1], text.slice(DATED_HEAD.lastIndex, inner === 0 ? end - 1 : end)]);
			at = end - 1;
		}
	}
	return found;
}

/** The date text of an ordinal's block as the core writes it: no leading zeros. */
function plainDate(date: string): string {
	return date
		.split('.')
		.map((part) => String(Number.parseInt(part, 10)))
		.join('.');
}

/** Folds the add_/rem_ statements of `body` at `date` into `participants`. */
function applySideStatements(participants: WarParticipant[], body: string, date: string): void {
	for (const [, action, side, tag] of body.matchAll(SIDE_STATEMENT)) {
		let participant = participants.find((entry) => entry.tag === tag && entry.side === side);
		if (participant === undefined) {
			participant = { tag, side: side as WarSide, join_date: null, leave_date: null };
			participants.push(participant);
		}
		if (action === 'add') participant.join_date ??= plainDate(date);
		else participant.leave_date = plainDate(date);
	}
}

function setGoalField(goal: WarGoal, field: string, value: string | null): void {
	if (field === 'type') goal.goal_type = value;
	else if (field === 'casus_belli') goal.casus_belli = value;
	else if (field === 'province') {
		const id = value === null ? NaN : Number.parseInt(value.replace(/^\+/, ''), 10);
		goal.province = Number.isFinite(id) ? id : null;
	} else if (field === 'tag') goal.tag = value;
}

/** The war a queued new file describes; null when the text names no war and has no participant. */
export function parseWarText(file: string, text: string, date: string): WarRecord | null {
	const name = /(?:^|\n)\s*name\s*=\s*"([^"\n]*)"/.exec(text)?.[1] ?? null;
	let war_goal: WarGoal | null = null;
	const goalBody = /(?:^|\n)\s*war_goal\s*=\s*\{([^{}]*)\}/.exec(text)?.[1];
	if (goalBody !== undefined) {
		war_goal = { ...NO_GOAL, raw_extra: [] };
		for (const field of ['type', 'casus_belli', 'province', 'tag']) {
			const value = new RegExp(`\\b${field}\\s*=\\s*"?([A-Za-z0-9_+]+)`).exec(goalBody)?.[1];
			if (value !== undefined) setGoalField(war_goal, field, value);
		}
	}
	const participants: WarParticipant[] = [];
	for (const [blockDate, body] of datedBlocks(text)) applySideStatements(participants, body, blockDate);
	if (name === null && participants.length === 0) return null;
	return { file, name, war_goal, participants, battle_count: 0, active_at_date: sidesActiveAt(participants, gameDateOrdinal(date)) };
}

// Queued edits are kept by identity, so each new file's text is read once, not on every change of the queue.
const parsedTexts = new WeakMap<object, WarRecord | null>();

/** The war of a queued "createFile"; its activity is judged again where it is shown. */
function queuedWar(edit: { file: string; text: string }, date: string): WarRecord | null {
	let war = parsedTexts.get(edit);
	if (war === undefined) parsedTexts.set(edit, (war = parseWarText(edit.file, edit.text, date)));
	return war;
}

function sameOrdinal(a: string | null, b: string): boolean {
	return a !== null && gameDateOrdinal(a) === gameDateOrdinal(b);
}

/** `war` with the queued `edits` of its file applied, in queue order; the edits of other files are passed over. */
export function effectiveWar(war: WarRecord, edits: readonly TypedEdit[], date: string): WarRecord {
	const participants = war.participants.map((participant) => ({ ...participant }));
	let name = war.name;
	const goal: WarGoal = war.war_goal === null ? { ...NO_GOAL, raw_extra: [] } : { ...war.war_goal };
	let goalPresent = war.war_goal !== null;
	for (const edit of edits) {
		if (!('file' in edit) || edit.file !== war.file) continue;
		if (edit.kind === 'setScalar') {
			if (edit.path.length === 1 && edit.path[0] === 'name') name = edit.value;
			else if (edit.path.length === 2 && edit.path[0] === 'war_goal') {
				setGoalField(goal, edit.path[1], edit.value);
				goalPresent = true;
			}
		} else if (edit.kind === 'insertStatement' && edit.blockPath.length === 0) {
			// A goal block added to a war that had none.
			const body = /^\s*war_goal\s*=\s*\{([^{}]*)\}/.exec(edit.statement)?.[1];
			if (body === undefined || goalPresent) continue;
			for (const [, field, value] of body.matchAll(new RegExp(GOAL_PAIR, 'g'))) setGoalField(goal, field, value);
			goalPresent = true;
		} else if (edit.kind === 'insertStatement' && edit.blockPath.length === 1) {
			const [block] = edit.blockPath;
			if (block === 'war_goal') {
				const pair = GOAL_PAIR.exec(edit.statement);
				if (pair) {
					setGoalField(goal, pair[1], pair[2]);
					goalPresent = true;
				}
			} else if (SINGLE_DATE.test(block)) applySideStatements(participants, edit.statement, block);
		} else if (edit.kind === 'insertDatedBlock') {
			const body = /^[^=]*=\s*\{([\s\S]*)\}\s*$/.exec(edit.statement)?.[1];
			if (body !== undefined) applySideStatements(participants, body, edit.date);
		} else if (edit.kind === 'removeStatement' && edit.blockPath.length === 1) {
			const [block] = edit.blockPath;
			if (block === 'war_goal') setGoalField(goal, edit.key, null);
			else if (SINGLE_DATE.test(block) && edit.value) {
				const side: WarSide = edit.key.endsWith('attacker') ? 'attacker' : 'defender';
				const participant = participants.find((entry) => entry.tag === edit.value && entry.side === side);
				if (participant === undefined) continue;
				if (edit.key.toLowerCase().startsWith('add')) {
					if (sameOrdinal(participant.join_date, block)) participant.join_date = null;
				} else if (sameOrdinal(participant.leave_date, block)) participant.leave_date = null;
			}
		}
	}
	return {
		...war,
		name,
		war_goal: goalPresent ? goal : null,
		participants,
		active_at_date: sidesActiveAt(participants, gameDateOrdinal(date))
	};
}

/**
 * The wars the section lists for `tag`: the saved ones whose files no queued edit hides, each with its queued
 * edits, then the wars of queued new files naming the country. One pass over the queue groups its edits by file,
 * so a long queue costs once per change, not once per war.
 */
export function effectiveWars(tag: string, wars: readonly WarRecord[], edits: readonly TypedEdit[], date: string): WarRecord[] {
	const byFile = new Map<string, TypedEdit[]>();
	const hidden = new Set<string>();
	const created = new Map<string, WarRecord>();
	for (const edit of edits) {
		if (!('file' in edit) || !edit.file.startsWith(WARS_FOLDER)) continue;
		const file = edit.file;
		if (edit.kind === 'deleteFile') {
			hidden.add(file);
			created.delete(file);
		} else if (edit.kind === 'createFile') {
			const war = queuedWar(edit, date);
			if (war === null) {
				hidden.add(file);
				created.delete(file);
			} else {
				hidden.delete(file);
				created.set(file, war);
			}
		}
		let list = byFile.get(file);
		if (list === undefined) byFile.set(file, (list = []));
		list.push(edit);
	}
	const saved = wars.filter((war) => !hidden.has(war.file)).map((war) => effectiveWar(war, byFile.get(war.file) ?? [], date));
	const savedFiles = new Set(wars.map((war) => war.file));
	const pending: WarRecord[] = [];
	for (const [file, war] of created) {
		if (savedFiles.has(file)) continue;
		// The edits queued after the file's creation (a rename, a participant added) apply to it too.
		const fileEdits = byFile.get(file) ?? [];
		const after = fileEdits.slice(fileEdits.findLastIndex((edit) => edit.kind === 'createFile') + 1);
		if (after.length === 0 && !war.participants.some((participant) => participant.tag === tag)) continue;
		const shown = effectiveWar(war, after, date);
		if (shown.participants.some((participant) => participant.tag === tag)) pending.push(shown);
	}
	return [...saved, ...pending];
}
