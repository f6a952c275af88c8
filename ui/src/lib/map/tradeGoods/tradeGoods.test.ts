// Tests of the trade goods' row texts, counts, shares and the steps the goods editor queues.
import { describe, expect, it } from 'vitest';
import { EditQueue } from '$lib/edits/EditQueue';
import type { TypedEdit } from '$lib/edits/typedEdit';
import { rebalanceSliders } from '$lib/kit/rebalanceSliders';
import { NO_VALUE, type ModeData } from '../modes/modeData';
import {
	colorStep,
	editsOfFile,
	factorStep,
	goodCounts,
	latentStep,
	modifierLine,
	modifiersStep,
	modifierValueText,
	pendingArgument,
	pendingGoodRecord,
	pendingGoods,
	priceStep,
	readTradeGoods,
	recordEntries,
	shownColor,
	shownLatent,
	shownModifierRows,
	shownPrice,
	startingShares,
	type GoodEntries,
	type TradeGood
} from './tradeGoods';

const FILE = 'common/tradegoods/00_goods.txt';

function good(overrides: Partial<TradeGood> = {}): TradeGood {
	return {
		key: 'grain',
		index: 0,
		localizedName: 'Grain',
		colorRaw: ['0.5', '0.5', '0.1'],
		colorIsFloat: true,
		rgb: [128, 128, 26],
		basePrice: '2',
		priceFile: 'common/prices/00_prices.txt',
		modifierRows: [],
		provinceRows: [],
		chance: { base_factor: '10', has_conditional_modifiers: false, conditional_count: 0 },
		isLatent: false,
		isValuable: false,
		rawExtra: [],
		sourceFile: FILE,
		...overrides
	};
}

const ALL: GoodEntries = { color: true, modifier: true, province: true, chance: true, factor: true };
const NONE: GoodEntries = { color: false, modifier: false, province: false, chance: false, factor: false };

describe('row texts', () => {
	it.each([
		['a boolean yes', { key: 'may_explore', value: 'yes', kind: 'boolean' }, 'Yes'],
		['a boolean not yes', { key: 'may_explore', value: 'no', kind: 'boolean' }, 'No'],
		['a positive percent', { key: 'trade_efficiency', value: '0.1', kind: 'percent' }, '+10%'],
		['a percent to one decimal', { key: 'trade_efficiency', value: '0.125', kind: 'percent' }, '+12.5%'],
		['a negative percent', { key: 'trade_efficiency', value: '-0.05', kind: 'percent' }, '-5%'],
		['a float that is no exact percent', { key: 'trade_efficiency', value: '0.07', kind: 'percent' }, '+7%'],
		['a positive flat value', { key: 'merchants', value: '1', kind: 'flat' }, '+1'],
		['zero is unsigned', { key: 'merchants', value: '0', kind: 'flat' }, '0'],
		['an unknown kind reads as a number', { key: 'my_modifier', value: '2', kind: 'unknown' }, '+2'],
		['no number', { key: 'my_modifier', value: 'abc', kind: 'flat' }, 'abc']
	])('%s', (_, row, text) => {
		expect(modifierValueText(row)).toBe(text);
	});

	it.each([
		['no rows', [], ''],
		['two rows', [{ key: 'trade_efficiency', value: '0.1', kind: 'percent' }, { key: 'merchants', value: '1', kind: 'flat' }], '+10% Trade efficiency, +1 Merchants'],
		[
			'more than three',
			[
				{ key: 'a_b', value: '1', kind: 'flat' },
				{ key: 'c', value: '2', kind: 'flat' },
				{ key: 'd', value: 'yes', kind: 'boolean' },
				{ key: 'e', value: '1', kind: 'flat' },
				{ key: 'f', value: '1', kind: 'flat' }
			],
			'+1 A b, +2 C, Yes D +2 more'
		]
	])('the modifier line of %s', (_, rows, text) => {
		expect(modifierLine(rows)).toBe(text);
	});
});

