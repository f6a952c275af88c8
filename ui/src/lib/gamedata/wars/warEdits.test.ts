// Tests of the steps the Wars section queues: the new war's text and form errors, and the edits of each change,
// addressed to the dated blocks as the file writes them.
import { describe, expect, it } from 'vitest';
import {
	addParticipantStep,
	clearLeaveStep,
	deleteWarStep,
	goalStep,
	joinDateStep,
	leaveDateStep,
	newWarError,
	newWarStep,
	renameStep,
	targetKind,
	type EditedWar,
	type NewWarForm,
	type RegistryEntry
} from './warEdits';
import type { WarRecord } from './warRecords';

const FILE = 'history/wars/1444_Short_War.txt';
const REGISTRY: RegistryEntry[] = [
	{ key: 'take_core', name: 'Take Core', raw: [{ key: 'type', value: 'take_province' }] },
	{ key: 'defend_ally', name: 'Defend Ally', raw: [{ key: 'type', value: 'defend_country' }] },
	{ key: 'humiliate', name: 'Humiliate', raw: [{ key: 'type', value: 'superiority' }] }
];

function shortWar(): EditedWar {
	const war: WarRecord = {
		file: FILE,
		name: 'Short War',
		war_goal: { goal_type: 'take_core', casus_belli: 'cb_core', province: 4, tag: null, raw_extra: [] },
		participants: [
			{ tag: 'DAN', side: 'attacker', join_date: '1444.1.5', leave_date: '1444.11.11' },
			{ tag: 'SWE', side: 'defender', join_date: '1444.1.5', leave_date: null }
		],
		battle_count: 0,
		active_at_date: false
	};
	// The file writes its first block with leading zeros.
	return { war, writtenKeys: ['name', 'war_goal', '1444.01.05', '1444.11.11'] };
}

const FORM: NewWarForm = {
	name: ' New War ',
	attacker: 'SWE',
	defender: 'DAN',
	goalType: 'take_core',
	casusBelli: 'cb_core',
	province: 3,
	targetTag: '',
	startDate: '1520.1.1'
};

describe('targetKind', () => {
	it.each([
		['take_core', 'province'],
		['defend_ally', 'tag'],
		['humiliate', null],
		['take_unknown', 'province'],
		['', null]
	])('%j aims at %j', (type, kind) => {
		expect(targetKind(REGISTRY, type)).toBe(kind);
	});
});

describe('the new-war form', () => {
	it.each<[string, Partial<NewWarForm>, string | null]>([
		['a valid form', {}, null],
		['a blank name', { name: '  ' }, 'Name is required.'],
		['a quote in the name', { name: 'The "Big" War' }, 'Name cannot contain double quotes.'],
		['no defender', { defender: '' }, 'Pick an attacker and a defender.'],
		['one country on both sides', { defender: 'SWE' }, 'Attacker and defender must differ.'],
		['no goal type', { goalType: '' }, 'Pick a war goal type.'],
		['no casus belli', { casusBelli: '' }, 'Pick a casus belli.'],
		['the name checked first', { name: '', defender: '' }, 'Name is required.']
	])('%s', (_, change, error) => {
		expect(newWarError({ ...FORM, ...change })).toBe(error);
	});

	it('writes the war file line by line, under a slug not yet taken', () => {
		const step = newWarStep(FORM, 'province', new Set(['history/wars/zz_rktoolkit_new_war.txt']));
		expect(step).toEqual({
			label: 'New war "New War"',
			edits: [
				{
					kind: 'createFile',
					file: 'history/wars/zz_rktoolkit_new_war_2.txt',
					text:
						'name = "New War"\nwar_goal = {\n\ttype = take_core\n\tcasus_belli = cb_core\n\tprovince = 3\n}\n' +
						'1520.1.1 = {\n\tadd_attacker = SWE\n\tadd_defender = DAN\n}\n'
				}
			]
		});
	});

	it.each<[string, Partial<NewWarForm>, 'province' | 'tag' | null, string]>([
		['a country target', { targetTag: 'NOR' }, 'tag', '\ttag = NOR\n'],
		['no target for a goal without one', { targetTag: 'NOR' }, null, '\tcasus_belli = cb_core\n}\n']
	])('%s', (_, change, kind, part) => {
		const [edit] = newWarStep({ ...FORM, ...change }, kind, new Set()).edits;
		expect(edit.kind === 'createFile' && edit.text).toContain(part);
		if (kind !== 'province') expect(edit.kind === 'createFile' && edit.text).not.toContain('province =');
	});
});

