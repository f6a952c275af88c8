// Tests of the shown history: the loaded details with the queued steps' overlays folded in, in order, and the
// fields those steps mark as edited.
import { describe, expect, it } from 'vitest';
import type { EditComposite } from '$lib/edits/EditQueue';
import { editedCountryFields } from './countryHistory';
import { editedProvinceFields, keepOverlay, overlaysFor, showDetails, type HistoryChange, type HistoryOverlay } from './historyOverlay';
import { block, FILE, uppsala } from './provinceDetails.fixture';

const VIEW = '1500.1.1';
const overlay = (...changes: HistoryChange[]): HistoryOverlay => ({ file: FILE, changes });
const owner = (value: string) => [{ key: 'owner', value }];

describe('showDetails', () => {
	it('answers the loaded record itself while nothing is queued', () => {
		const loaded = uppsala({ top: { owner: 'SWE' } });
		expect(showDetails(loaded, [], VIEW)).toBe(loaded);
	});

	it.each([
		{
			name: 'a top-level owner shows at the date when no block sets one',
			blocks: [],
			change: { kind: 'top', statements: owner('FRA') } as HistoryChange,
			top: 'FRA',
			atDate: 'FRA'
		},
		{
			name: 'a top-level owner under an applied block keeps the block owner at the date',
			blocks: [block('1450.1.1', [['owner', 'DAN']])],
			change: { kind: 'top', statements: owner('FRA') } as HistoryChange,
			top: 'FRA',
			atDate: 'DAN'
		},
		{
			name: 'a new block on the view date applies',
			blocks: [],
			change: { kind: 'newBlock', date: VIEW, statements: owner('FRA'), at: 'byDate' } as HistoryChange,
			top: 'SWE',
			atDate: 'FRA'
		},
		{
			name: 'a new block a day later does not apply',
			blocks: [],
			change: { kind: 'newBlock', date: '1500.1.2', statements: owner('FRA'), at: 'end' } as HistoryChange,
			top: 'SWE',
			atDate: 'SWE'
		},
		{
			name: 'a block added at the end applies after an earlier-dated block that stands later',
			blocks: [block('1450.1.1', [['owner', 'DAN']])],
			change: { kind: 'newBlock', date: '1440.1.1', statements: owner('NOR'), at: 'end' } as HistoryChange,
			top: 'SWE',
			atDate: 'NOR'
		},
		{
			name: 'a block placed by date stands before the later block, which still wins',
			blocks: [block('1450.1.1', [['owner', 'DAN']])],
			change: { kind: 'newBlock', date: '1440.1.1', statements: owner('NOR'), at: 'byDate' } as HistoryChange,
			top: 'SWE',
			atDate: 'DAN'
		},
		{
			name: 'a value changed in an applied block',
			blocks: [block('1450.1.1', [['owner', 'DAN']])],
			change: { kind: 'setValue', date: '1450.1.1', occurrenceIndex: 0, key: 'owner', value: 'NOR' } as HistoryChange,
			top: 'SWE',
			atDate: 'NOR'
		},
		{
			name: 'an entry removed from an applied block',
			blocks: [block('1450.1.1', [['owner', 'DAN']])],
			change: { kind: 'remove', date: '1450.1.1', occurrenceIndex: 0, key: 'owner', value: 'DAN' } as HistoryChange,
			top: 'SWE',
			atDate: 'SWE'
		}
	])('$name', ({ blocks, change, top, atDate }) => {
		const loaded = uppsala({ top: { owner: 'SWE' }, effective: { owner: blocks.length > 0 ? 'DAN' : 'SWE' }, blocks });
		const shown = showDetails(loaded, [overlay(change)], VIEW);
		expect([shown.top_level.owner, shown.effective_1444.owner, shown.owner]).toEqual([top, atDate, atDate]);
	});

	it('places new blocks and counts their occurrence among blocks of the same date text', () => {
		const loaded = uppsala({ blocks: [block('1450.1.1', [['owner', 'DAN']]), block('1600.1.1', [['owner', 'NOR']], { postStart: true })] });
		const shown = showDetails(
			loaded,
			[
				overlay({ kind: 'newBlock', date: '1450.1.1', statements: owner('FRA'), at: 'byDate' }),
				overlay({ kind: 'newBlock', date: '1450.1.1', statements: [{ key: 'religion', value: '{ a }' }], at: 'end' })
			],
			VIEW
		);
		expect(shown.dated_blocks.map((b) => [b.date, b.occurrence_index, b.post_start])).toEqual([
			['1450.1.1', 0, false],
			['1450.1.1', 1, false],
			['1600.1.1', 0, true],
			['1450.1.1', 2, false]
		]);
		expect(shown.dated_blocks[3].entries).toEqual([{ key: 'religion', value: '{ a }', is_block: true }]);
		// The loaded record is left as it was.
		expect(loaded.dated_blocks).toHaveLength(2);
	});

	it('appends to the block of that date and occurrence only', () => {
		const loaded = uppsala({ blocks: [block('1450.1.1', [['owner', 'DAN']]), block('1450.1.1', [], { occurrence: 1 })] });
		const shown = showDetails(
			loaded,
			[overlay({ kind: 'append', date: '1450.1.1', occurrenceIndex: 1, statements: [{ key: 'add_core', value: 'FRA' }] })],
			VIEW
		);
		expect(shown.dated_blocks.map((b) => b.entries.map((e) => `${e.key} = ${e.value}`))).toEqual([['owner = DAN'], ['add_core = FRA']]);
		expect(shown.effective_1444.cores).toEqual(['FRA']);
	});

	it('works out again only the fields a change touches', () => {
		// The core read a culture the shown statements do not give; an owner change leaves it.
		const loaded = uppsala({ top: { owner: 'SWE', cores: ['SWE'] }, effective: { culture: 'swedish', base_tax: 3 } });
		const shown = showDetails(loaded, [overlay({ kind: 'top', statements: [{ key: 'remove_core', value: 'SWE' }] })], VIEW);
		expect([shown.top_level.cores, shown.effective_1444.cores]).toEqual([[], []]);
		expect([shown.effective_1444.culture, shown.effective_1444.base_tax, shown.effective_1444.owner]).toEqual(['swedish', 3, 'SWE']);
	});

	it('folds the overlays in in order', () => {
		const loaded = uppsala({ top: { owner: 'SWE' } });
		const shown = showDetails(loaded, [overlay({ kind: 'top', statements: owner('FRA') }), overlay({ kind: 'top', statements: owner('ENG') })], VIEW);
		expect(shown.owner).toBe('ENG');
	});
});