describe('colonization shares', () => {
	it.each([
		['factors 10, 30, 60', ['10', '30', '60'], [10, 30, 60]],
		['all zero', ['0', '0', '0'], [100 / 3, 100 / 3, 100 / 3]],
		['no factor and no number count as 0', [null, 'nan', '5'], [0, 0, 100]],
		['a negative sum gives equal shares', ['-1', '0'], [50, 50]]
	])('%s', (_, factors, shares) => {
		const started = startingShares(factors);
		shares.forEach((share, i) => expect(started[i]).toBeCloseTo(share, 9));
	});

	it('locking the first of 10/30/60 and setting the second to 50 gives 10/50/40', () => {
		const shares = rebalanceSliders(startingShares(['10', '30', '60']), 1, 50, [true, false, false]);
		shares.forEach((share, i) => expect(share).toBeCloseTo([10, 50, 40][i], 9));
	});
});

describe('counts', () => {
	it('counts each province by its pending good, else its group, under base keys', () => {
		const groups = ['unknown#0', 'grain', 'unknown#1', 'wine'].map((key) => ({ key, label: key, color: [0, 0, 0] as [number, number, number] }));
		const values = Uint16Array.from([NO_VALUE, 0, 1, 2, 2, 3, NO_VALUE]);
		const data: ModeData = { kind: 'categorical', groups, maxId: 6, valueScale: null, values, stripes: [] };
		const states = new Map([
			[2, { family: 'key' as const, key: 'wine' }],
			[3, { family: 'key' as const, key: 'spice_wine' }],
			[6, { family: 'key' as const, key: 'grain' }],
			[5, { family: 'key' as const, key: null }],
			// Beyond the mode's provinces: not counted.
			[9, { family: 'key' as const, key: 'grain' }]
		]);
		expect(Object.fromEntries(goodCounts(data, states))).toEqual({ unknown: 2, grain: 1, wine: 1, spice_wine: 1 });
	});
});

describe('the goods answer', () => {
	it('reads the goods of the answer object, and none of the empty side load', () => {
		expect(readTradeGoods([])).toEqual([]);
		expect(readTradeGoods({ goods: [{ key: 'grain' }] })).toEqual([]);
		const [read] = readTradeGoods({ goods: [{ ...good(), rgb: [1, 2, 300], modifierRows: [{ key: 'x' }] }] });
		expect(read).toMatchObject({ key: 'grain', rgb: null, modifierRows: [] });
	});
});

describe('created goods', () => {
	it('sends the colours and keys of the goods still pending, in creation order', () => {
		const queue = new EditQueue();
		const scaffold = (key: string, rgb: [number, number, number]) => ({ key, index: 30, rgb, colorFloats: ['1.00', '0.50', '0.00'], edits: [] });
		const first = { good: pendingGoodRecord(scaffold('spice_wine', [255, 128, 0]), 'Spice Wine'), step: { label: 'Create trade good Spice Wine', edits: [] } };
		const second = { good: pendingGoodRecord(scaffold('tea', [1, 2, 3]), 'Tea'), step: { label: 'Create trade good Tea', edits: [] } };
		queue.push(first.step);
		queue.push(second.step);
		queue.undo();
		const pending = pendingGoods([first, second], queue.composites);
		expect(pendingArgument(pending)).toEqual([{ color: [255, 128, 0], key: 'spice_wine' }]);
		expect(pending[0].good).toMatchObject({ basePrice: '1', sourceFile: 'common/tradegoods/zz_rktoolkit_tradegoods.txt', chance: { base_factor: '0' } });
	});
});

