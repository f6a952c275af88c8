// Tests of the country history values: how the top level of the file is read, and the details shown with the
// queued history changes folded in at the view date.
import { describe, expect, it } from 'vitest';
import { group, HISTORY, historyTop, leaf, sweden } from './countryDetails.fixture';
import { showCountry, topLevelScalars, topLevelValues, type NameOf } from './countryHistory';
import type { CountryDetails } from './countryDetails';
import type { HistoryChange } from './historyOverlay';
import { block } from './provinceDetails.fixture';

const START = '1444.11.11';
const nameOf: NameOf = (field, value) => `${field}:${value}`;
const shownWith = (loaded: CountryDetails, ...changes: HistoryChange[]) =>
	showCountry(loaded, historyTop(), [{ file: HISTORY, changes }], START, nameOf);
const top = (key: string, value: string): HistoryChange => ({ kind: 'top', statements: [{ key, value }] });
const dated = (date: string, key: string, value: string): HistoryChange => ({ kind: 'newBlock', date, statements: [{ key, value }], at: 'byDate' });

describe('the top level of the history file', () => {
	it.each([
		{
			name: 'the first entry of a key wins',
			nodes: [leaf('religion', 'catholic'), leaf('religion', 'protestant')],
			scalars: { religion: 'catholic' }
		},
		{
			name: 'a block as the first entry means no value, a later scalar too',
			nodes: [group('religion'), leaf('religion', 'catholic'), leaf('capital', '{ 1 }', 'block'), leaf('capital', '3')],
			scalars: {}
		},
		{
			name: 'a scalar first keeps its value whatever block follows',
			nodes: [leaf('government', 'monarchy'), group('government')],
			scalars: { government: 'monarchy' }
		},
		{
			name: 'an entry without a key is no value',
			nodes: [{ ...leaf('x', 'swedish'), key: null }],
			scalars: {}
		}
	])('$name', ({ nodes, scalars }) => {
		expect(Object.fromEntries(topLevelScalars(nodes))).toEqual(scalars);
	});

	it('keeps every repeated value in file order, duplicates and all, and skips block ones', () => {
		const values = topLevelValues([
			leaf('add_accepted_culture', 'finnish'),
			leaf('historical_rival', 'DAN'),
			leaf('add_accepted_culture', 'karelian'),
			leaf('add_accepted_culture', 'finnish'),
			leaf('historical_friend', '{ NOR }', 'block'),
			leaf('add_government_reform', 'feudalism_reform')
		]);
		expect([values.accepted_cultures, values.historical_rivals, values.historical_friends, values.government_reforms]).toEqual([
			['finnish', 'karelian', 'finnish'],
			['DAN'],
			[],
			['feudalism_reform']
		]);
	});

	it.each([
		{ key: 'capital', text: '+3', field: 'capital', value: 3 },
		{ key: 'capital', text: '-3', field: 'capital', value: null },
		{ key: 'government_rank', text: '2.5', field: 'government_rank', value: null },
		{ key: 'government_rank', text: '-1', field: 'government_rank', value: -1 },
		{ key: 'mercantilism', text: '.5', field: 'mercantilism', value: 0.5 },
		{ key: 'mercantilism', text: 'high', field: 'mercantilism', value: null },
		{ key: 'elector', text: 'yes', field: 'elector', value: true },
		{ key: 'elector', text: 'no', field: 'elector', value: false },
		{ key: 'unit_type', text: 'western', field: 'unit_type', value: 'western' }
	] as const)('reads $key = $text as $value', ({ key, text, field, value }) => {
		expect(topLevelValues([leaf(key, text)])[field]).toBe(value);
	});
});

