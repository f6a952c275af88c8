// Tests of the wars as the section lists them: the slug and new-file rule, a queued war's text, each edit kind
// folded into a saved war, and which wars a queue hides or adds.
import { describe, expect, it } from 'vitest';
import type { TypedEdit } from '$lib/edits/typedEdit';
import { effectiveWar, effectiveWars, newWarFile, parseWarText, warSlug, warTitle, type WarRecord } from './warRecords';

const FILE = 'history/wars/1500_Northern_War.txt';

function northernWar(): WarRecord {
	return {
		file: FILE,
		name: 'Northern War',
		war_goal: { goal_type: 'take_province', casus_belli: 'cb_conquest', province: 3, tag: null, raw_extra: [] },
		participants: [
			{ tag: 'SWE', side: 'attacker', join_date: '1500.1.1', leave_date: '1530.1.1' },
			{ tag: 'DAN', side: 'defender', join_date: '1500.1.1', leave_date: '1530.1.1' }
		],
		battle_count: 1,
		active_at_date: true
	};
}

describe('warSlug and newWarFile', () => {
	it.each([
		['New War', 'new_war'],
		['  The Great -- War of 1520!  ', 'the_great_war_of_1520'],
		['!!!', 'new_war'],
		['Guerre de Sûreté', 'guerre_de_s_ret']
	])('%j gives %j', (name, slug) => {
		expect(warSlug(name)).toBe(slug);
	});

	it.each<{ name: string; taken: string[]; file: string }>([
		{ name: 'free', taken: [], file: 'history/wars/zz_rktoolkit_free.txt' },
		{ name: 'one taken', taken: ['history/wars/zz_rktoolkit_one_taken.txt'], file: 'history/wars/zz_rktoolkit_one_taken_2.txt' },
		{
			name: 'two taken',
			taken: ['history/wars/zz_rktoolkit_two_taken.txt', 'history/wars/zz_rktoolkit_two_taken_2.txt'],
			file: 'history/wars/zz_rktoolkit_two_taken_3.txt'
		}
	])('a new war file: $name', ({ name, taken, file }) => {
		expect(newWarFile(name, new Set(taken))).toBe(file);
	});

	it('a war without a name is titled by its file', () => {
		expect(warTitle({ file: 'history/wars/1430_Long_War.TXT', name: null })).toBe('1430_Long_War');
	});
});

describe('parseWarText', () => {
	const text =
		'name = "Border War"\nwar_goal = {\n\ttype = take_core\n\tcasus_belli = cb_core\n\tprovince = 12\n}\n' +
		'1520.1.1 = {\n\tadd_attacker = SWE\n\tadd_defender = DAN\n}\n1521.3.01 = {\n\tbattle = { attacker = { country = SWE } }\n\trem_defender = DAN\n}\n';

	it('reads the name, the goal and the participants of each dated block', () => {
		const war = parseWarText('history/wars/zz_rktoolkit_border_war.txt', text, '1520.6.1');
		expect(war).toEqual({
			file: 'history/wars/zz_rktoolkit_border_war.txt',
			name: 'Border War',
			war_goal: { goal_type: 'take_core', casus_belli: 'cb_core', province: 12, tag: null, raw_extra: [] },
			participants: [
				{ tag: 'SWE', side: 'attacker', join_date: '1520.1.1', leave_date: null },
				{ tag: 'DAN', side: 'defender', join_date: '1520.1.1', leave_date: '1521.3.1' }
			],
			battle_count: 0,
			active_at_date: true
		});
	});

	it.each([
		['after the defender left', '1521.3.1', false],
		['before anyone joined', '1519.12.31', false]
	])('is inactive %s', (_, date, active) => {
		expect(parseWarText('history/wars/x.txt', text, date)?.active_at_date).toBe(active);
	});

	it('the empty shadow of a base war is no war', () => {
		expect(parseWarText(FILE, '# War removed by RK Diverar (empty shadow hides the base file).\n', '1520.1.1')).toBeNull();
	});
});

