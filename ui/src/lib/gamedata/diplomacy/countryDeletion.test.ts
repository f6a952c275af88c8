import { describe, expect, it } from 'vitest';
import { impactLines, pendingPlanFiles, pendingPlanMessage, warsHeading, type CountryBlastRadius } from './countryDeletion';
import { newRelationText } from './relationEdits';

const EMPTY: CountryBlastRadius = {
	tag: 'SWE',
	isDiverarCreated: false,
	tagFile: 'common/country_tags/00_countries.txt',
	tagFiles: ['common/country_tags/00_countries.txt'],
	ownedProvinces: [1],
	relations: [],
	activeWars: [],
	historicalWars: [],
	coreReferences: [],
	tribalOwnerReferences: [],
	countryFile: 'common/countries/Sweden.txt',
	historyFile: null,
	flagFile: 'gfx/flags/SWE.tga',
	diverarFiles: []
};

const relation = { relationType: 'alliance', subjectType: null, role: 'alliance', partner: 'NOR', active: true };
const war = { file: 'history/wars/a.txt', name: 'A', active: true, side: 'attacker', enemy: 'DAN' };

describe('impactLines', () => {
	it.each([
		['nothing else touched', EMPTY, null, ['1 owned province → made uncolonized', 'Base-game files become unreferenced (not deleted)']],
		['a transfer', { ...EMPTY, ownedProvinces: [1, 2] }, 'Norway', ['2 owned provinces → transferred to Norway', 'Base-game files become unreferenced (not deleted)']],
		[
			'everything',
			{
				...EMPTY,
				ownedProvinces: [],
				relations: [relation, relation],
				coreReferences: [5],
				tribalOwnerReferences: [6, 7],
				diverarFiles: ['common/countries/X.txt', 'gfx/flags/SWE.tga']
			},
			null,
			[
				'0 owned provinces → made uncolonized',
				'2 diplomacy relations removed',
				'1 province keep a dangling core for this tag',
				'2 province(s) name it as tribal owner',
				'2 toolkit-created file(s) deleted (country, history, flag)'
			]
		],
		[
			'a tag declared twice',
			{ ...EMPTY, tagFiles: ['common/country_tags/00_countries.txt', 'common/country_tags/zz_merged.txt'] },
			null,
			[
				'Declared 2 times (common/country_tags/00_countries.txt, common/country_tags/zz_merged.txt) → every declaration removed',
				'1 owned province → made uncolonized',
				'Base-game files become unreferenced (not deleted)'
			]
		],
		['one relation, two cores', { ...EMPTY, relations: [relation], coreReferences: [3, 4] }, null, ['1 owned province → made uncolonized', '1 diplomacy relation removed', '2 provinces keep a dangling core for this tag', 'Base-game files become unreferenced (not deleted)']]
	])('%s', (_, radius, transfer, texts) => {
		expect(impactLines(radius, transfer).map((line) => line.text)).toEqual(texts);
	});

	it('marks the cores and tribal owners as dangers', () => {
		const lines = impactLines({ ...EMPTY, coreReferences: [1], tribalOwnerReferences: [2] }, null);
		expect(lines.filter((line) => line.danger).map((line) => line.text)).toEqual([
			'1 province keep a dangling core for this tag',
			'1 province(s) name it as tribal owner'
		]);
	});

	it('heads the wars with both counts', () => {
		expect(warsHeading({ ...EMPTY, activeWars: [war], historicalWars: [war, war] })).toBe('⚠ Referenced by 1 active + 2 historical war(s) —');
	});
});

describe('pendingPlanFiles', () => {
	const plan = [
		{ kind: 'removeStatement' as const, file: 'history/provinces/1 - A.txt', blockPath: [], key: 'owner', value: null },
		{ kind: 'removeStatement' as const, file: 'history/diplomacy/a.txt', blockPath: [], key: 'alliance#0', value: null },
		{ kind: 'locRemove' as const, key: 'SWE' }
	];
	it.each([
		['nothing pending', [], []],
		['another file', [{ kind: 'appendText' as const, file: 'history/diplomacy/b.txt', text: 'x' }], []],
		['a localisation key', [{ kind: 'locOverride' as const, key: 'OTHER', value: 'x' }], []],
		[
			'two plan files',
			[
				{ kind: 'setScalar' as const, file: 'history/diplomacy/a.txt', path: ['alliance#1', 'end_date'], value: '1.1.1' },
				{ kind: 'setScalar' as const, file: 'history/provinces/1 - A.txt', path: ['owner'], value: 'NOR' }
			],
			['history/provinces/1 - A.txt', 'history/diplomacy/a.txt']
		]
	])('%s', (_, queued, files) => {
		expect(pendingPlanFiles(plan, queued)).toEqual(files);
	});

	it('names the files in its refusal', () => {
		expect(pendingPlanMessage(['a.txt', 'b.txt'])).toBe('Save or undo the pending changes to these files first: a.txt, b.txt');
	});
});

describe('newRelationText', () => {
	const base = { tag: 'SWE', partner: 'NOR', start: '1444.11.11', end: '9999.1.1' };
	it.each([
		['alliance', null, 'alliance = { first = SWE second = NOR start_date = 1444.11.11 end_date = 9999.1.1 }'],
		['dependency', 'march', 'march = { first = SWE second = NOR start_date = 1444.11.11 end_date = 9999.1.1 }'],
		['dependency', null, 'vassal = { first = SWE second = NOR start_date = 1444.11.11 end_date = 9999.1.1 }'],
		['dependency', 'tributary_state', 'dependency = { subject_type = "tributary_state" first = SWE second = NOR start_date = 1444.11.11 end_date = 9999.1.1 }']
	])('%s %s', (relationType, subjectType, text) => {
		expect(newRelationText({ ...base, relationType, subjectType })).toBe(text);
	});
});
