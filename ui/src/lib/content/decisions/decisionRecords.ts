// The decision rows of `get_decisions`, one decision's record from `get_decision`, as the Decisions view holds them, with the ones created since the view
// opened, and the file new decisions go to.
import type { BlockPath } from '$lib/edits/typedEdit';
import { rowTest } from '$lib/kit/listFilter.svelte';

export const DECISIONS_FILE = 'decisions/zz_rktoolkit_decisions.txt';

/** One row of `get_decisions`: what the list shows and searches; the whole record comes when it is opened. */
export interface DecisionRow {
	key: string;
	file: string;
	origin: 'mod' | 'base';
	major: boolean;
	title: string;
	path: BlockPath;
	/** Created in this session and not saved yet (then the row is the whole record). */
	pending?: boolean;
}

export interface Decision extends DecisionRow {
	titleKey: string;
	descKey: string;
	titleLoc: string | null;
	descLoc: string | null;
	/** The ai_will_do block's source, braces included. */
	aiWillDo: string | null;
	potentialPath: BlockPath;
	allowPath: BlockPath;
	effectPath: BlockPath;
	hasPotential: boolean;
	hasAllow: boolean;
	hasEffect: boolean;
}

/** A decision `key` of the first container of `file`, as a file without localisation lists it; `fields` replace the rest. */
export function decisionRecord(key: string, file: string, fields: Partial<Decision> = {}): Decision {
	const path = ['country_decisions', key];
	return {
		key,
		file,
		origin: 'base',
		major: false,
		title: key,
		titleKey: `${key}_title`,
		descKey: `${key}_desc`,
		titleLoc: null,
		descLoc: null,
		aiWillDo: null,
		path,
		potentialPath: [...path, 'potential'],
		allowPath: [...path, 'allow'],
		effectPath: [...path, 'effect'],
		hasPotential: true,
		hasAllow: true,
		hasEffect: true,
		...fields
	};
}

/** A decision as its editor takes it: a saved one's record, or one the view created and has not saved yet. */
export type ListedDecision = Decision;

/** A row of the list: a saved decision's row, or an unsaved decision whole. */
export type DecisionListRow = DecisionRow | ListedDecision;

/** An unsaved decision carries its whole record. */
export function isUnsaved(row: DecisionListRow): row is ListedDecision {
	return row.pending === true;
}

/** The unsaved decisions first, then the saved ones, in their order. */
export function listedDecisions(saved: readonly DecisionRow[], pending: readonly ListedDecision[]): DecisionListRow[] {
	return [...pending, ...saved];
}

/** What the search field and "Mod only" keep: the search in the key or the title. */
export function filterDecisions<T extends DecisionRow>(decisions: readonly T[], search: string, modOnly: boolean): T[] {
	const test = rowTest({ search, modOnly });
	return decisions.filter((decision) => test.keeps(decision.origin, [decision.key, decision.title]));
}
