// Tests of the mean-time-to-happen edits: the base read in its order of precedence, typed values that must be
// numbers, the unit change and the modifier factors.
import { describe, expect, it } from 'vitest';
import type { ScriptNode } from '$lib/script/scriptBlock';
import { NUMBER_MESSAGE } from '$lib/kit/typedScript';
import { baseValueComposite, factorComposite, modifierNodes, mtthBase, removeModifierComposite, unitComposite } from './mtthEdits';

const FILE = 'events/a.txt';
const MTTH = ['country_event', 'mean_time_to_happen'];
const scalar = (key: string, text: string): ScriptNode => ({
	nodeType: 'leaf',
	key,
	path: [...MTTH, key],
	groupKind: '',
	value: { kind: 'number', text },
	children: [],
	raw: `${key} = ${text}`
});
const block = (key: string, element: string): ScriptNode => ({
	nodeType: 'leaf',
	key,
	path: [...MTTH, element],
	groupKind: '',
	value: { kind: 'block', text: '{ }' },
	children: [],
	raw: `${key} = { }`
});

describe('mtthBase', () => {
	it.each([
		{ name: 'months win over days written first', nodes: [scalar('days', '30'), scalar('months', '2')], base: { unit: 'months', value: '2' } },
		{ name: 'years alone, as text', nodes: [scalar('years', '1.5')], base: { unit: 'years', value: '1.5' } },
		{ name: 'a months block does not count', nodes: [block('months', 'months'), scalar('days', '5')], base: { unit: 'days', value: '5' } },
		{ name: 'only modifiers', nodes: [block('modifier', 'modifier')], base: { unit: null, value: '' } }
	])('$name', ({ nodes, base }) => {
		expect(mtthBase(nodes)).toEqual(base);
	});
});

describe('the base value', () => {
	const months = { unit: 'months' as const, value: '12' };
	const none = { unit: null, value: '' };
	it.each([
		{ name: 'sets the value of the unit there', base: months, text: ' 6 ', result: { label: 'Edit MTTH base', edits: [{ kind: 'setScalar', file: FILE, path: [...MTTH, 'months'], value: '6', quoted: false }] } },
		{ name: 'inserts the shown unit when there is no base', base: none, text: '3', result: { label: 'Edit MTTH base', edits: [{ kind: 'insertStatement', file: FILE, blockPath: MTTH, statement: 'months = 3' }] } },
		{ name: 'queues nothing for the same value', base: months, text: '12', result: null },
		{ name: 'refuses two words', base: months, text: '12 months', result: NUMBER_MESSAGE },
		{ name: 'refuses a block', base: months, text: '{ 1 }', result: NUMBER_MESSAGE },
		{ name: 'refuses an empty text', base: none, text: '', result: NUMBER_MESSAGE }
	])('$name', ({ base, text, result }) => {
		expect(baseValueComposite(FILE, MTTH, base, 'months', text)).toEqual(result);
	});
});

describe('the unit', () => {
	it.each([
		{
			name: 'moves the value to the new unit',
			base: { unit: 'months' as const, value: '12' },
			edits: [
				{ kind: 'removeStatement', file: FILE, blockPath: MTTH, key: 'months', value: null },
				{ kind: 'insertStatement', file: FILE, blockPath: MTTH, statement: 'years = 12' }
			]
		},
		{ name: 'starts at 1 without a base', base: { unit: null, value: '' }, edits: [{ kind: 'insertStatement', file: FILE, blockPath: MTTH, statement: 'years = 1' }] }
	])('$name', ({ base, edits }) => {
		expect(unitComposite(FILE, MTTH, base, 'years')).toEqual({ label: 'Change MTTH unit', edits });
	});
});

describe('modifiers', () => {
	const modifierPath = [...MTTH, 'modifier#1'];
	const factor: ScriptNode = { ...scalar('factor', '0.5'), path: [...modifierPath, 'factor'] };
	it.each([
		{ name: 'sets a factor the block has', nodes: [factor], text: '2', edit: { kind: 'setScalar', file: FILE, path: [...modifierPath, 'factor'], value: '2', quoted: false } },
		{ name: 'inserts a factor the block lacks', nodes: [], text: '0.25', edit: { kind: 'insertStatement', file: FILE, blockPath: modifierPath, statement: 'factor = 0.25' } }
	])('$name', ({ nodes, text, edit }) => {
		expect(factorComposite(FILE, modifierPath, nodes, text)).toEqual({ label: 'Edit modifier factor', edits: [edit] });
	});

	it('refuses a factor that is no number', () => {
		expect(factorComposite(FILE, modifierPath, [factor], 'half')).toBe(NUMBER_MESSAGE);
	});

	it('removes the modifier chosen in the block as it reads', () => {
		const [, second] = modifierNodes([scalar('months', '1'), block('modifier', 'modifier'), block('modifier', 'modifier#1')]);
		expect(removeModifierComposite(FILE, MTTH, second).edits).toEqual([{ kind: 'removeStatement', file: FILE, blockPath: MTTH, key: 'modifier#1', value: null }]);
	});
});