describe('overlaysFor', () => {
	it('takes the kept overlays of the steps, in step order, for that file only', () => {
		const steps: EditComposite[] = [0, 1, 2, 3].map((i) => ({ label: `step ${i}`, edits: [] }));
		const first = overlay({ kind: 'top', statements: owner('FRA') });
		const other: HistoryOverlay = { file: 'history/provinces/2 - Stockholm.txt', changes: [] };
		const last = overlay({ kind: 'top', statements: owner('ENG') });
		keepOverlay(steps[2], last);
		keepOverlay(steps[0], first);
		keepOverlay(steps[1], other);
		expect(overlaysFor(steps, FILE)).toEqual([first, last]);
		expect(overlaysFor([steps[3]], FILE)).toEqual([]);
	});
});

describe('the fields a queued step marks as edited', () => {
	it.each([
		{ name: 'nothing queued', changes: [], province: [], country: [] },
		{ name: 'a top-level owner', changes: [{ kind: 'top', statements: owner('FRA') }], province: ['owner'], country: [] },
		{
			name: 'a dated block with a culture and a statement no row shows',
			changes: [{ kind: 'newBlock', date: '1500.1.2', statements: [{ key: 'culture', value: 'danish' }, { key: 'add_claim', value: 'NOR' }], at: 'end' }],
			province: ['culture'],
			country: []
		},
		{ name: 'a core added and one removed', changes: [{ kind: 'remove', key: 'add_core', value: 'SWE', date: '1450.1.1', occurrenceIndex: 0 }], province: ['cores'], country: [] },
		{
			name: 'an accepted culture removed from the top level, and a rival',
			changes: [
				{ kind: 'topRemove', key: 'add_accepted_culture', value: 'finnish' },
				{ kind: 'top', statements: [{ key: 'historical_rival', value: 'DAN' }] }
			],
			province: [],
			country: ['accepted_cultures', 'historical_rivals']
		},
		{
			name: 'a country capital and religion set in a block',
			changes: [{ kind: 'setValue', key: 'capital', value: '1', date: '1450.1.1', occurrenceIndex: 0 }, { kind: 'append', statements: [{ key: 'religion', value: 'protestant' }], date: '1520.1.1', occurrenceIndex: 0 }],
			province: ['religion'],
			country: ['capital', 'religion']
		}
	] as { name: string; changes: HistoryChange[]; province: string[]; country: string[] }[])('$name', ({ changes, province, country }) => {
		const overlays = changes.length === 0 ? [] : [overlay(...changes)];
		expect([[...editedProvinceFields(overlays)].sort(), [...editedCountryFields(overlays)].sort()]).toEqual([province.sort(), country.sort()]);
	});
});
