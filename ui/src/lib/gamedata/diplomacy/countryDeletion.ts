// What the delete-country dialog says about a blast radius, and when it must refuse to queue a deletion: the plan
// is made against the saved files, so a file that queued edits already change would be edited at the wrong place.
import { editFiles } from '$lib/edits/editFiles';
import type { TypedEdit } from '$lib/edits/typedEdit';

export interface BlastRelation {
	relationType: string;
	subjectType: string | null;
	role: string;
	partner: string | null;
	active: boolean;
}

export interface BlastWar {
	file: string;
	name: string | null;
	active: boolean;
	side: string;
	enemy: string | null;
}

export interface CountryBlastRadius {
	tag: string;
	isDiverarCreated: boolean;
	tagFile: string | null;
	/** The tag file of every declaration: merged mods declare a tag in two files, and the deletion removes each. */
	tagFiles: string[];
	ownedProvinces: number[];
	relations: BlastRelation[];
	activeWars: BlastWar[];
	historicalWars: BlastWar[];
	coreReferences: number[];
	tribalOwnerReferences: number[];
	countryFile: string | null;
	historyFile: string | null;
	flagFile: string;
	diverarFiles: string[];
}

export interface ImpactLine {
	text: string;
	danger: boolean;
}

function plural(count: number, word: string): string {
	return `${count} ${word}${count === 1 ? '' : 's'}`;
}

/** The impact list; `transferName` is the name of the country receiving the provinces, null for none. */
export function impactLines(radius: CountryBlastRadius, transferName: string | null): ImpactLine[] {
	const lines: ImpactLine[] = [];
	if (radius.tagFiles.length > 1) {
		lines.push({ text: `Declared ${radius.tagFiles.length} times (${radius.tagFiles.join(', ')}) → every declaration removed`, danger: false });
	}
	const destination = transferName === null ? '→ made uncolonized' : `→ transferred to ${transferName}`;
	lines.push({ text: `${plural(radius.ownedProvinces.length, 'owned province')} ${destination}`, danger: false });
	if (radius.relations.length > 0) {
		lines.push({ text: `${plural(radius.relations.length, 'diplomacy relation')} removed`, danger: false });
	}
	if (radius.coreReferences.length > 0) {
		lines.push({ text: `${plural(radius.coreReferences.length, 'province')} keep a dangling core for this tag`, danger: true });
	}
	if (radius.tribalOwnerReferences.length > 0) {
		lines.push({ text: `${radius.tribalOwnerReferences.length} province(s) name it as tribal owner`, danger: true });
	}
	lines.push(
		radius.diverarFiles.length > 0
			? { text: `${radius.diverarFiles.length} toolkit-created file(s) deleted (country, history, flag)`, danger: false }
			: { text: 'Base-game files become unreferenced (not deleted)', danger: false }
	);
	return lines;
}

export function warsHeading(radius: CountryBlastRadius): string {
	return `⚠ Referenced by ${radius.activeWars.length} active + ${radius.historicalWars.length} historical war(s) —`;
}

/** The files of the plan that queued edits touch, in plan order; localisation keys are left out, each key is its own line. */
export function pendingPlanFiles(plan: readonly TypedEdit[], queued: readonly TypedEdit[]): string[] {
	const touched = new Set<string>();
	for (const edit of queued) for (const file of editFiles(edit)) touched.add(file);
	const files: string[] = [];
	for (const edit of plan) {
		if (edit.kind === 'locRemove') continue;
		for (const file of editFiles(edit)) if (touched.has(file) && !files.includes(file)) files.push(file);
	}
	return files;
}

export function pendingPlanMessage(files: readonly string[]): string {
	return `Save or undo the pending changes to these files first: ${files.join(', ')}`;
}
