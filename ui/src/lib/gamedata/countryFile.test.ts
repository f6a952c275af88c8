// Tests of the country file's undo steps: the edit kind each writes by what the file holds, the colour's one
// undo step, the monarch name rename, the typed name and weight, and the details shown with the steps.
import { describe, expect, it } from 'vitest';
import { EditQueue } from '$lib/edits/EditQueue';
import type { ScriptNode } from '$lib/script/scriptBlock';
import { COUNTRY_FILE, group, leaf, sweden } from './countryDetails.fixture';
import type { CountryDetails } from './countryDetails';
import {
	addHistoricalId,
	countryFileOverlaysFor,
	monarchNameToken,
	monarchWeight,
	removeHistoricalId,
	renameMonarchName,
	setCountryColor,
	showCountryFile,
	topLevelBlockKeys,
	type CountryFileTarget
} from './countryFile';

const withBlocks = () => [leaf('graphical_culture', 'westerngfx'), group('color'), group('historical_idea_groups'), group('monarch_names')];

/** A queue over the country file; the target is built from the shown details each time, as the panel does. */
function editing(nodes: ScriptNode[], loaded: CountryDetails = sweden()) {
	const queue = new EditQueue();
	const shown = () => showCountryFile(loaded, topLevelBlockKeys(nodes), countryFileOverlaysFor(queue.composites, COUNTRY_FILE));
	const target = (): CountryFileTarget => ({ queue, file: COUNTRY_FILE, name: 'Sweden (SWE)', shown: shown() });
	return { queue, shown, target };
}

describe('showCountryFile', () => {
	it('answers the loaded record itself while nothing is queued', () => {
		const loaded = sweden();
		expect(editing(withBlocks(), loaded).shown().details).toBe(loaded);
	});

	it('shows the colour, added and removed ids and a renamed monarch name', () => {
		const { target, shown } = editing(withBlocks());
		setCountryColor(target(), [1, 2, 3]);
		addHistoricalId(target(), 'historical_idea_groups', 'naval_ideas');
		addHistoricalId(target(), 'historical_idea_groups', 'offensive_ideas');
		removeHistoricalId(target(), 'historical_units', 'western_medieval_infantry');
		renameMonarchName(target(), { name: '"Erik #1"', weight: '100' }, { name: '"Erik #2"', weight: '50' });
		const { details, blocks } = shown();
		expect(details.color).toEqual([1, 2, 3]);
		expect([details.historical_idea_groups, details.historical_units]).toEqual([['offensive_ideas', 'naval_ideas'], []]);
		expect(details.name_pools.monarch_names).toEqual([
			{ name: '"Karl #0"', weight: '-10' },
			{ name: '"Erik #2"', weight: '50' }
		]);
		expect(blocks.has('historical_units')).toBe(true);
		// The loaded record is never changed.
		expect(sweden()).toEqual(editing(withBlocks()).shown().details);
	});
});

describe('setCountryColor', () => {
	it.each([
		{ name: 'a file with a color block: setBlock', nodes: withBlocks(), edit: { kind: 'setBlock', file: COUNTRY_FILE, path: ['color'], value: '1 2 3' } },
		{
			name: 'a file without one: insertStatement',
			nodes: [leaf('graphical_culture', 'westerngfx')],
			edit: { kind: 'insertStatement', file: COUNTRY_FILE, blockPath: [], statement: 'color = { 1 2 3 }' }
		}
	])('$name', ({ nodes, edit }) => {
		const { queue, target } = editing(nodes);
		setCountryColor(target(), [1, 2, 3]);
		expect(queue.composites).toEqual([{ label: 'Set colour of Sweden (SWE) to 1 2 3', edits: [edit], coalesceKey: `country-color:${COUNTRY_FILE}` }]);
	});

	it.each([
		{ name: 'setBlock', nodes: withBlocks(), kind: 'setBlock' },
		{ name: 'an insert, which stays an insert', nodes: [], kind: 'insertStatement' }
	])('makes one undo step of successive calls, written as the first: $name', ({ nodes, kind }) => {
		const { queue, target, shown } = editing(nodes);
		setCountryColor(target(), [1, 2, 3]);
		setCountryColor(target(), [4, 5, 6]);
		setCountryColor(target(), [7, 8, 9]);
		expect(queue.composites.map((step) => [step.label, step.edits.map((edit) => edit.kind)])).toEqual([
			['Set colour of Sweden (SWE) to 7 8 9', [kind]]
		]);
		expect(shown().details.color).toEqual([7, 8, 9]);
		queue.undo();
		expect(shown().details.color).toEqual([5, 80, 160]);
	});

	it('starts a new step after another step came between', () => {
		const { queue, target } = editing([]);
		setCountryColor(target(), [1, 2, 3]);
		addHistoricalId(target(), 'historical_units', 'x');
		setCountryColor(target(), [4, 5, 6]);
		expect(queue.composites.map((step) => step.edits[0].kind)).toEqual(['insertStatement', 'insertStatement', 'setBlock']);
	});
});

