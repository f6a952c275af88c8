// Tests of a country's starting privileges with pending edits and of granting and revoking one: the list at a
// date (a grant dated after it hidden), where a grant is written at each date, a pending grant taken back, a
// grant read from the file removed in the block it stands in, and the dates the steps carry.
import { describe, expect, it } from 'vitest';
import { EditQueue, type EditComposite } from '$lib/edits/EditQueue';
import type { CountryEstates } from '$lib/mechanics/estates/estateTypes';
import { grantPrivilege, privilegeEdits, revokePrivilege, type GrantContext } from './countryEstates';
import type { DatedBlock } from './provinceDetails';

const FILE = 'history/countries/SWE - Sweden.txt';

const ANSWER: CountryEstates = {
	tag: 'SWE',
	file: FILE,
	starting: [
		{ privilege: 'estate_nobles_levies', name: 'Noble Levies', estate: 'estate_nobles', date: null },
		{ privilege: 'estate_church_tithe', name: 'Tithe', estate: 'estate_church', date: '1450.1.1' }
	],
	estates: [
		{
			key: 'estate_nobles',
			name: 'Nobility',
			icon: '1',
			privileges: [
				{ key: 'estate_nobles_levies', name: 'Noble Levies', file: 'common/estate_privileges/00.txt' },
				{ key: 'estate_nobles_guard', name: 'Royal Guard', file: 'common/estate_privileges/00.txt' }
			]
		},
		{ key: 'estate_church', name: 'Clergy', icon: '2', privileges: [{ key: 'estate_church_tithe', name: 'Tithe', file: '' }] }
	]
};

const block = (date: string, occurrence_index: number, entries: [string, string][]): DatedBlock => ({
	date,
	post_start: false,
	occurrence_index,
	entries: entries.map(([key, value]) => ({ key, value, is_block: false }))
});

const BLOCKS: DatedBlock[] = [
	block('1450.1.1', 0, [['monarch', 'x']]),
	block('1450.1.1', 1, [['set_estate_privilege', 'estate_church_tithe']]),
	block('1500.1.1', 0, [['capital', '1']])
];

const context = (queue: EditQueue, selectedDate: string | null): GrantContext => ({
	queue,
	tag: 'SWE',
	file: FILE,
	selectedDate,
	startDate: '1444.11.11',
	datedBlocks: BLOCKS
});

const shown = (queue: EditQueue, date: string | null) => privilegeEdits(ANSWER, queue.composites, date).map((entry) => [entry.privilege, entry.date]);

