// Tests of where a province stands in the empire, and of the member list read from the core's answer.
import { describe, expect, it } from 'vitest';
import { political } from './brushRules.fixture';
import { empireStanding, readHreMembers } from './empireStanding';

describe('empireStanding', () => {
	const NONE = new Set<string>();
	it.each<{ name: string; hre: boolean | null; member: boolean; shadowed: Set<string>; inEmpire: boolean; hreStated: boolean }>([
		{ name: 'a pending hre = yes: in, stated', hre: true, member: false, shadowed: NONE, inEmpire: true, hreStated: true },
		{ name: 'a pending removal wins over the member list', hre: false, member: true, shadowed: NONE, inEmpire: false, hreStated: false },
		{ name: 'a member by its top-level statement', hre: null, member: true, shadowed: NONE, inEmpire: true, hreStated: true },
		{ name: 'a member by a dated block: the top level may lack hre', hre: null, member: true, shadowed: new Set(['hre', 'owner']), inEmpire: true, hreStated: false },
		{ name: 'not a member', hre: null, member: false, shadowed: NONE, inEmpire: false, hreStated: false }
	])('$name', ({ hre, member, shadowed, inEmpire, hreStated }) => {
		expect(empireStanding(political('AAA', 'AAA', [], hre), 7, new Set(member ? [7] : []), shadowed)).toEqual({ inEmpire, hreStated });
	});
});

describe('readHreMembers', () => {
	it.each<{ name: string; answer: unknown; ids: number[] }>([
		{ name: 'the ids of the answer', answer: { provinceCount: 2, provinceIds: [3, 9], date: '1444.11.11' }, ids: [3, 9] },
		{ name: 'no list', answer: { provinceCount: 0 }, ids: [] },
		{ name: 'no answer', answer: null, ids: [] },
		{ name: 'entries that are no ids are skipped', answer: { provinceIds: [1, '2', 2.5] }, ids: [1] }
	])('$name', ({ answer, ids }) => {
		expect(readHreMembers(answer)).toEqual(new Set(ids));
	});
});