describe('showCountry', () => {
	it.each([
		{ name: 'a new monarch block', change: dated('1450.1.1', 'monarch', '{ name = Karl }'), pending: true },
		{ name: 'a ruler personality', change: dated('1450.1.1', 'add_ruler_personality', 'kind_personality'), pending: true },
		{ name: 'a heir at the top level', change: top('heir', '{ name = Sten }'), pending: true },
		{ name: 'a capital', change: dated('1450.1.1', 'capital', '3'), pending: false }
	])('says whether $name changes the ruler, consort or heir shown as read', ({ change, pending }) => {
		expect(shownWith(sweden(), change).personsPending).toBe(pending);
	});

	it('answers the loaded record itself while nothing is queued, with the top-level values', () => {
		const loaded = sweden();
		const shown = showCountry(loaded, historyTop(), [], START, nameOf);
		expect(shown.details).toBe(loaded);
		expect([shown.start.religion, shown.start.capital, shown.start.accepted_cultures]).toEqual(['catholic', 1, ['finnish']]);
	});

	it('shows a queued top-level value in start and at the date, with its name from nameOf', () => {
		const shown = shownWith(sweden(), top('religion', 'protestant'), top('capital', '7'));
		expect([shown.start.religion, shown.details.religion, shown.details.religion_name]).toEqual(['protestant', 'protestant', 'religion:protestant']);
		expect([shown.start.capital, shown.details.capital, shown.details.capital_name]).toEqual([7, 7, 'capital:7']);
		// Untouched values stay the core's.
		expect([shown.details.government_name, shown.details.primary_culture_name]).toEqual(['Monarchy', 'Swedish']);
	});

	it('keeps the loaded name when the pending value is the loaded one', () => {
		const shown = shownWith(sweden(), top('religion', 'catholic'), top('capital', '1'));
		expect([shown.details.religion_name, shown.details.capital_name]).toEqual(['Catholic', 'Stockholm']);
	});

	it('leaves the value at the date alone for a change dated after it, and shows the block', () => {
		const shown = shownWith(sweden(), dated('1500.1.1', 'capital', '7'));
		expect([shown.details.capital, shown.details.capital_name]).toEqual([1, 'Stockholm']);
		expect(shown.details.dated_blocks).toEqual([{ ...block('1500.1.1', [['capital', '7']]), post_start: true }]);
	});

	it('applies a change dated on the view date', () => {
		const shown = shownWith(sweden(), dated(START, 'capital', '7'));
		expect([shown.start.capital, shown.details.capital, shown.details.capital_name]).toEqual([1, 7, 'capital:7']);
	});

	it('falls back to the top-level value when the only dated capital on or before the date is deleted', () => {
		const loaded = sweden({ values: { capital: 2, capital_name: 'Uppsala' }, blocks: [block('1440.1.1', [['capital', '2']])] });
		const shown = shownWith(loaded, { kind: 'remove', date: '1440.1.1', occurrenceIndex: 0, key: 'capital', value: '2' });
		expect([shown.details.capital, shown.details.capital_name]).toEqual([1, 'capital:1']);
	});

	it.each([
		{ name: 'added at the top', changes: [top('add_accepted_culture', 'karelian')], blocks: [], cultures: ['finnish', 'karelian'] },
		{ name: 'removed at the top', changes: [top('remove_accepted_culture', 'finnish')], blocks: [], cultures: [] },
		{ name: 'added in a block', changes: [dated('1440.1.1', 'add_accepted_culture', 'karelian')], blocks: [], cultures: ['finnish', 'karelian'] },
		{ name: 'added again in a block: once', changes: [dated('1440.1.1', 'add_accepted_culture', 'finnish')], blocks: [], cultures: ['finnish'] },
		{ name: 'removed in a block', changes: [dated('1440.1.1', 'remove_accepted_culture', 'finnish')], blocks: [], cultures: [] },
		{
			name: 'added at the top under a loaded block that removes another',
			changes: [top('add_accepted_culture', 'karelian')],
			blocks: [block('1440.1.1', [['remove_accepted_culture', 'finnish']])],
			cultures: ['karelian']
		}
	])('accepted cultures $name', ({ changes, blocks, cultures }) => {
		const shown = shownWith(sweden({ blocks }), ...changes);
		expect(shown.details.accepted_cultures).toEqual(cultures);
	});

	it.each([
		{ name: 'a rival added at the top counts', change: top('historical_rival', 'NOR'), rivals: ['DAN', 'NOR'] },
		{ name: 'a rival in a dated block does not', change: dated('1440.1.1', 'historical_rival', 'NOR'), rivals: ['DAN'] },
		{ name: 'a rival removed at the top leaves', change: { kind: 'topRemove', key: 'historical_rival', value: 'DAN' } as HistoryChange, rivals: [] }
	])('$name', ({ change, rivals }) => {
		expect(shownWith(sweden(), change).details.historical_rivals).toEqual(rivals);
	});
});
