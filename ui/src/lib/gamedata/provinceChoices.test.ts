// Tests of the pickers' choices: the three lists read with the project's paths, each key once, a failing list
// empty while the others load.
import { describe, expect, it } from 'vitest';
import { modeDataAnswer } from '$lib/map/modes/modeData.fixture';
import { choiceLabel, ProvinceChoices } from './provinceChoices.svelte';

/** The trade-goods mode data of one province growing grain. */
const tradeGoodsAnswer = () =>
	modeDataAnswer(JSON.stringify({ kind: 'categorical', groups: [{ key: 'grain', label: 'Grain', color: [200, 180, 40] }], maxId: 1 }), [65535, 0]);

describe('ProvinceChoices', () => {
	it('reads cultures, religions and trade goods; a list that fails stays empty', async () => {
		const calls: [string, Record<string, unknown> | undefined][] = [];
		const answers: Record<string, unknown> = {
			list_cultures: [
				{ key: 'swedish', name: 'Swedish', group: 'scandinavian', group_name: 'Scandinavian', color: null },
				{ key: 'swedish', name: 'Swedish again', group: 'other', group_name: 'Other', color: null },
				{ key: 'no_name', name: '', group: 'g', group_name: 'G', color: null }
			],
			get_mode_data: tradeGoodsAnswer()
		};
		const invoke = async <T>(command: string, args?: Record<string, unknown>): Promise<T> => {
			calls.push([command, args]);
			if (!(command in answers)) throw 'Command list_religions not found';
			return answers[command] as T;
		};
		const choices = new ProvinceChoices(invoke);
		await choices.load('/i', null);
		expect(calls).toEqual([
			['list_cultures', { installPath: '/i', modPath: null }],
			['list_religions', { installPath: '/i', modPath: null }],
			['get_mode_data', { installPath: '/i', modPath: null, mode: 'trade_goods', date: null }]
		]);
		expect(choices.cultures).toEqual([
			{ key: 'swedish', label: 'Swedish', badge: 'Scandinavian' },
			{ key: 'no_name', label: 'no_name', badge: 'G' }
		]);
		expect(choices.religions).toEqual([]);
		expect(choices.tradeGoods).toEqual([{ key: 'grain', label: 'Grain', swatch: 'rgb(200, 180, 40)' }]);
		expect([choiceLabel(choices.tradeGoods, 'grain'), choiceLabel(choices.tradeGoods, 'wine')]).toEqual(['Grain', 'wine']);
	});

	it('gives a religion its colour as a swatch', async () => {
		const religion = { key: 'catholic', name: 'Catholic', group: 'christian', group_name: 'Christian', color: [204, 204, 0] };
		const invoke = async <T>(command: string): Promise<T> => (command === 'list_religions' ? [religion] : []) as T;
		const choices = new ProvinceChoices(invoke);
		await choices.load('/i', '/m');
		expect(choices.religions).toEqual([{ key: 'catholic', label: 'Catholic', badge: 'Christian', swatch: 'rgb(204, 204, 0)' }]);
	});

	it.each([
		{ name: 'fails', answer: async () => Promise.reject('Unknown map mode') },
		{ name: 'is not mode data', answer: async () => new ArrayBuffer(2) }
	])('leaves the trade goods empty when the mode data $name, the other lists still loading', async ({ answer }) => {
		const religion = { key: 'catholic', name: 'Catholic', group: 'christian', group_name: 'Christian', color: null };
		const invoke = async <T>(command: string): Promise<T> =>
			(command === 'get_mode_data' ? await answer() : command === 'list_religions' ? [religion] : []) as T;
		const choices = new ProvinceChoices(invoke);
		await choices.load('/i', '/m');
		expect([choices.tradeGoods, choices.religions.map((item) => item.key)]).toEqual([[], ['catholic']]);
	});
});