describe('effectiveWar', () => {
	const at = (edits: TypedEdit[], date = '1520.1.1') => effectiveWar(northernWar(), edits, date);

	it.each<{ name: string; edits: TypedEdit[]; check: (war: WarRecord) => unknown; expected: unknown }>([
		{
			name: 'a rename',
			edits: [{ kind: 'setScalar', file: FILE, path: ['name'], value: 'Kalmar War', quoted: true }],
			check: (war) => war.name,
			expected: 'Kalmar War'
		},
		{
			name: 'a goal field set',
			edits: [{ kind: 'setScalar', file: FILE, path: ['war_goal', 'province'], value: '7', quoted: false }],
			check: (war) => war.war_goal?.province,
			expected: 7
		},
		{
			name: 'a goal field inserted',
			edits: [{ kind: 'insertStatement', file: FILE, blockPath: ['war_goal'], statement: 'tag = NOR' }],
			check: (war) => war.war_goal?.tag,
			expected: 'NOR'
		},
		{
			name: 'a goal field removed',
			edits: [{ kind: 'removeStatement', file: FILE, blockPath: ['war_goal'], key: 'province', value: null }],
			check: (war) => war.war_goal?.province,
			expected: null
		},
		{
			name: 'a participant added into a dated block',
			edits: [{ kind: 'insertStatement', file: FILE, blockPath: ['1500.01.01'], statement: 'add_defender = NOR' }],
			check: (war) => war.participants.at(-1),
			expected: { tag: 'NOR', side: 'defender', join_date: '1500.1.1', leave_date: null }
		},
		{
			name: 'a participant added in a new dated block',
			edits: [{ kind: 'insertDatedBlock', file: FILE, date: '1510.2.3', statement: '1510.2.3 = { add_attacker = RUS }' }],
			check: (war) => war.participants.at(-1),
			expected: { tag: 'RUS', side: 'attacker', join_date: '1510.2.3', leave_date: null }
		},
		{
			name: 'a leave date cleared at its own block only',
			edits: [
				{ kind: 'removeStatement', file: FILE, blockPath: ['1500.1.1'], key: 'rem_defender', value: 'DAN' },
				{ kind: 'removeStatement', file: FILE, blockPath: ['1530.1.1'], key: 'rem_attacker', value: 'SWE' }
			],
			check: (war) => war.participants.map((participant) => participant.leave_date),
			expected: [null, '1530.1.1']
		},
		{
			name: 'a join date moved',
			edits: [
				{ kind: 'removeStatement', file: FILE, blockPath: ['1500.1.1'], key: 'add_defender', value: 'DAN' },
				{ kind: 'insertDatedBlock', file: FILE, date: '1525.1.1', statement: '1525.1.1 = { add_defender = DAN }' }
			],
			check: (war) => [war.participants[1].join_date, war.active_at_date],
			expected: ['1525.1.1', false]
		},
		{
			name: 'another file edited',
			edits: [{ kind: 'setScalar', file: 'history/wars/other.txt', path: ['name'], value: 'Other', quoted: true }],
			check: (war) => war.name,
			expected: 'Northern War'
		}
	])('$name', ({ edits, check, expected }) => {
		expect(check(at(edits))).toEqual(expected);
	});

	it('a goal block added to a war without one reads its field', () => {
		const war = effectiveWar({ ...northernWar(), war_goal: null }, [{ kind: 'insertStatement', file: FILE, blockPath: [], statement: 'war_goal = {\n\ttype = take_core\n}' }], '1520.1.1');
		expect(war.war_goal).toEqual({ goal_type: 'take_core', casus_belli: null, province: null, tag: null, raw_extra: [] });
	});

	it('the leave day itself no longer counts', () => {
		expect(at([], '1530.1.1').active_at_date).toBe(false);
		expect(at([], '1529.12.31').active_at_date).toBe(true);
	});
});

describe('effectiveWars', () => {
	const newWar = (file: string, attacker: string, defender: string): TypedEdit => ({
		kind: 'createFile',
		file,
		text: `name = "${file}"\n1520.1.1 = {\n\tadd_attacker = ${attacker}\n\tadd_defender = ${defender}\n}\n`
	});
	const files = (wars: WarRecord[]) => wars.map((war) => war.file);

	it.each<{ name: string; edits: TypedEdit[]; files: string[] }>([
		{ name: 'no edits', edits: [], files: [FILE] },
		{ name: 'a base war shadowed', edits: [{ kind: 'createFile', file: FILE, text: '# War removed\n' }], files: [] },
		{ name: 'a war file deleted', edits: [{ kind: 'deleteFile', file: FILE }], files: [] },
		{
			name: 'a new war of the country follows the saved ones',
			edits: [newWar('history/wars/zz_rktoolkit_a.txt', 'DAN', 'SWE')],
			files: [FILE, 'history/wars/zz_rktoolkit_a.txt']
		},
		{ name: 'a new war of other countries is left out', edits: [newWar('history/wars/zz_rktoolkit_b.txt', 'DAN', 'NOR')], files: [FILE] },
		{
			name: 'a new war deleted again',
			edits: [newWar('history/wars/zz_rktoolkit_a.txt', 'SWE', 'DAN'), { kind: 'deleteFile', file: 'history/wars/zz_rktoolkit_a.txt' }],
			files: [FILE]
		},
		{ name: 'files outside the wars folder', edits: [{ kind: 'deleteFile', file: 'history/diplomacy/1500_Northern_War.txt' }], files: [FILE] }
	])('$name', ({ edits, files: expected }) => {
		expect(files(effectiveWars('SWE', [northernWar()], edits, '1520.1.1'))).toEqual(expected);
	});

	it('a new war shows the edits queued after it', () => {
		const file = 'history/wars/zz_rktoolkit_a.txt';
		const [, pending] = effectiveWars(
			'SWE',
			[northernWar()],
			[newWar(file, 'SWE', 'DAN'), { kind: 'setScalar', file, path: ['name'], value: 'Renamed', quoted: true }],
			'1520.1.1'
		);
		expect(pending.name).toBe('Renamed');
		expect(pending.active_at_date).toBe(true);
	});
});