describe('addHistoricalId', () => {
	it.each([
		{ name: 'into the block the file has: addId', nodes: withBlocks(), edit: { kind: 'addId', file: COUNTRY_FILE, listPath: ['historical_idea_groups'], id: 'naval_ideas' } },
		{
			name: 'without the block: the block is inserted',
			nodes: [],
			edit: { kind: 'insertStatement', file: COUNTRY_FILE, blockPath: [], statement: 'historical_idea_groups = { naval_ideas }' }
		}
	])('$name', ({ nodes, edit }) => {
		const { queue, target } = editing(nodes);
		addHistoricalId(target(), 'historical_idea_groups', 'naval_ideas');
		expect(queue.composites).toEqual([{ label: 'Add historical idea group naval_ideas to Sweden (SWE)', edits: [edit] }]);
	});

	it('adds into the block a queued step inserted', () => {
		const { queue, target } = editing([]);
		addHistoricalId(target(), 'historical_units', 'a');
		addHistoricalId(target(), 'historical_units', 'b');
		expect(queue.serialize()).toEqual([
			{ kind: 'insertStatement', file: COUNTRY_FILE, blockPath: [], statement: 'historical_units = { a }' },
			{ kind: 'addId', file: COUNTRY_FILE, listPath: ['historical_units'], id: 'b' }
		]);
	});
});

describe('renameMonarchName', () => {
	it('removes the quoted name with its weight, then inserts the new one in monarch_names', () => {
		const { queue, target } = editing(withBlocks());
		renameMonarchName(target(), { name: '"Karl #0"', weight: '-10' }, { name: '"Karl #1"', weight: '20' });
		expect(queue.composites).toEqual([
			{
				label: 'Rename monarch name "Karl #0" of Sweden (SWE) to "Karl #1"',
				edits: [
					{ kind: 'removeStatement', file: COUNTRY_FILE, blockPath: ['monarch_names'], key: '"Karl #0"', value: '-10' },
					{ kind: 'insertStatement', file: COUNTRY_FILE, blockPath: ['monarch_names'], statement: '"Karl #1" = 20' }
				]
			}
		]);
	});
});

describe('typed monarch names and weights', () => {
	it.each([
		{ text: 'Erik #1', token: '"Erik #1"' },
		{ text: '  Erik  ', token: '"Erik"' },
		{ text: '"Erik #1"', token: '"Erik #1"' },
		{ text: '', token: null },
		{ text: '   ', token: null },
		{ text: '""', token: null },
		{ text: '"  "', token: null },
		{ text: 'Er"ik', token: null },
		{ text: '"Erik', token: null },
		{ text: '"Er"ik"', token: null }
	])('name $text → $token', ({ text, token }) => {
		expect(monarchNameToken(text)).toBe(token);
	});

	it.each([
		{ text: '10', weight: '10' },
		{ text: ' -10 ', weight: '-10' },
		{ text: '0', weight: '0' },
		{ text: '', weight: null },
		{ text: '-', weight: null },
		{ text: '1.5', weight: null },
		{ text: '10x', weight: null },
		{ text: '1 0', weight: null }
	])('weight $text → $weight', ({ text, weight }) => {
		expect(monarchWeight(text)).toBe(weight);
	});
});
