// Tests of the country history's undo steps: where a value goes at the selected date, rivals and friends kept
// at the top level, and the shown country following the queue through undo, redo and a save.
import { describe, expect, it } from 'vitest';
import { EditQueue, stepsNotLoaded, type EditComposite } from '$lib/edits/EditQueue';
import { HISTORY, historyTop, sweden } from './countryDetails.fixture';
import type { CountryDetails } from './countryDetails';
import {
	addAcceptedCulture,
	addRelation,
	applyCountryTimelineIntent,
	removeAcceptedCulture,
	removeRelation,
	setCountryField,
	type CountryEditContext
} from './countryEdits';
import { COUNTRY_FIELDS, showCountry, topLevelKeys, type CountryScalarKey } from './countryHistory';
import { overlaysFor } from './historyOverlay';
import { block } from './provinceDetails.fixture';

const START = '1444.11.11';
const LATER = '1500.1.1';
const field = (key: CountryScalarKey) => COUNTRY_FIELDS.find((candidate) => candidate.key === key)!;
const nameOf = (_field: string, value: string) => `named ${value}`;

/** A queue over Sweden's history file; the context is built from the shown details each time, as the panel does. */
function editing(loaded: CountryDetails, selectedDate: string | null = START) {
	const queue = new EditQueue();
	const showAfter = (steps: readonly EditComposite[], details = loaded) =>
		showCountry(details, historyTop(), overlaysFor(steps, HISTORY), selectedDate ?? START, nameOf).details;
	const shown = () => showAfter(queue.composites);
	const context = (): CountryEditContext => ({
		queue,
		details: { ...shown(), history_file: HISTORY },
		topScalars: topLevelKeys(historyTop(), overlaysFor(queue.composites, HISTORY)),
		selectedDate,
		startDate: START
	});
	return { queue, context, shown, showAfter };
}

describe('setCountryField', () => {
	it.each([
		{
			name: 'at the start date, a key the top level has: setScalar',
			key: 'religion',
			date: START,
			blocks: [],
			edits: [{ kind: 'setScalar', file: HISTORY, path: ['religion'], value: 'protestant', quoted: false }],
			stepDate: undefined
		},
		{
			name: 'without a selected date: the top level',
			key: 'religion',
			date: null,
			blocks: [],
			edits: [{ kind: 'setScalar', file: HISTORY, path: ['religion'], value: 'protestant', quoted: false }],
			stepDate: undefined
		},
		{
			name: 'at the start date, a key the top level lacks: insertStatement',
			key: 'national_focus',
			date: START,
			blocks: [],
			edits: [{ kind: 'insertStatement', file: HISTORY, blockPath: [], statement: 'national_focus = protestant' }],
			stepDate: undefined
		},
		{
			name: 'at a later date without a block of it: a new dated block',
			key: 'religion',
			date: LATER,
			blocks: [],
			edits: [{ kind: 'insertDatedBlock', file: HISTORY, date: LATER, statement: `${LATER} = { religion = protestant }` }],
			stepDate: LATER
		},
		{
			name: 'at a later date with a block of it: a block of it, merged into that block',
			key: 'religion',
			date: LATER,
			blocks: [block(LATER, [['capital', '2']])],
			edits: [{ kind: 'insertDatedBlock', file: HISTORY, date: LATER, statement: `${LATER} = { religion = protestant }` }],
			stepDate: LATER
		}
	] as const)('$name', ({ key, date, blocks, edits, stepDate }) => {
		const { queue, context } = editing(sweden({ blocks: [...blocks] }), date);
		const step = setCountryField(context(), field(key), 'protestant');
		expect(queue.composites).toEqual([step]);
		expect(step).toEqual({ label: `Set ${field(key).noun} of Sweden (SWE) to protestant`, edits, ...(stepDate ? { date: stepDate } : {}) });
	});

	it('sets a key a queued step inserted instead of inserting it again, which the game would never read', () => {
		const { queue, context, shown } = editing(sweden());
		setCountryField(context(), field('mercantilism'), 0.5);
		setCountryField(context(), field('mercantilism'), 0.25);
		expect(queue.serialize()).toEqual([
			{ kind: 'insertStatement', file: HISTORY, blockPath: [], statement: 'mercantilism = 0.5' },
			{ kind: 'setScalar', file: HISTORY, path: ['mercantilism'], value: '0.25', quoted: false }
		]);
		expect(shown().mercantilism).toBe(0.25);
	});
});

