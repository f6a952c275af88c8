// Tests of the province panel's undo steps: where a change goes at the selected date, the new file's creation,
// the labels, and the shown details following the queue through undo, redo, a discard and a save.
import { describe, expect, it } from 'vitest';
import { EditQueue, stepsNotLoaded, type EditComposite } from '$lib/edits/EditQueue';
import type { TypedEdit } from '$lib/edits/typedEdit';
import { overlaysFor, showDetails } from './historyOverlay';
import { block, FILE, uppsala } from './provinceDetails.fixture';
import type { ProvinceDetails } from './provinceDetails';
import { addCore, applyTimelineIntent, removeCore, setField, type ProvinceEditContext } from './provinceEdits';
import { PROVINCE_FIELDS, type ProvinceFieldKey } from './provinceFields';

const START = '1444.11.11';
const LATER = '1500.1.1';
const field = (key: ProvinceFieldKey) => PROVINCE_FIELDS.find((candidate) => candidate.key === key)!;

function editing(details: ProvinceDetails, selectedDate: string | null = START, saved: EditComposite[] = []) {
	const queue = new EditQueue();
	const context = (): ProvinceEditContext => ({ queue, details: shown(), selectedDate, startDate: START, saved });
	const shown = () => showDetails(details, overlaysFor(queue.composites, details.file), selectedDate ?? START);
	return { queue, context, shown };
}

describe('a field set at the selected date', () => {
	it.each([
		{
			name: 'at the start date, a key the top level has: setScalar',
			details: uppsala({ top: { owner: 'SWE' } }),
			date: START,
			edits: [{ kind: 'setScalar', file: FILE, path: ['owner'], value: 'FRA', quoted: false }],
			stepDate: undefined
		},
		{
			name: 'without a selected date: the top level',
			details: uppsala({ top: { owner: 'SWE' } }),
			date: null,
			edits: [{ kind: 'setScalar', file: FILE, path: ['owner'], value: 'FRA', quoted: false }],
			stepDate: undefined
		},
		{
			name: 'at the start date, a key the top level lacks: insertStatement',
			details: uppsala(),
			date: START,
			edits: [{ kind: 'insertStatement', file: FILE, blockPath: [], statement: 'owner = FRA' }],
			stepDate: undefined
		},
		{
			name: 'at a later date without a block of it: a new dated block',
			details: uppsala({ top: { owner: 'SWE' } }),
			date: LATER,
			edits: [{ kind: 'insertDatedBlock', file: FILE, date: LATER, statement: `${LATER} = { owner = FRA }` }],
			stepDate: LATER
		},
		{
			name: 'at a later date with a block of it: a block of it, merged into that block',
			details: uppsala({ top: { owner: 'SWE' }, blocks: [block(LATER, [['culture', 'danish']])] }),
			date: LATER,
			edits: [{ kind: 'insertDatedBlock', file: FILE, date: LATER, statement: `${LATER} = { owner = FRA }` }],
			stepDate: LATER
		}
	])('$name', ({ details, date, edits, stepDate }) => {
		const { queue, context } = editing(details, date);
		const step = setField(context(), field('owner'), 'FRA');
		expect(queue.composites).toEqual([step]);
		expect(step).toEqual({ label: 'Set owner of Uppsala to FRA', edits, ...(stepDate ? { date: stepDate } : {}) });
	});

	it('shows a dated change in the blocks and at the date, the start value kept', () => {
		const { context, shown } = editing(uppsala({ top: { owner: 'SWE' }, blocks: [block(LATER, [['culture', 'danish']])] }), LATER);
		setField(context(), field('owner'), 'FRA');
		setField(context(), field('base_tax'), 4);
		setField(context(), field('hre'), false);
		const details = shown();
		expect([details.top_level.owner, details.effective_1444.owner, details.effective_1444.base_tax, details.effective_1444.hre]).toEqual([
			'SWE',
			'FRA',
			4,
			false
		]);
		expect(details.dated_blocks.map((b) => b.entries.map((e) => `${e.key} = ${e.value}`))).toEqual([
			['culture = danish', 'owner = FRA', 'base_tax = 4', 'hre = no']
		]);
	});

	it('sets a key inserted by a queued step instead of inserting it twice', () => {
		const { queue, context } = editing(uppsala());
		setField(context(), field('culture'), 'swedish');
		setField(context(), field('culture'), 'danish');
		expect(queue.serialize()).toEqual([
			{ kind: 'insertStatement', file: FILE, blockPath: [], statement: 'culture = swedish' },
			{ kind: 'setScalar', file: FILE, path: ['culture'], value: 'danish', quoted: false }
		]);
	});
});

