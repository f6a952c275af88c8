// What the empire commands answered, with the still pending edits laid over it: the window shows the unsaved
// electors, members and successions at every queue change, undo and redo included.
import type { TypedEdit } from '$lib/edits/typedEdit';
import { gameDateOrdinal } from '$lib/kit/gameDate';
import type { OptionItem } from '$lib/kit/optionItems';
import type { ElectorCountry, EmperorEntry, EmperorTimeline, HreElectors, HreMembers } from './types';

/**
 * Whether a composite dated `date` shows at the selected date: undated ones always, dated ones once the
 * selected date reaches them; every one when no date is selected.
 */
export function visibleAtDate(selected: string | null): (date: string | undefined) => boolean {
	if (selected === null) return () => true;
	const limit = gameDateOrdinal(selected);
	return (date) => date === undefined || gameDateOrdinal(date) <= limit;
}

const COUNTRY_FILE = /history\/countries\/([A-Za-z0-9]{3})[ ._-]/;
const PROVINCE_FILE = /history\/provinces\/(\d+)[ ._-]/;
const ELECTOR_YES = /\belector\s*=\s*yes\b/;
const ELECTOR_NO = /\belector\s*=\s*no\b/;
const HRE_YES = /\bhre\s*=\s*yes\b/;
const HRE_NO = /\bhre\s*=\s*no\b/;

/**
 * What a pending edit says of a yes/no statement of `key` in a file `file` names: the file's capture (a tag or
 * a province id) and the flag; null for any other edit. The kind and the file are judged before the text: most
 * edits of a long queue are of other kinds and files.
 */
function flagOf(edit: TypedEdit, file: RegExp, key: string, yes: RegExp, no: RegExp): { of: string; flag: boolean } | null {
	if (edit.kind !== 'insertStatement' && edit.kind !== 'insertDatedBlock' && edit.kind !== 'setScalar' && edit.kind !== 'removeStatement') return null;
	const of = file.exec(edit.file)?.[1];
	if (of === undefined) return null;
	let flag: boolean | null;
	if (edit.kind === 'setScalar') flag = edit.path.at(-1) === key ? edit.value.trim() === 'yes' : null;
	else if (edit.kind === 'removeStatement') flag = edit.key === key ? false : null;
	else flag = yes.test(edit.statement) ? true : no.test(edit.statement) ? false : null;
	return flag === null ? null : { of, flag };
}

export interface ShownElectors {
	/** By tag. */
	electors: ElectorCountry[];
	/** The candidates that are not electors now. */
	candidates: OptionItem[];
}

/** The electors with the visible pending edits (queue order) applied; `label` names a tag. */
export function electorsWithPending(answer: HreElectors, visible: readonly TypedEdit[], label: (tag: string) => string): ShownElectors {
	const marked = new Map<string, boolean>();
	for (const elector of answer.electors) marked.set(elector.tag, true);
	for (const edit of visible) {
		const found = flagOf(edit, COUNTRY_FILE, 'elector', ELECTOR_YES, ELECTOR_NO);
		if (found !== null) marked.set(found.of.toUpperCase(), found.flag);
	}
	const electors = [...marked]
		.filter(([, on]) => on)
		.map(([tag]) => ({ tag, name: label(tag) }))
		.sort((a, b) => a.tag.localeCompare(b.tag));
	const shown = new Set(electors.map((elector) => elector.tag));
	const candidates = answer.candidates.filter((candidate) => !shown.has(candidate.tag)).map((candidate) => ({ key: candidate.tag, label: candidate.name }));
	return { electors, candidates };
}

/** The member provinces with the visible pending edits applied. */
export function membersWithPending(answer: HreMembers, visible: readonly TypedEdit[]): HreMembers {
	const ids = new Set(answer.provinceIds);
	for (const edit of visible) {
		const found = flagOf(edit, PROVINCE_FILE, 'hre', HRE_YES, HRE_NO);
		if (found === null) continue;
		if (found.flag) ids.add(Number(found.of));
		else ids.delete(Number(found.of));
	}
	const provinceIds = [...ids].sort((a, b) => a - b);
	return { provinceCount: provinceIds.length, provinceIds, date: answer.date };
}

/** A tag that is empty once every "-" is gone: nobody holds the title. */
export function isVacancy(tag: string): boolean {
	return tag.replaceAll('-', '') === '';
}

const DATED_BLOCK = /(\d+\.\d+\.\d+)\s*=\s*\{([^}]*)\}/g;
const successionPatterns = new Map<string, RegExp>();

/** The tag a body's `key = tag` statement names, quotes removed; null when it has none. */
function successionIn(body: string, key: string): string | null {
	let pattern = successionPatterns.get(key);
	if (pattern === undefined) {
		pattern = new RegExp(`(?:^|[^A-Za-z0-9_])${key.replace(/[.*+?^${}()|[\]\\]/g, '\\$&')}\\s*=\\s*"?([A-Za-z0-9_-]+)"?`);
		successionPatterns.set(key, pattern);
	}
	return pattern.exec(body)?.[1] ?? null;
}

