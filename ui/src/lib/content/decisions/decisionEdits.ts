// The undo steps of the Decisions view: a new decision (its key checked, its text, the file created or added
// to), its texts, the major switch and the blocks added to it.
import type { EditComposite } from '$lib/edits/EditQueue';
import type { TypedEdit } from '$lib/edits/typedEdit';
import { humanizeKey, isValidObjectKey } from '$lib/script/objectKeys';
import { decisionRecord, DECISIONS_FILE, type Decision, type DecisionRow, type ListedDecision } from './decisionRecords';

export const DECISION_KEY_RULE = 'Use lowercase letters, digits and underscores (start with a letter).';

/** Why the typed key (trimmed) cannot name a new decision, or null when it can. */
export function newDecisionKeyError(key: string, listed: readonly DecisionRow[]): string | null {
	if (!isValidObjectKey(key)) return DECISION_KEY_RULE;
	if (listed.some((decision) => decision.key === key)) return `A decision named "${key}" already exists.`;
	return null;
}

/** The new decision's block, its inner lines one tab in. */
export function decisionText(key: string): string {
	return [
		`${key} = {`,
		'\tpotential = {',
		'\t}',
		'\tallow = {',
		'\t}',
		'\teffect = {',
		'\t}',
		'\tai_will_do = {',
		'\t\tfactor = 1',
		'\t}',
		'}'
	].join('\n');
}

const NEW_AI_WILL_DO = '{\n\t\tfactor = 1\n\t}';

export interface NewDecision {
	composite: EditComposite;
	record: ListedDecision;
}

/** The change that creates decision `key`; `fileExists` when the decisions file is listed or a pending edit creates it. */
export function createDecision(key: string, fileExists: boolean): NewDecision {
	const text = decisionText(key);
	const placed: TypedEdit = fileExists
		? { kind: 'insertStatement', file: DECISIONS_FILE, blockPath: ['country_decisions'], statement: text }
		: {
				kind: 'createFile',
				file: DECISIONS_FILE,
				text: `country_decisions = {\n${text
					.split('\n')
					.map((line) => (line === '' ? line : `\t${line}`))
					.join('\n')}\n}\n`
			};
	const title = humanizeKey(key);
	return {
		composite: {
			label: `Create decision ${key}`,
			edits: [placed, { kind: 'locOverride', key: `${key}_title`, value: title }, { kind: 'locOverride', key: `${key}_desc`, value: '' }]
		},
		record: { ...decisionRecord(key, DECISIONS_FILE, { origin: 'mod', title, aiWillDo: NEW_AI_WILL_DO }), pending: true }
	};
}

/** The major switch set to `on`: the statement set when the block has one, else inserted. */
export function majorComposite(decision: Decision, hasMajor: boolean, on: boolean): EditComposite {
	const value = on ? 'yes' : 'no';
	const edit: TypedEdit = hasMajor
		? { kind: 'setScalar', file: decision.file, path: [...decision.path, 'major'], value, quoted: false }
		: { kind: 'insertStatement', file: decision.file, blockPath: decision.path, statement: `major = ${value}` };
	return { label: on ? 'Set decision major' : 'Unset decision major', edits: [edit] };
}

export type DecisionBlock = 'potential' | 'allow' | 'effect';

/** An empty potential, allow or effect block for a decision that lacks it. */
export function addBlockComposite(decision: Decision, name: DecisionBlock): EditComposite {
	return {
		label: `Add ${name} block`,
		edits: [{ kind: 'insertStatement', file: decision.file, blockPath: decision.path, statement: `${name} = {\n}` }]
	};
}

/** A title or description text. */
export function decisionTextComposite(key: string, value: string): EditComposite {
	return { label: 'Edit decision text', edits: [{ kind: 'locOverride', key, value }] };
}