describe('cores', () => {
	it.each([
		{
			name: 'added at the start date',
			date: START,
			run: (context: ProvinceEditContext) => addCore(context, 'FRA'),
			label: 'Add core FRA to Uppsala',
			edits: [{ kind: 'insertStatement', file: FILE, blockPath: [], statement: 'add_core = FRA' }],
			cores: ['SWE', 'FRA']
		},
		{
			name: 'removed at the start date',
			date: START,
			run: (context: ProvinceEditContext) => removeCore(context, 'SWE'),
			label: 'Remove core SWE from Uppsala',
			edits: [{ kind: 'removeStatement', file: FILE, blockPath: [], key: 'add_core', value: 'SWE' }],
			cores: []
		},
		{
			name: 'removed at a later date',
			date: LATER,
			run: (context: ProvinceEditContext) => removeCore(context, 'SWE'),
			label: 'Remove core SWE from Uppsala',
			edits: [{ kind: 'insertDatedBlock', file: FILE, date: LATER, statement: `${LATER} = { remove_core = SWE }` }],
			cores: []
		}
	])('$name', ({ date, run, label, edits, cores }) => {
		const { context, shown } = editing(uppsala({ top: { cores: ['SWE'] } }), date);
		const step = run(context());
		expect([step?.label, step?.edits]).toEqual([label, edits]);
		expect(shown().effective_1444.cores).toEqual(cores);
	});
});

describe('a timeline intent', () => {
	it('is one step of the intent edits, folded into the shown blocks', () => {
		const { queue, context, shown } = editing(uppsala({ top: { owner: 'SWE' }, blocks: [block('1450.1.1', [['owner', 'DAN']])] }), LATER);
		applyTimelineIntent(context(), {
			kind: 'editEntry',
			date: '1450.1.1',
			occurrenceIndex: 0,
			entryIndex: 0,
			oldKey: 'owner',
			oldValue: 'DAN',
			key: 'controller',
			value: 'NOR'
		});
		expect(queue.composites).toEqual([
			{
				label: 'Change owner = DAN at 1450.1.1 of Uppsala to controller = NOR',
				edits: [
					{ kind: 'removeStatement', file: FILE, blockPath: ['1450.1.1#0'], key: 'owner', value: 'DAN' },
					{ kind: 'insertStatement', file: FILE, blockPath: ['1450.1.1#0'], statement: 'controller = NOR' }
				]
			}
		]);
		expect([shown().effective_1444.owner, shown().effective_1444.controller]).toEqual(['SWE', 'NOR']);
	});

	it.each([
		{ intent: { kind: 'addEntry', date: '1600.1.1', key: 'religion', value: 'catholic' }, label: 'Add religion = catholic at 1600.1.1 to Uppsala' },
		{
			intent: { kind: 'editValue', date: '1450.1.1', occurrenceIndex: 0, entryIndex: 0, key: 'owner', oldValue: 'DAN', value: 'NOR' },
			label: 'Set owner at 1450.1.1 of Uppsala to NOR'
		},
		{
			intent: { kind: 'deleteEntry', date: '1450.1.1', occurrenceIndex: 0, entryIndex: 0, key: 'owner', value: 'DAN' },
			label: 'Delete owner = DAN at 1450.1.1 from Uppsala'
		}
	] as const)('$intent.kind is labelled "$label"', ({ intent, label }) => {
		const { context } = editing(uppsala({ blocks: [block('1450.1.1', [['owner', 'DAN']])] }));
		expect(applyTimelineIntent(context(), intent).label).toBe(label);
	});
});