describe('editor steps', () => {
	const grain = good();
	const unpriced = good({ key: 'cloth', basePrice: null, priceFile: null });

	it.each<[string, (queue: EditQueue) => unknown, unknown]>([
		[
			'a colour sets the block where the good has one',
			(q) => colorStep(q, grain, [255, 128, 0], ALL),
			{ label: 'Set color of grain', coalesceKey: 'tgcolor:grain', edits: [{ kind: 'setBlock', file: FILE, path: ['grain', 'color'], value: '1.00 0.50 0.00' }] }
		],
		[
			'a colour inserts the block where the good has none',
			(q) => colorStep(q, grain, [0, 0, 255], NONE).edits,
			[{ kind: 'insertStatement', file: FILE, blockPath: ['grain'], statement: 'color = { 0.00 0.00 1.00 }' }]
		],
		[
			'a price sets the scalar in the good\'s price file',
			(q) => priceStep(q, grain, ' 3.5 '),
			{
				label: 'Set base price of grain',
				coalesceKey: 'tgprice:grain',
				edits: [{ kind: 'setScalar', file: 'common/prices/00_prices.txt', path: ['grain', 'base_price'], value: '3.5', quoted: false }]
			}
		],
		['a price of spaces queues nothing', (q) => priceStep(q, grain, '   '), null],
		[
			'a price for a good without one is appended to the project price file',
			(q) => priceStep(q, unpriced, '4')?.edits,
			[{ kind: 'appendText', file: 'common/prices/zz_rktoolkit_prices.txt', text: '\ncloth = {\n\tbase_price = 4\n}\n' }]
		],
		[
			'country modifiers set their block',
			(q) => modifiersStep(q, grain, 'modifier', [{ key: 'trade_efficiency', value: '0.1' }, { key: 'merchants', value: '1' }], ALL),
			{
				label: 'Edit country modifiers of grain',
				coalesceKey: 'tgmod:grain:modifier',
				edits: [{ kind: 'setBlock', file: FILE, path: ['grain', 'modifier'], value: 'trade_efficiency = 0.1 merchants = 1' }]
			}
		],
		[
			'province modifiers insert their block where the good has none',
			(q) => modifiersStep(q, grain, 'province', [{ key: 'local_tax_modifier', value: '0.2' }], NONE),
			{
				label: 'Edit province modifiers of grain',
				coalesceKey: 'tgmod:grain:province',
				edits: [{ kind: 'insertStatement', file: FILE, blockPath: ['grain'], statement: 'province = { local_tax_modifier = 0.2 }' }]
			}
		],
		[
			'a chance factor sets the factor',
			(q) => factorStep(q, grain, '25', ALL),
			{
				label: 'Set colonization chance of grain',
				coalesceKey: 'tgfactor:grain',
				edits: [{ kind: 'setScalar', file: FILE, path: ['grain', 'chance', 'factor'], value: '25', quoted: false }]
			}
		],
		[
			'a chance factor inserts the factor into a chance block without one',
			(q) => factorStep(q, grain, '25', { ...ALL, factor: false })?.edits,
			[{ kind: 'insertStatement', file: FILE, blockPath: ['grain', 'chance'], statement: 'factor = 25' }]
		],
		[
			'a chance factor inserts the chance block where the good has none',
			(q) => factorStep(q, grain, '25', NONE)?.edits,
			[{ kind: 'insertStatement', file: FILE, blockPath: ['grain'], statement: 'chance = { factor = 25 }' }]
		],
		['an empty chance factor queues nothing', (q) => factorStep(q, grain, '', ALL), null],
		[
			'marking latent inserts the flag',
			() => latentStep(grain, true),
			{ label: 'Mark grain latent', coalesceKey: 'tglatent:grain', edits: [{ kind: 'insertStatement', file: FILE, blockPath: ['grain'], statement: 'is_latent = yes' }] }
		],
		[
			'unmarking latent removes it',
			() => latentStep(grain, false),
			{ label: 'Unmark grain latent', coalesceKey: 'tglatent:grain', edits: [{ kind: 'removeStatement', file: FILE, blockPath: ['grain'], key: 'is_latent' }] }
		]
	])('%s', (_, make, expected) => {
		expect(make(new EditQueue())).toEqual(expected);
	});

	// The change that made the entry exist is the one a coalescing change replaces: the next edit must make it again.
	it.each<[string, (q: EditQueue, present: GoodEntries) => ReturnType<typeof colorStep> | null, string]>([
		['colour', (q, present) => colorStep(q, grain, [1, 2, 3], present), 'insertStatement'],
		['province modifiers', (q, present) => modifiersStep(q, grain, 'province', [], present), 'insertStatement'],
		['chance block', (q, present) => factorStep(q, grain, '3', present), 'insertStatement'],
		['price', (q) => priceStep(q, unpriced, '3'), 'appendText']
	])('typing on into a %s that was just inserted keeps inserting', (_, make, kind) => {
		const queue = new EditQueue();
		queue.push(make(queue, NONE)!);
		// The file as the pending edits leave it holds the entry now.
		const next = make(queue, ALL)!;
		expect(next.edits[0].kind).toBe(kind);
		queue.push(next);
		expect(queue.composites).toHaveLength(1);
	});

	it('a price appended earlier is set in the project price file once another change came between', () => {
		const queue = new EditQueue();
		queue.push(priceStep(queue, unpriced, '3')!);
		queue.push(latentStep(unpriced, true));
		expect(priceStep(queue, unpriced, '5')!.edits).toEqual([
			{ kind: 'setScalar', file: 'common/prices/zz_rktoolkit_prices.txt', path: ['cloth', 'base_price'], value: '5', quoted: false }
		]);
	});
});

