// Tests of the edited country's enemies and war partners: who takes part at the date, and which wars count.
import { describe, expect, it } from 'vitest';
import { gameDateOrdinal } from '$lib/kit/gameDate';
import { isAtWar, sidesActiveAt, warContext, warEnemies, warParties, type War, type WarParticipant } from './warContext';

function joined(tag: string, side: WarParticipant['side'], join_date: string | null, leave_date: string | null = null): WarParticipant {
	return { tag, side, join_date, leave_date };
}

const DATE = '1450.6.1';

describe('warContext', () => {
	it.each<{ name: string; wars: War[]; enemies: string[]; partners: string[] }>([
		{
			name: 'the other side are enemies, every side partners',
			wars: [{ active_at_date: true, participants: [joined('AAA', 'attacker', '1450.1.1'), joined('CCC', 'attacker', '1450.1.1'), joined('BBB', 'defender', '1450.1.1')] }],
			enemies: ['BBB'],
			partners: ['AAA', 'CCC', 'BBB']
		},
		{
			name: 'a defender fights the attackers',
			wars: [{ active_at_date: true, participants: [joined('BBB', 'attacker', '1450.1.1'), joined('AAA', 'defender', '1450.1.1')] }],
			enemies: ['BBB'],
			partners: ['BBB', 'AAA']
		},
		{
			name: 'joining on the date counts, joining after it does not',
			wars: [{ active_at_date: true, participants: [joined('AAA', 'attacker', '1450.1.1'), joined('BBB', 'defender', DATE), joined('DDD', 'defender', '1450.6.2')] }],
			enemies: ['BBB'],
			partners: ['AAA', 'BBB']
		},
		{
			name: 'leaving on the date ends taking part, leaving after it does not',
			wars: [{ active_at_date: true, participants: [joined('AAA', 'attacker', '1450.1.1'), joined('BBB', 'defender', '1450.1.1', DATE), joined('DDD', 'defender', '1450.1.1', '1451.1.1')] }],
			enemies: ['DDD'],
			partners: ['AAA', 'DDD']
		},
		{
			name: 'a participant without a join date takes no part',
			wars: [{ active_at_date: true, participants: [joined('AAA', 'attacker', '1450.1.1'), joined('BBB', 'defender', null)] }],
			enemies: [],
			partners: ['AAA']
		},
		{
			name: 'a war that is not active at the date counts for nothing',
			wars: [{ active_at_date: false, participants: [joined('AAA', 'attacker', '1450.1.1'), joined('BBB', 'defender', '1450.1.1')] }],
			enemies: [],
			partners: []
		},
		{
			name: 'a war the country has left or not joined yet counts for nothing',
			wars: [
				{ active_at_date: true, participants: [joined('AAA', 'attacker', '1449.1.1', '1450.1.1'), joined('BBB', 'defender', '1449.1.1')] },
				{ active_at_date: true, participants: [joined('AAA', 'attacker', '1451.1.1'), joined('CCC', 'defender', '1449.1.1')] },
				{ active_at_date: true, participants: [joined('EEE', 'attacker', '1449.1.1'), joined('FFF', 'defender', '1449.1.1')] }
			],
			enemies: [],
			partners: []
		},
		{
			name: 'wars add up, an enemy in one may be an ally in another',
			wars: [
				{ active_at_date: true, participants: [joined('AAA', 'attacker', '1450.1.1'), joined('BBB', 'defender', '1450.1.1')] },
				{ active_at_date: true, participants: [joined('AAA', 'defender', '1450.1.1'), joined('BBB', 'defender', '1450.1.1'), joined('CCC', 'attacker', '1450.1.1')] }
			],
			enemies: ['BBB', 'CCC'],
			partners: ['AAA', 'BBB', 'CCC']
		}
	])('$name', ({ wars, enemies, partners }) => {
		const context = warContext(wars, 'AAA', DATE);
		expect(context.enemies).toEqual(new Set(enemies));
		expect(context.partners).toEqual(new Set(partners));
	});
});

describe('isAtWar, warEnemies and warParties', () => {
	const wars: War[] = [
		{ active_at_date: true, participants: [joined('AAA', 'attacker', '1450.1.1'), joined('BBB', 'defender', '1450.1.1'), joined('CCC', 'defender', '1450.1.1', '1450.3.1')] },
		{ active_at_date: true, participants: [joined('DDD', 'attacker', '1450.1.1'), joined('EEE', 'defender', '1450.1.1')] }
	];

	it.each<{ tag: string; atWar: boolean; enemies: string[]; parties: string[] }>([
		{ tag: 'AAA', atWar: true, enemies: ['BBB'], parties: ['AAA', 'BBB'] },
		{ tag: 'BBB', atWar: true, enemies: ['AAA'], parties: ['AAA', 'BBB'] },
		{ tag: 'CCC', atWar: false, enemies: [], parties: [] },
		{ tag: 'aaa', atWar: false, enemies: [], parties: [] }
	])('$tag', ({ tag, atWar, enemies, parties }) => {
		expect(isAtWar(wars, tag, DATE)).toBe(atWar);
		expect(warEnemies(wars, tag, DATE).sort()).toEqual(enemies);
		expect(warParties(wars, tag, DATE).sort()).toEqual(parties);
	});
});

describe('sidesActiveAt', () => {
	it.each<{ name: string; participants: WarParticipant[]; active: boolean }>([
		{ name: 'both sides present', participants: [joined('AAA', 'attacker', '1450.1.1'), joined('BBB', 'defender', '1450.1.1')], active: true },
		{ name: 'the defenders all left', participants: [joined('AAA', 'attacker', '1450.1.1'), joined('BBB', 'defender', '1450.1.1', '1450.6.1')], active: false },
		{ name: 'one side only', participants: [joined('AAA', 'attacker', '1450.1.1'), joined('CCC', 'attacker', '1450.1.1')], active: false }
	])('$name', ({ participants, active }) => {
		expect(sidesActiveAt(participants, gameDateOrdinal(DATE))).toBe(active);
	});
});
