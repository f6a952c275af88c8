// The undo steps of the empire window: electors set and cleared in the statement their history file goes by,
// successions added, changed and removed in the timeline's files, reforms created and deleted.
import { fileExists } from '$lib/content/newStatements';
import type { EditComposite } from '$lib/edits/EditQueue';
import type { TypedEdit } from '$lib/edits/typedEdit';
import { gameDateOrdinal, readsAsGameDate } from '$lib/kit/gameDate';
import { objectEditKey } from '$lib/mechanics/currentValues';
import { locOverrideEdits } from '$lib/mechanics/mechanicCreate';
import { textIntoFile } from '$lib/mechanics/projectFileTarget';
import type { MechanicObject, ObjectScaffold } from '$lib/mechanics/types';
import type { ScriptNode } from '$lib/script/scriptBlock';
import type { EmperorEntry, EmperorTimeline } from './types';

const ELECTOR = 'elector';

/** An undo step, or the reason none can be made, to be shown instead. */
export type ElectorStep = { composite: EditComposite } | { notice: string };

/**
 * Sets or clears `tag` as elector in its history file (`file`, null when the country has none), read at the
 * top level with the pending edits (`nodes`). The edit goes to the statement the reader decides by, the first
 * undated one; a dated flag on or before `date` outranks it, so then nothing is queued.
 */
export function electorStep(action: 'set' | 'clear', tag: string, file: string | null, nodes: readonly ScriptNode[], date: string): ElectorStep {
	if (file === null) return { notice: `${tag} has no history file.` };
	const fromHistory = { notice: `${tag}'s elector status comes from its history at ${date}.` };
	const limit = gameDateOrdinal(date);
	const datedFlag = nodes.some(
		(node) =>
			node.nodeType === 'group' &&
			node.key !== null &&
			readsAsGameDate(node.key) &&
			gameDateOrdinal(node.key) <= limit &&
			node.children.find((child) => child.key === ELECTOR)?.nodeType === 'leaf'
	);
	if (datedFlag) return fromHistory;
	const undated = nodes.find((node) => node.key === ELECTOR);
	const remove: TypedEdit = { kind: 'removeStatement', file, blockPath: [], key: ELECTOR };
	const insert: TypedEdit = { kind: 'insertStatement', file, blockPath: [], statement: 'elector = yes' };
	if (action === 'clear') {
		if (undated === undefined) return fromHistory;
		return { composite: { label: `Clear ${tag} as elector`, edits: [remove] } };
	}
	let edits: TypedEdit[];
	if (undated === undefined) edits = [insert];
	else if (undated.nodeType === 'leaf') edits = [{ kind: 'setScalar', file, path: [ELECTOR], value: 'yes', quoted: false }];
	// A block in its place reads as no: it goes, and the new statement is the first.
	else edits = [remove, insert];
	return { composite: { label: `Set ${tag} as elector`, edits } };
}

/** The segment addressing an entry's dated block: its date, with "#n" for a repeated key. */
export function blockSegment(entry: Pick<EmperorEntry, 'date' | 'occurrenceIndex'>): string {
	return entry.occurrenceIndex === 0 ? entry.date : `${entry.date}#${entry.occurrenceIndex}`;
}

/** The three succession actions of a timeline labelled `label` ("HRE", "Celestial"). */
export const emperorTimelineEdits = {
	/**
	 * A new succession: into the timeline's file when it exists or a pending edit creates it already (a
	 * second creation would replace the first), else the file's creation.
	 */
	add(timeline: EmperorTimeline, label: string, tag: string, date: string, pending: readonly TypedEdit[]): EditComposite {
		const file = timeline.writeFile;
		const statement = `${date} = { ${timeline.emperorKey} = ${tag} }`;
		const edit: TypedEdit =
			timeline.writeFileExists || fileExists([], pending, file)
				? { kind: 'insertDatedBlock', file, date, statement }
				: { kind: 'createFile', file, text: `${statement}\n` };
		return { label: `Add ${label} emperor ${tag} @ ${date}`, edits: [edit], date };
	},

	/** Another holder for an entry: the undated statement where it stands, a dated one in its block. */
	change(timeline: EmperorTimeline, label: string, entry: EmperorEntry, tag: string): EditComposite {
		const path = entry.undated ? [timeline.emperorKey] : [blockSegment(entry), timeline.emperorKey];
		return {
			label: `Set ${label} emperor ${tag} @ ${entry.date}`,
			edits: [{ kind: 'setScalar', file: entry.file, path, value: tag, quoted: false }],
			date: entry.date
		};
	},

	remove(timeline: EmperorTimeline, label: string, entry: EmperorEntry): EditComposite {
		return {
			label: `Remove ${label} emperor @ ${entry.date}`,
			edits: [
				{ kind: 'removeStatement', file: entry.file, blockPath: entry.undated ? [] : [blockSegment(entry)], key: timeline.emperorKey, value: entry.tag }
			],
			date: entry.date
		};
	}
};

/**
 * A new reform: appended to the reform file when it is known (a loaded reform lives there, or a pending edit
 * creates it or adds to it), else the file's creation; then its two texts.
 */
export function createReformStep(scaffold: ObjectScaffold, loaded: readonly MechanicObject[], pending: readonly TypedEdit[]): EditComposite {
	const known = fileExists(
		loaded.map((object) => object.file),
		pending,
		scaffold.file
	);
	return { label: `Create reform ${scaffold.key}`, edits: [textIntoFile(scaffold.file, scaffold.text, known), ...locOverrideEdits(scaffold.locEntries)] };
}

export function deleteReformQuestion(reform: MechanicObject): string {
	return `Delete reform "${reform.key}"?`;
}

export function deleteReformStep(reform: MechanicObject): EditComposite {
	return {
		label: `Delete reform ${reform.key}`,
		edits: [{ kind: 'removeStatement', file: reform.file, blockPath: [], key: objectEditKey(reform) }]
	};
}

/** The reforms of one empire ("hre", "celestial_empire"), in the list's order. */
export function reformsOf(objects: readonly MechanicObject[], empire: string): MechanicObject[] {
	return objects.filter((object) => object.scalars.find((scalar) => scalar.key === 'empire')?.value === empire);
}

/** The reform a reform requires; null when it names none. */
export function requiredReformOf(reform: MechanicObject): string | null {
	const value = reform.scalars.find((scalar) => scalar.key === 'required_reform');
	return value?.present && value.value !== '' ? value.value : null;
}

const NUMBERED_OPTION = /^\s*(\d+)\s*=\s*\{/gm;

/** The numbers N of the lines `N = {` of an incident's text, each once, ascending. */
export function incidentOptionNumbers(raw: string): number[] {
	const numbers = new Set<number>();
	for (const match of raw.matchAll(NUMBERED_OPTION)) numbers.add(Number(match[1]));
	return [...numbers].sort((a, b) => a - b);
}