describe('privilegeEdits', () => {
	const grants: { name: string; composite: EditComposite; date: string | null; list: [string, string | null][] }[] = [
		{
			name: 'a top-level insertion',
			composite: { label: 'g', edits: [{ kind: 'insertStatement', file: FILE, blockPath: [], statement: 'set_estate_privilege = estate_nobles_guard' }] },
			date: null,
			list: [['estate_nobles_levies', null], ['estate_church_tithe', '1450.1.1'], ['estate_nobles_guard', null]]
		},
		{
			name: 'an insertion into a later block of a date',
			composite: { label: 'g', date: '1450.1.1', edits: [{ kind: 'insertStatement', file: FILE, blockPath: ['1450.1.1#1'], statement: 'set_estate_privilege=x_y' }] },
			date: '1450.1.1',
			list: [['estate_nobles_levies', null], ['estate_church_tithe', '1450.1.1'], ['x_y', '1450.1.1']]
		},
		{
			name: 'a dated block with two grants, one already held',
			composite: {
				label: 'g',
				date: '1460.1.1',
				edits: [{ kind: 'insertDatedBlock', file: FILE, date: '1460.1.1', statement: '1460.1.1 = { set_estate_privilege = estate_nobles_levies set_estate_privilege = p_two }' }]
			},
			date: '1460.1.1',
			list: [['estate_nobles_levies', null], ['estate_church_tithe', '1450.1.1'], ['p_two', '1460.1.1']]
		},
		{
			name: 'a grant dated after the date is not shown',
			composite: { label: 'g', date: '1500.1.1', edits: [{ kind: 'insertDatedBlock', file: FILE, date: '1500.1.1', statement: '1500.1.1 = { set_estate_privilege = p_late }' }] },
			date: '1460.1.1',
			list: [['estate_nobles_levies', null], ['estate_church_tithe', '1450.1.1']]
		},
		{
			name: 'every composite counts without a date',
			composite: { label: 'g', date: '1500.1.1', edits: [{ kind: 'insertDatedBlock', file: FILE, date: '1500.1.1', statement: '1500.1.1 = { set_estate_privilege = p_late }' }] },
			date: null,
			list: [['estate_nobles_levies', null], ['estate_church_tithe', '1450.1.1'], ['p_late', '1500.1.1']]
		},
		{
			name: 'another file, a word containing the key, and a deeper block grant nothing',
			composite: {
				label: 'g',
				edits: [
					{ kind: 'insertStatement', file: 'history/countries/FRA - France.txt', blockPath: [], statement: 'set_estate_privilege = p_fra' },
					{ kind: 'insertStatement', file: FILE, blockPath: [], statement: 'xset_estate_privilege = p_word' },
					{ kind: 'insertStatement', file: FILE, blockPath: ['1450.1.1', 'if'], statement: 'set_estate_privilege = p_deep' }
				]
			},
			date: null,
			list: [['estate_nobles_levies', null], ['estate_church_tithe', '1450.1.1']]
		},
		{
			name: 'a removal drops the entry of the privilege in its block',
			composite: { label: 'r', edits: [{ kind: 'removeStatement', file: FILE, blockPath: ['1450.1.1#1'], key: 'set_estate_privilege', value: 'estate_church_tithe' }] },
			date: null,
			list: [['estate_nobles_levies', null]]
		},
	];
	it.each(grants)('$name', ({ composite, date, list }) => {
		const queue = new EditQueue();
		queue.push(composite);
		expect(shown(queue, date)).toEqual(list);
	});

	it('a removal in a dated block leaves the top-level grant of the same privilege', () => {
		const twice: CountryEstates = { ...ANSWER, starting: [{ ...ANSWER.starting[1], date: null }, ANSWER.starting[1]] };
		const queue = new EditQueue();
		queue.push({ label: 'r', edits: [{ kind: 'removeStatement', file: FILE, blockPath: ['1450.1.1#1'], key: 'set_estate_privilege', value: 'estate_church_tithe' }] });
		expect(privilegeEdits(twice, queue.composites, null).map((entry) => [entry.privilege, entry.date])).toEqual([['estate_church_tithe', null]]);
	});

	it("names an added entry by its estate's summary, or by its key under no estate", () => {
		const queue = new EditQueue();
		queue.push({ label: 'g', edits: [{ kind: 'insertStatement', file: FILE, blockPath: [], statement: 'set_estate_privilege = estate_nobles_guard set_estate_privilege = p_odd' }] });
		const added = privilegeEdits(ANSWER, queue.composites, null).slice(2);
		expect(added.map(({ privilege, name, estate, date }) => ({ privilege, name, estate, date }))).toEqual([
			{ privilege: 'estate_nobles_guard', name: 'Royal Guard', estate: 'estate_nobles', date: null },
			{ privilege: 'p_odd', name: 'p_odd', estate: null, date: null }
		]);
	});
});

describe('grantPrivilege', () => {
	const cases: { date: string | null; edits: object[]; stepDate?: string }[] = [
		{ date: null, edits: [{ kind: 'insertStatement', file: FILE, blockPath: [], statement: 'set_estate_privilege = estate_nobles_guard' }] },
		{ date: '1444.11.11', edits: [{ kind: 'insertStatement', file: FILE, blockPath: [], statement: 'set_estate_privilege = estate_nobles_guard' }] },
		// A date the file has: a block of it, which the writer merges into the last block of that date.
		{
			date: '1450.1.1',
			edits: [{ kind: 'insertDatedBlock', file: FILE, date: '1450.1.1', statement: '1450.1.1 = { set_estate_privilege = estate_nobles_guard }' }],
			stepDate: '1450.1.1'
		},
		{
			date: '1460.2.3',
			edits: [{ kind: 'insertDatedBlock', file: FILE, date: '1460.2.3', statement: '1460.2.3 = { set_estate_privilege = estate_nobles_guard }' }],
			stepDate: '1460.2.3'
		}
	];
	it.each(cases)('at $date', ({ date, edits, stepDate }) => {
		const queue = new EditQueue();
		grantPrivilege(context(queue, date), 'estate_nobles_guard');
		const [composite] = queue.composites;
		expect(composite.label).toBe('Grant estate_nobles_guard to SWE');
		expect(composite.edits).toEqual(edits);
		expect(composite.date).toBe(stepDate);
		expect(shown(queue, date).at(-1)).toEqual(['estate_nobles_guard', stepDate ?? null]);
	});
});