/** Each dated block of a text with the succession it holds, in order; only the first when `first`. */
function datedSuccessions(text: string, key: string, first: boolean): { date: string; tag: string }[] {
	const found: { date: string; tag: string }[] = [];
	for (const match of text.matchAll(DATED_BLOCK)) {
		const tag = successionIn(match[2], key);
		if (first) return tag === null ? [] : [{ date: match[1], tag }];
		if (tag !== null) found.push({ date: match[1], tag });
	}
	return found;
}

/** "date" or "date#n" into the date and the occurrence index. */
function splitBlock(segment: string): { date: string; index: number } {
	const hash = segment.indexOf('#');
	if (hash < 0) return { date: segment, index: 0 };
	const index = Number(segment.slice(hash + 1));
	return { date: segment.slice(0, hash), index: Number.isInteger(index) ? index : -1 };
}

/**
 * The timeline with every pending edit of the queue applied in order (successions are not filtered by the
 * selected date: a future one shows as such), marked against `viewDate`.
 */
export function emperorTimelineWithPending(answer: EmperorTimeline, edits: readonly TypedEdit[], viewDate: string): EmperorTimeline {
	const { emperorKey: key, writeFile } = answer;
	let entries: EmperorEntry[] = answer.entries.map((entry) => ({ ...entry }));
	// The badges go with the tag (the subject relations are those of the view date), so a pending holder takes
	// them from an answered entry of its tag; one the answer does not name is taken as a known country.
	const badges = new Map<string, Pick<EmperorEntry, 'validTag' | 'isSubject'>>();
	for (const entry of answer.entries) badges.set(entry.tag.toUpperCase(), { validTag: entry.validTag, isSubject: entry.isSubject });
	const badgesOf = (tag: string) => (isVacancy(tag) ? undefined : badges.get(tag.toUpperCase())) ?? { validTag: true, isSubject: false };
	const add = (date: string, tag: string) =>
		entries.push({ date, tag, name: tag, file: writeFile, occurrenceIndex: 0, postSelected: false, ...badgesOf(tag), undated: false });
	// The entry a path addresses: [block] of a dated block, [] of the undated statement.
	const addressed = (entry: EmperorEntry, file: string, blockPath: readonly string[]): boolean => {
		if (entry.file !== file) return false;
		if (blockPath.length === 0) return entry.undated;
		const { date, index } = splitBlock(blockPath[0]);
		return !entry.undated && entry.date === date && entry.occurrenceIndex === index;
	};
	for (const edit of edits) {
		if (edit.kind === 'createFile' && edit.file === writeFile) {
			for (const found of datedSuccessions(edit.text, key, false)) add(found.date, found.tag);
		} else if (edit.kind === 'insertDatedBlock' && edit.file === writeFile) {
			const open = edit.statement.indexOf('{');
			const close = edit.statement.lastIndexOf('}');
			const tag = open < 0 || close < open ? null : successionIn(edit.statement.slice(open + 1, close), key);
			if (tag !== null) add(edit.date, tag);
		} else if (edit.kind === 'insertStatement' && edit.file === writeFile && edit.blockPath.length === 0) {
			for (const found of datedSuccessions(edit.statement, key, true)) add(found.date, found.tag);
		} else if (edit.kind === 'setScalar' && edit.path.at(-1) === key && edit.path.length <= 2) {
			const blockPath = edit.path.slice(0, -1);
			for (const entry of entries) {
				if (!addressed(entry, edit.file, blockPath)) continue;
				// The answered name and badges were the old holder's.
				Object.assign(entry, { tag: edit.value, name: edit.value }, badgesOf(edit.value));
			}
		} else if (edit.kind === 'removeStatement' && edit.key === key && edit.blockPath.length <= 1) {
			entries = entries.filter((entry) => !addressed(entry, edit.file, edit.blockPath));
		}
	}
	entries.sort((a, b) => gameDateOrdinal(a.date) - gameDateOrdinal(b.date) || a.occurrenceIndex - b.occurrenceIndex);
	const limit = gameDateOrdinal(viewDate);
	let current: string | null = null;
	for (const entry of entries) {
		entry.postSelected = gameDateOrdinal(entry.date) > limit;
		if (isVacancy(entry.tag)) entry.name = entry.tag;
		else if (entry.name === '') entry.name = entry.tag;
		if (!entry.postSelected) current = isVacancy(entry.tag) ? null : entry.tag;
	}
	const holder = current === null ? undefined : entries.find((entry) => !entry.postSelected && entry.tag === current);
	return { ...answer, entries, current, currentName: current === null ? null : (holder?.name ?? current) };
}
