// Tests of the label filter and of the multi-select's shown-rows button.
import { describe, expect, it } from 'vitest';
import { matchOptions, shownToggle } from './optionItems';

const items = ['Sweden', 'Denmark', 'Swabia', 'Norway'].map((label) => ({ key: label.slice(0, 3).toUpperCase(), label }));

describe('matchOptions', () => {
	it.each([
		{ query: '', keys: ['SWE', 'DEN', 'SWA', 'NOR'] },
		{ query: '   ', keys: ['SWE', 'DEN', 'SWA', 'NOR'] },
		{ query: 'sw', keys: ['SWE', 'SWA'] },
		{ query: '  SW ', keys: ['SWE', 'SWA'] },
		{ query: 'mark', keys: ['DEN'] },
		{ query: 'xyz', keys: [] }
	])('$query matches $keys', ({ query, keys }) => {
		expect(matchOptions(items, query).map((item) => item.key)).toEqual(keys);
	});

	// A tag declared in two files reaches the pickers twice.
	const twice = [...items, { key: 'SWE', label: 'Sweden (again)' }, { key: 'NOR', label: 'Norway' }];
	it.each([
		{ query: '', labels: ['Sweden', 'Denmark', 'Swabia', 'Norway'] },
		{ query: 'nor', labels: ['Norway'] },
		// The choice is the first item of the key: the later label is not searched.
		{ query: 'again', labels: [] }
	])('a key listed twice is one choice, its first item, for "$query"', ({ query, labels }) => {
		expect(matchOptions(twice, query).map((item) => item.label)).toEqual(labels);
	});
});

describe('shownToggle', () => {
	it.each([
		{ name: 'three shown, two selected: select the third', selected: ['A', 'B'], shown: ['A', 'B', 'C'], label: 'Select shown', next: ['A', 'B', 'C'] },
		{ name: 'all shown selected: clear them', selected: ['X', 'A', 'B', 'C'], shown: ['A', 'B', 'C'], label: 'Clear shown', next: ['X'] },
		{ name: 'missing keys come after those already selected', selected: ['Z', 'B'], shown: ['A', 'B', 'C'], label: 'Select shown', next: ['Z', 'B', 'A', 'C'] },
		{ name: 'nothing shown offers Select shown and changes nothing', selected: ['A'], shown: [], label: 'Select shown', next: ['A'] }
	])('$name', ({ selected, shown, label, next }) => {
		expect(shownToggle(selected, shown)).toEqual({ label, next });
	});

	it('pressing twice selects and then clears the shown rows', () => {
		const first = shownToggle(['A', 'B'], ['A', 'B', 'C']);
		expect(shownToggle(first.next, ['A', 'B', 'C'])).toEqual({ label: 'Clear shown', next: [] });
	});
});