describe('revokePrivilege', () => {
	it('takes back a pending grant of this section and queues nothing', () => {
		const queue = new EditQueue();
		queue.push({ label: 'other', edits: [{ kind: 'locOverride', key: 'k', value: 'v' }] });
		grantPrivilege(context(queue, '1460.1.1'), 'estate_nobles_guard');
		const entry = privilegeEdits(ANSWER, queue.composites, '1460.1.1').find((shownEntry) => shownEntry.privilege === 'estate_nobles_guard')!;
		revokePrivilege(context(queue, '1460.1.1'), entry);
		expect(queue.composites.map((composite) => composite.label)).toEqual(['other']);
	});

	it('removes a grant that a step holding other edits made, keeping that step', () => {
		const queue = new EditQueue();
		queue.push({
			label: 'Grant estate_nobles_guard to SWE',
			edits: [
				{ kind: 'insertStatement', file: FILE, blockPath: [], statement: 'set_estate_privilege = estate_nobles_guard' },
				{ kind: 'insertStatement', file: FILE, blockPath: [], statement: 'capital = 2' }
			]
		});
		const entry = privilegeEdits(ANSWER, queue.composites, null).at(-1)!;
		revokePrivilege(context(queue, null), entry);
		expect(queue.composites.map((composite) => composite.label)).toEqual(['Grant estate_nobles_guard to SWE', 'Revoke estate_nobles_guard from SWE']);
		expect(shown(queue, null).map(([privilege]) => privilege)).not.toContain('estate_nobles_guard');
	});

	it('revokes a pending grant of a later block of its date in that block', () => {
		const queue = new EditQueue();
		queue.push({
			label: 'other step',
			edits: [
				{ kind: 'insertStatement', file: FILE, blockPath: ['1450.1.1#1'], statement: 'set_estate_privilege = estate_nobles_guard' },
				{ kind: 'locOverride', key: 'k', value: 'v' }
			]
		});
		const entry = privilegeEdits(ANSWER, queue.composites, '1460.1.1').find((shownEntry) => shownEntry.privilege === 'estate_nobles_guard')!;
		revokePrivilege(context(queue, '1460.1.1'), entry);
		expect(queue.composites.at(-1)!.edits).toEqual([
			{ kind: 'removeStatement', file: FILE, blockPath: ['1450.1.1#1'], key: 'set_estate_privilege', value: 'estate_nobles_guard' }
		]);
	});

	const fromFile: { name: string; privilege: string; date: string | null; edit: object; stepDate?: string }[] = [
		{
			name: 'a top-level grant',
			privilege: 'estate_nobles_levies',
			date: '1460.1.1',
			edit: { kind: 'removeStatement', file: FILE, blockPath: [], key: 'set_estate_privilege', value: 'estate_nobles_levies' }
		},
		{
			name: 'a grant in the later block of its date, at a later date',
			privilege: 'estate_church_tithe',
			date: '1460.1.1',
			edit: { kind: 'removeStatement', file: FILE, blockPath: ['1450.1.1#1'], key: 'set_estate_privilege', value: 'estate_church_tithe' },
			stepDate: '1450.1.1'
		},
		{
			name: 'a dated grant with no date selected',
			privilege: 'estate_church_tithe',
			date: null,
			edit: { kind: 'removeStatement', file: FILE, blockPath: ['1450.1.1#1'], key: 'set_estate_privilege', value: 'estate_church_tithe' }
		}
	];
	it.each(fromFile)('queues the removal of $name', ({ privilege, date, edit, stepDate }) => {
		const queue = new EditQueue();
		const entry = privilegeEdits(ANSWER, queue.composites, date).find((shownEntry) => shownEntry.privilege === privilege)!;
		revokePrivilege(context(queue, date), entry);
		const [composite] = queue.composites;
		expect(composite.label).toBe(`Revoke ${privilege} from SWE`);
		expect(composite.edits).toEqual([edit]);
		expect(composite.date).toBe(stepDate);
		expect(shown(queue, date).map(([shownPrivilege]) => shownPrivilege)).not.toContain(privilege);
	});
});