describe('a new history file', () => {
	const NEW = 'history/provinces/2 - Stockholm.txt';
	const created: TypedEdit = { kind: 'createFile', file: NEW, text: '' };
	const stockholm = () => ({ ...uppsala({ exists: false, file: NEW }), id: 2, localized_name: 'Stockholm' });

	it.each([
		{ name: 'a field at the start date', date: START },
		{ name: 'a field at a later date', date: LATER }
	])('is created first by $name', ({ date }) => {
		const { queue, context } = editing(stockholm(), date);
		setField(context(), field('owner'), 'SWE');
		expect(queue.composites[0].edits[0]).toEqual(created);
		expect(queue.composites[0].edits).toHaveLength(2);
	});

	it('is created once: not again while a queued or a saved step creates it', () => {
		const { queue, context } = editing(stockholm());
		setField(context(), field('owner'), 'SWE');
		applyTimelineIntent(context(), { kind: 'addEntry', date: '1500.1.1', key: 'owner', value: 'DAN' });
		expect(queue.serialize().filter((edit) => edit.kind === 'createFile')).toHaveLength(1);

		const saved = queue.composites;
		const after = editing(stockholm(), START, saved);
		addCore(after.context(), 'SWE');
		expect(after.queue.serialize()).toEqual([{ kind: 'insertStatement', file: NEW, blockPath: [], statement: 'add_core = SWE' }]);
	});

	it('starts a timeline step too', () => {
		const { queue, context } = editing(stockholm());
		applyTimelineIntent(context(), { kind: 'addEntry', date: '1500.1.1', key: 'owner', value: 'DAN' });
		expect(queue.serialize()[0]).toEqual(created);
	});
});

describe('the shown details follow the queue', () => {
	it('shows exactly the steps still queued after undo, redo and a discard', () => {
		const loaded = uppsala({ top: { owner: 'SWE' } });
		const { queue, context, shown } = editing(loaded, LATER);
		setField(context(), field('owner'), 'FRA');
		const culture = setField(context(), field('culture'), 'french')!;
		// The second change at the date goes into the block the first one added.
		expect(shown().dated_blocks.map((b) => b.entries.length)).toEqual([2]);

		queue.undo();
		expect([shown().owner, shown().effective_1444.culture, shown().dated_blocks[0].entries.length]).toEqual(['FRA', null, 1]);
		queue.undo();
		expect(shown()).toBe(loaded);
		queue.redo();
		queue.redo();
		expect([shown().owner, shown().effective_1444.culture]).toEqual(['FRA', 'french']);
		queue.revertComposite(culture);
		expect([shown().owner, shown().effective_1444.culture, shown().dated_blocks[0].entries.length]).toEqual(['FRA', null, 1]);
		queue.clear();
		expect(shown()).toBe(loaded);
	});
});

describe('after a save', () => {
	it('shows the saved steps until details read after the save arrive', () => {
		const loaded = uppsala({ top: { owner: 'SWE' } });
		const { queue, context } = editing(loaded);
		setField(context(), field('owner'), 'FRA');
		// The save moves the step out of the queue; the reload it starts has not answered.
		const saved = queue.composites;
		queue.removeWhere(() => true);
		const shownWith = (savedCount: number, details: ProvinceDetails) =>
			showDetails(details, overlaysFor(stepsNotLoaded(saved, savedCount, queue.composites), FILE), START);
		expect(shownWith(0, loaded).owner).toBe('FRA');
		// Read again with the one saved step in the file.
		const reread = uppsala({ top: { owner: 'FRA' } });
		expect(shownWith(1, reread)).toBe(reread);
	});
});