describe('the war editor steps', () => {
	it.each<{ name: string; step: () => unknown; expected: unknown }>([
		{
			name: 'a rename',
			step: () => renameStep(shortWar(), ' Kalmar War '),
			expected: { label: 'Rename war to "Kalmar War"', edits: [{ kind: 'setScalar', file: FILE, path: ['name'], value: 'Kalmar War', quoted: true }] }
		},
		{ name: 'a rename to the same name', step: () => renameStep(shortWar(), 'Short War'), expected: null },
		{ name: 'a rename holding a quote', step: () => renameStep(shortWar(), 'a "b"'), expected: 'Name cannot contain double quotes.' },
		{
			name: 'a goal type away from a province target drops the province',
			step: () => goalStep(shortWar(), 'type', 'humiliate', REGISTRY),
			expected: {
				label: 'Set war goal type humiliate',
				edits: [
					{ kind: 'setScalar', file: FILE, path: ['war_goal', 'type'], value: 'humiliate', quoted: false },
					{ kind: 'removeStatement', file: FILE, blockPath: ['war_goal'], key: 'province', value: null }
				]
			}
		},
		{
			name: 'a goal field the block lacks is inserted',
			step: () => goalStep(shortWar(), 'tag', 'NOR', REGISTRY),
			expected: { label: 'Set war goal target NOR', edits: [{ kind: 'insertStatement', file: FILE, blockPath: ['war_goal'], statement: 'tag = NOR' }] }
		},
		{
			name: 'a goal field of a war without a goal block adds the block',
			step: () => {
				const target = shortWar();
				return goalStep({ ...target, war: { ...target.war, war_goal: null } }, 'casus_belli', 'cb_core', REGISTRY);
			},
			expected: {
				label: 'Set casus belli cb_core',
				edits: [{ kind: 'insertStatement', file: FILE, blockPath: [], statement: 'war_goal = {\n\tcasus_belli = cb_core\n}' }]
			}
		},
		{
			name: 'a participant added on a date someone joins goes into that block as written',
			step: () => addParticipantStep(shortWar(), 'defender', 'NOR', '1444.1.5'),
			expected: { label: 'Add NOR to defenders', edits: [{ kind: 'insertStatement', file: FILE, blockPath: ['1444.01.05'], statement: 'add_defender = NOR' }] }
		},
		{
			name: 'a participant added on a new date gets a dated block',
			step: () => addParticipantStep(shortWar(), 'attacker', 'NOR', '1444.6.1'),
			expected: {
				label: 'Add NOR to attackers',
				edits: [{ kind: 'insertDatedBlock', file: FILE, date: '1444.6.1', statement: '1444.6.1 = { add_attacker = NOR }' }]
			}
		},
		{
			name: 'a join date moved removes the statement from the old block only',
			step: () => joinDateStep(shortWar(), shortWar().war.participants[1], '1444.11.11'),
			expected: {
				label: 'Change SWE join date',
				edits: [
					{ kind: 'removeStatement', file: FILE, blockPath: ['1444.01.05'], key: 'add_defender', value: 'SWE' },
					{ kind: 'insertStatement', file: FILE, blockPath: ['1444.11.11'], statement: 'add_defender = SWE' }
				]
			}
		},
		{ name: 'a join date kept', step: () => joinDateStep(shortWar(), shortWar().war.participants[1], '1444.01.5'), expected: null },
		{
			name: 'a leave date moved',
			step: () => leaveDateStep(shortWar(), shortWar().war.participants[0], '1445.1.1'),
			expected: {
				label: 'Set DAN leave date',
				edits: [
					{ kind: 'removeStatement', file: FILE, blockPath: ['1444.11.11'], key: 'rem_attacker', value: 'DAN' },
					{ kind: 'insertDatedBlock', file: FILE, date: '1445.1.1', statement: '1445.1.1 = { rem_attacker = DAN }' }
				]
			}
		},
		{
			name: 'a first leave date on a date someone joins',
			step: () => leaveDateStep(shortWar(), shortWar().war.participants[1], '1444.1.5'),
			expected: { label: 'Set SWE leave date', edits: [{ kind: 'insertStatement', file: FILE, blockPath: ['1444.01.05'], statement: 'rem_defender = SWE' }] }
		},
		{
			name: 'a leave date cleared',
			step: () => clearLeaveStep(shortWar(), shortWar().war.participants[0]),
			expected: { label: 'DAN rejoins (clear leave)', edits: [{ kind: 'removeStatement', file: FILE, blockPath: ['1444.11.11'], key: 'rem_attacker', value: 'DAN' }] }
		},
		{
			name: 'a base war deleted gets the empty shadow',
			step: () => deleteWarStep(shortWar().war),
			expected: {
				label: 'Delete war Short War',
				edits: [{ kind: 'createFile', file: FILE, text: '# War removed by RK Diverar (empty shadow hides the base file).\n' }]
			}
		},
		{
			name: 'a war made here deleted loses its file',
			step: () => deleteWarStep({ ...shortWar().war, file: 'history/wars/zz_rktoolkit_short_war.txt' }),
			expected: { label: 'Delete war Short War', edits: [{ kind: 'deleteFile', file: 'history/wars/zz_rktoolkit_short_war.txt' }] }
		}
	])('$name', ({ step, expected }) => {
		expect(step()).toEqual(expected);
	});
});
