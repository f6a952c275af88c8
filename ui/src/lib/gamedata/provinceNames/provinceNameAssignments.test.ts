// Tests of the province-name strip: how many rows it shows collapsed and expanded, and how each row is described.
import { describe, expect, it } from 'vitest';
import { assignmentTooltip, shownAssignments, type ProvinceNameAssignment } from './provinceNameAssignments';

const row = (key: string, kind: ProvinceNameAssignment['kind'], capital: string | null = null): ProvinceNameAssignment => ({
	key,
	label: key.toUpperCase(),
	kind,
	name: `${key} name`,
	capital,
	source_file: `common/province_names/${key}.txt`
});

const FOUR = [row('swedish', 'culture'), row('scandinavian', 'group'), row('DAN', 'tag'), row('SWE', 'tag')];

describe('the rows shown', () => {
	it.each([
		[FOUR, false, ['swedish', 'scandinavian', 'DAN'], 1],
		[FOUR, true, ['swedish', 'scandinavian', 'DAN', 'SWE'], 0],
		[FOUR.slice(0, 3), false, ['swedish', 'scandinavian', 'DAN'], 0],
		[[], false, [], 0]
	])('of %#: expanded %s shows %j with %i hidden', (rows, expanded, keys, hidden) => {
		const shown = shownAssignments(rows, expanded);
		expect(shown.shown.map((r) => r.key)).toEqual(keys);
		expect(shown.hidden).toBe(hidden);
	});
});

describe('a row described', () => {
	it.each([
		[row('swedish', 'culture'), 'SWEDISH (culture): swedish name'],
		[row('scandinavian', 'group'), 'SCANDINAVIAN (culture group): scandinavian name'],
		[row('SWE', 'tag', 'Slottet'), 'SWE (country): SWE name · capital: Slottet']
	])('%j', (assignment, text) => {
		expect(assignmentTooltip(assignment)).toBe(text);
	});
});
