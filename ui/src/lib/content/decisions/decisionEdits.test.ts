// Tests of the Decisions view's undo steps and list: the key rule, the first decision creating the file and the
// second going into it, the major switch set or inserted, and the search.
import { describe, expect, it } from 'vitest';
import { addBlockComposite, createDecision, DECISION_KEY_RULE, majorComposite, newDecisionKeyError } from './decisionEdits';
import { decisionRecord, DECISIONS_FILE, filterDecisions, listedDecisions, type Decision } from './decisionRecords';

const decision = (key: string, fields: Partial<Decision> = {}) => decisionRecord(key, 'decisions/00_rk_decisions.txt', fields);

describe('newDecisionKeyError', () => {
	const listed = [decision('rk_build_fleet')];
	it.each([
		{ key: 'my_decision', error: null },
		{ key: 'a1_b2', error: null },
		{ key: 'My_Decision', error: DECISION_KEY_RULE },
		{ key: '1st_decision', error: DECISION_KEY_RULE },
		{ key: '_hidden', error: DECISION_KEY_RULE },
		{ key: 'two words', error: DECISION_KEY_RULE },
		{ key: 'brace{', error: DECISION_KEY_RULE },
		{ key: '', error: DECISION_KEY_RULE },
		{ key: 'rk_build_fleet', error: 'A decision named "rk_build_fleet" already exists.' }
	])('"$key"', ({ key, error }) => {
		expect(newDecisionKeyError(key, listed)).toBe(error);
	});
});

describe('createDecision', () => {
	it('creates the file with one country_decisions block holding the decision a tab in', () => {
		const { composite } = createDecision('my_decision', false);
		expect(composite.label).toBe('Create decision my_decision');
		expect(composite.edits).toEqual([
			{
				kind: 'createFile',
				file: DECISIONS_FILE,
				text:
					'country_decisions = {\n\tmy_decision = {\n\t\tpotential = {\n\t\t}\n\t\tallow = {\n\t\t}\n\t\teffect = {\n\t\t}\n' +
					'\t\tai_will_do = {\n\t\t\tfactor = 1\n\t\t}\n\t}\n}\n'
			},
			{ kind: 'locOverride', key: 'my_decision_title', value: 'My Decision' },
			{ kind: 'locOverride', key: 'my_decision_desc', value: '' }
		]);
	});

	it('inserts a decision into the block of a file that exists', () => {
		const { composite } = createDecision('second_one', true);
		expect(composite.edits[0]).toEqual({
			kind: 'insertStatement',
			file: DECISIONS_FILE,
			blockPath: ['country_decisions'],
			statement:
				'second_one = {\n\tpotential = {\n\t}\n\tallow = {\n\t}\n\teffect = {\n\t}\n\tai_will_do = {\n\t\tfactor = 1\n\t}\n}'
		});
	});

	it('lists the new decision unsaved, titled from its key, with its three blocks', () => {
		const { record } = createDecision('my_decision', false);
		expect(record).toMatchObject({
			pending: true,
			title: 'My Decision',
			path: ['country_decisions', 'my_decision'],
			potentialPath: ['country_decisions', 'my_decision', 'potential'],
			aiWillDo: '{\n\t\tfactor = 1\n\t}',
			hasPotential: true,
			hasAllow: true,
			hasEffect: true
		});
	});
});

describe('majorComposite', () => {
	const kalmar = decision('rk_found_kalmar_union');
	it.each([
		{
			name: 'a decision with major has it set',
			has: true,
			on: false,
			label: 'Unset decision major',
			edit: { kind: 'setScalar', file: kalmar.file, path: [...kalmar.path, 'major'], value: 'no', quoted: false }
		},
		{
			name: 'a decision without major has it inserted',
			has: false,
			on: true,
			label: 'Set decision major',
			edit: { kind: 'insertStatement', file: kalmar.file, blockPath: kalmar.path, statement: 'major = yes' }
		}
	])('$name', ({ has, on, label, edit }) => {
		expect(majorComposite(kalmar, has, on)).toEqual({ label, edits: [edit] });
	});

	it('a missing block is added empty', () => {
		expect(addBlockComposite(kalmar, 'allow')).toEqual({
			label: 'Add allow block',
			edits: [{ kind: 'insertStatement', file: kalmar.file, blockPath: kalmar.path, statement: 'allow = {\n}' }]
		});
	});
});

describe('filterDecisions', () => {
	const list = listedDecisions(
		[decision('rk_build_fleet', { title: 'Build a Fleet' }), decision('mod_one', { origin: 'mod', title: 'Mod One' })],
		[{ ...createDecision('fresh_one', true).record }]
	);
	it.each([
		{ query: '', modOnly: false, keys: ['fresh_one', 'rk_build_fleet', 'mod_one'] },
		{ query: '  FLEET ', modOnly: false, keys: ['rk_build_fleet'] },
		{ query: 'build a', modOnly: false, keys: ['rk_build_fleet'] },
		{ query: '', modOnly: true, keys: ['fresh_one', 'mod_one'] },
		{ query: 'one', modOnly: true, keys: ['fresh_one', 'mod_one'] }
	])('"$query", mod only $modOnly', ({ query, modOnly, keys }) => {
		expect(filterDecisions(list, query, modOnly).map((entry) => entry.key)).toEqual(keys);
	});
});