describe('what the editor shows back', () => {
	it.each<[string, TypedEdit[], { price: string | null; color: number[]; latent: boolean; rows: string[] }]>([
		['nothing pending', [], { price: '2', color: [128, 128, 26], latent: false, rows: [] }],
		[
			'pending set edits',
			[
				{ kind: 'setScalar', file: 'common/prices/00_prices.txt', path: ['grain', 'base_price'], value: '7', quoted: false },
				{ kind: 'setBlock', file: FILE, path: ['grain', 'color'], value: '1.00 0.00 0.5' },
				{ kind: 'insertStatement', file: FILE, blockPath: ['grain'], statement: 'is_latent = yes' },
				{ kind: 'setBlock', file: FILE, path: ['grain', 'province'], value: 'local_tax_modifier = 0.2 merchants = 1' }
			],
			{ price: '7', color: [255, 0, 128], latent: true, rows: ['local_tax_modifier=0.2:percent', 'merchants=1:unknown'] }
		],
		[
			'inserted blocks and a removed flag',
			[
				{ kind: 'insertStatement', file: FILE, blockPath: ['grain'], statement: 'color = { 0 1 0 }' },
				{ kind: 'insertStatement', file: FILE, blockPath: ['grain'], statement: 'province = { merchants = 2 }' },
				{ kind: 'insertStatement', file: FILE, blockPath: ['grain'], statement: 'is_latent = yes' },
				{ kind: 'removeStatement', file: FILE, blockPath: ['grain'], key: 'is_latent' }
			],
			{ price: '2', color: [0, 255, 0], latent: false, rows: ['merchants=2:unknown'] }
		],
		[
			'edits of another good or file',
			[
				{ kind: 'setBlock', file: FILE, path: ['wine', 'color'], value: '1 1 1' },
				{ kind: 'setBlock', file: 'common/tradegoods/01_other.txt', path: ['grain', 'color'], value: '1 1 1' },
				{ kind: 'setScalar', file: 'common/prices/zz_rktoolkit_prices.txt', path: ['grain', 'base_price'], value: '9', quoted: false }
			],
			{ price: '2', color: [128, 128, 26], latent: false, rows: [] }
		]
	])('%s', (_, edits, shown) => {
		const queue = new EditQueue();
		queue.push({ label: 'edits', edits });
		const grain = good();
		const kinds = new Map([['local_tax_modifier', 'percent']]);
		expect({
			price: shownPrice(queue, grain),
			color: shownColor(queue, grain),
			latent: shownLatent(queue, grain),
			rows: shownModifierRows(queue, grain, 'province', kinds).map((row) => `${row.key}=${row.value}:${row.kind}`)
		}).toEqual(shown);
	});

	it('an appended price shows as the good\'s price', () => {
		const queue = new EditQueue();
		const cloth = good({ key: 'cloth', basePrice: null, priceFile: null });
		expect(shownPrice(queue, cloth)).toBeNull();
		queue.push(priceStep(queue, cloth, '4')!);
		expect(shownPrice(queue, cloth)).toBe('4');
	});

	it('falls back to what the record tells where the file could not be read', () => {
		expect(recordEntries(good({ colorRaw: [], modifierRows: [{ key: 'a', value: '1', kind: 'flat' }] }))).toEqual({
			color: false,
			modifier: true,
			province: false,
			chance: true,
			factor: true
		});
	});

	it('a block load sends only the edits of its own file, never a new icon strip', () => {
		const edits: TypedEdit[] = [
			{ kind: 'binaryAsset', file: 'gfx/interface/resources.dds', bytes: [1, 2, 3] },
			{ kind: 'setBlock', file: FILE, path: ['grain', 'color'], value: '1 1 1' },
			{ kind: 'locOverride', key: 'grain', value: 'Corn' }
		];
		expect(editsOfFile(edits, FILE)).toEqual([edits[1]]);
	});
});
