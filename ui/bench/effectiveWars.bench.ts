// A busy country's wars on a full-size tree (40 saved wars) under a queue of 10,000 edits of every kind the
// war editor writes, spread over 600 war files and some other history: recomputed on every queue change.
import { bench, describe } from 'vitest';
import type { TypedEdit } from '../src/lib/edits/typedEdit';
import { effectiveWars, type WarRecord } from '../src/lib/gamedata/wars/warRecords';

const FILES = 600;
const file = (i: number) => `history/wars/${1400 + i}_War_${i}.txt`;

const wars: WarRecord[] = Array.from({ length: 40 }, (_, i) => ({
	file: file(i * 15),
	name: `War ${i}`,
	war_goal: { goal_type: 'take_core', casus_belli: 'cb_core', province: i + 1, tag: null, raw_extra: [] },
	participants: [
		{ tag: 'SWE', side: 'attacker', join_date: `${1400 + i}.1.1`, leave_date: null },
		{ tag: `D${String(i).padStart(2, '0')}`, side: 'defender', join_date: `${1400 + i}.1.1`, leave_date: `${1450 + i}.1.1` }
	],
	battle_count: 2,
	active_at_date: true
}));

const edits: TypedEdit[] = Array.from({ length: 10_000 }, (_, i): TypedEdit => {
	const target = file(i % FILES);
	switch (i % 8) {
		case 0:
			return { kind: 'setScalar', file: target, path: ['name'], value: `Renamed ${i}`, quoted: true };
		case 1:
			return { kind: 'insertStatement', file: target, blockPath: ['1444.11.11'], statement: `add_defender = T${i % 100}` };
		case 2:
			return { kind: 'insertDatedBlock', file: target, date: '1450.1.1', statement: `1450.1.1 = { add_attacker = A${i % 100} }` };
		case 3:
			return { kind: 'removeStatement', file: target, blockPath: ['1450.1.1'], key: 'add_attacker', value: `A${i % 100}` };
		case 4:
			return { kind: 'setScalar', file: target, path: ['war_goal', 'province'], value: String(i % 500), quoted: false };
		case 5:
			return {
				kind: 'createFile',
				file: `history/wars/zz_rktoolkit_war_${i}.txt`,
				text: `name = "War ${i}"\nwar_goal = {\n\ttype = take_core\n\tcasus_belli = cb_core\n}\n1444.11.11 = {\n\tadd_attacker = SWE\n\tadd_defender = X${i % 100}\n}\n`
			};
		case 6:
			return { kind: 'setScalar', file: `history/provinces/${i} - P.txt`, path: ['owner'], value: 'SWE', quoted: false };
		default:
			return { kind: 'removeStatement', file: target, blockPath: ['war_goal'], key: 'tag', value: null };
	}
});

describe('effectiveWars', () => {
	bench('10,000 queued edits over 600 war files (target: under 10 ms per queue change)', () => {
		effectiveWars('SWE', wars, edits, '1444.11.11');
	});
});