describe('accepted cultures', () => {
	it.each([
		{
			name: 'added at the start date',
			date: START,
			run: (context: CountryEditContext) => addAcceptedCulture(context, 'karelian'),
			edits: [{ kind: 'insertStatement', file: HISTORY, blockPath: [], statement: 'add_accepted_culture = karelian' }],
			cultures: ['finnish', 'karelian']
		},
		{
			name: 'removed at the start date',
			date: START,
			run: (context: CountryEditContext) => removeAcceptedCulture(context, 'finnish'),
			edits: [{ kind: 'removeStatement', file: HISTORY, blockPath: [], key: 'add_accepted_culture', value: 'finnish' }],
			cultures: []
		},
		{
			name: 'removed at a later date',
			date: LATER,
			run: (context: CountryEditContext) => removeAcceptedCulture(context, 'finnish'),
			edits: [{ kind: 'insertDatedBlock', file: HISTORY, date: LATER, statement: `${LATER} = { remove_accepted_culture = finnish }` }],
			cultures: []
		}
	])('$name', ({ date, run, edits, cultures }) => {
		const { context, shown } = editing(sweden(), date);
		expect(run(context())?.edits).toEqual(edits);
		expect(shown().accepted_cultures).toEqual(cultures);
	});
});

describe('rivals and friends', () => {
	it.each([
		{ relation: 'historical_rivals', key: 'historical_rival', noun: 'rival', date: START, shown: ['DAN', 'NOR'] },
		{ relation: 'historical_rivals', key: 'historical_rival', noun: 'rival', date: LATER, shown: ['DAN', 'NOR'] },
		{ relation: 'historical_friends', key: 'historical_friend', noun: 'friend', date: LATER, shown: ['NOR'] }
	] as const)('add $relation at $date: at the top level, undated', ({ relation, key, noun, date, shown }) => {
		const { queue, context, shown: shownNow } = editing(sweden({ blocks: [block(LATER, [['capital', '2']])] }), date);
		addRelation(context(), relation, 'NOR');
		expect(queue.composites).toEqual([
			{
				label: `Add historical ${noun} NOR to Sweden (SWE)`,
				edits: [{ kind: 'insertStatement', file: HISTORY, blockPath: [], statement: `${key} = NOR` }]
			}
		]);
		expect(shownNow()[relation]).toEqual(shown);
	});

	it('removes a rival at the top level whatever the date, and the shown list loses it', () => {
		const { queue, context, shown } = editing(sweden(), LATER);
		removeRelation(context(), 'historical_rivals', 'DAN');
		expect(queue.composites).toEqual([
			{
				label: 'Remove historical rival DAN from Sweden (SWE)',
				edits: [{ kind: 'removeStatement', file: HISTORY, blockPath: [], key: 'historical_rival', value: 'DAN' }]
			}
		]);
		expect(shown().historical_rivals).toEqual([]);
	});
});

describe('a timeline intent', () => {
	it('deletes the dated capital; the top-level one shows again', () => {
		const loaded = sweden({ values: { capital: 2, capital_name: 'Uppsala' }, blocks: [block('1440.1.1', [['capital', '2']])] });
		const { queue, context, shown } = editing(loaded);
		applyCountryTimelineIntent(context(), { kind: 'deleteEntry', date: '1440.1.1', occurrenceIndex: 0, entryIndex: 0, key: 'capital', value: '2' });
		expect(queue.composites).toEqual([
			{
				label: 'Delete capital = 2 at 1440.1.1 from Sweden (SWE)',
				edits: [{ kind: 'removeStatement', file: HISTORY, blockPath: ['1440.1.1#0'], key: 'capital', value: '2' }]
			}
		]);
		expect([shown().capital, shown().capital_name, shown().dated_blocks[0].entries]).toEqual([1, 'named 1', []]);
	});
});

describe('the shown country follows the queue', () => {
	it('shows the loaded values again after undo, and the steps again after redo', () => {
		const loaded = sweden();
		const { queue, context, shown } = editing(loaded, LATER);
		setCountryField(context(), field('religion'), 'protestant');
		removeRelation(context(), 'historical_rivals', 'DAN');
		expect([shown().religion, shown().religion_name, shown().historical_rivals]).toEqual(['protestant', 'named protestant', []]);
		queue.undo();
		expect([shown().religion, shown().historical_rivals]).toEqual(['protestant', ['DAN']]);
		queue.undo();
		expect(shown()).toBe(loaded);
		queue.redo();
		queue.redo();
		expect([shown().religion, shown().historical_rivals]).toEqual(['protestant', []]);
	});

	it('shows saved steps until details read after the save arrive', () => {
		const loaded = sweden();
		const { queue, context, showAfter } = editing(loaded);
		setCountryField(context(), field('religion'), 'protestant');
		const saved = queue.composites;
		queue.removeWhere(() => true);
		expect(showAfter(stepsNotLoaded(saved, 0, queue.composites)).religion).toBe('protestant');
		const reread = sweden({ values: { religion: 'protestant', religion_name: 'Protestant' } });
		expect(showAfter(stepsNotLoaded(saved, 1, queue.composites), reread)).toBe(reread);
	});
});
