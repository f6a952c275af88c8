// The decision records of `get_decisions` as the Decisions view holds them, with the ones created since the view
// opened, and the file new decisions go to.
import type { BlockPath } from '$lib/edits/typedEdit';

export const DECISIONS_FILE = 'decisions/zz_rktoolkit_decisions.txt';

export interface Decision {
	key: string;
	file: string;
	origin: 'mod' | 'base';
	major: boolean;
	title: string;
	titleKey: string;
	descKey: string;
	titleLoc: string | null;
	descLoc: string | null;
	/** The ai_will_do block's source, braces included. */
	aiWillDo: string | null;
	path: BlockPath;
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

/** A decision the view created and the project has not saved yet. */
export interface ListedDecision extends Decision {
	pending?: boolean;
}

/** The unsaved decisions first, then the saved ones, in their order. */
export function listedDecisions(saved: readonly Decision[], pending: readonly ListedDecision[]): ListedDecision[] {
	return [...pending, ...saved];
}

/** What the search field and "Mod only" keep: key or title holding the trimmed, lower-cased text. */
export function filterDecisions(decisions: readonly ListedDecision[], query: string, modOnly: boolean): ListedDecision[] {
	const text = query.trim().toLowerCase();
	return decisions.filter(
		(decision) =>
			(!modOnly || decision.origin === 'mod') &&
			(text === '' || decision.key.toLowerCase().includes(text) || decision.title.toLowerCase().includes(text))
	);
}
