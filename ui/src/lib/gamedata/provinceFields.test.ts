// Tests of the panel's field rules: typed tags and development values, and how a statement changes a shown value.
import { describe, expect, it } from 'vitest';
import { emptyFields } from './provinceDetails.fixture';
import { keyOf } from '$lib/kit/scriptWord';
import { applyHistoryStatement, developmentOf, fieldOfStatementKey, tagOf } from './provinceFields';

describe('typed values', () => {
	it.each([
		['fra', 'FRA'],
		[' swe ', 'SWE'],
		['c01', 'C01'],
		['FR', null],
		['FRAN', null],
		['F-A', null],
		['', null]
	])('tag %j reads as %j', (text, tag) => {
		expect(tagOf(text)).toBe(tag);
	});

	it.each([
		['3', 3],
		[' 2.5 ', 2.5],
		['0', 0],
		['-1', null],
		['1e400', null],
		['inf', null],
		['3 4', null],
		['', null],
		['abc', null]
	])('development %j reads as %j', (text, value) => {
		expect(developmentOf(text)).toBe(value);
	});

	it.each([
		[' swedish ', 'swedish'],
		['Sami_2', 'Sami_2'],
		['two words', null],
		['a=b', null],
		['{', null],
		['"quoted"', null],
		['# note', null],
		['', null]
	])('key %j reads as %j', (text, key) => {
		expect(keyOf(text)).toBe(key);
	});
});

describe('applyHistoryStatement', () => {
	it.each([
		{ statements: [['owner', 'SWE'], ['owner', 'DAN']], field: 'owner', value: 'DAN' },
		{ statements: [['base_tax', '3'], ['base_tax', 'many']], field: 'base_tax', value: null },
		{ statements: [['base_manpower', '2.5']], field: 'base_manpower', value: 2.5 },
		{ statements: [['hre', 'yes'], ['hre', 'maybe']], field: 'hre', value: null },
		{ statements: [['hre', 'no']], field: 'hre', value: false },
		{ statements: [['add_core', 'SWE'], ['add_core', 'SWE'], ['add_core', 'DAN']], field: 'cores', value: ['SWE', 'DAN'] },
		{ statements: [['add_core', 'SWE'], ['remove_core', 'SWE'], ['remove_core', 'NOR']], field: 'cores', value: [] },
		{ statements: [['temple', 'yes']], field: 'buildings', value: [] }
	] as const)('$statements leave $field at $value', ({ statements, field, value }) => {
		const fields = emptyFields();
		for (const [key, text] of statements) applyHistoryStatement(fields, key, text);
		expect(fields[field]).toEqual(value);
	});

	it('maps core statements to the cores and leaves keys the panel does not show', () => {
		expect([fieldOfStatementKey('remove_core'), fieldOfStatementKey('religion'), fieldOfStatementKey('temple')]).toEqual([
			'cores',
			'religion',
			null
		]);
	});
});
