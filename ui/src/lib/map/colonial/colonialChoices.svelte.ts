// The rows the weighted tables of a colonial region can pick from: the trade goods, cultures and religions of the
// project, read once per project; a list that cannot be read stays empty, so its picker offers nothing.
import type { Invoke } from '$lib/host';
import { choiceReader, memberItem, type GroupMember } from '$lib/kit/choiceLists';
import { LatestRequest } from '$lib/kit/latestAnswer.svelte';
import type { OptionItem } from '$lib/kit/optionItems';
import { readTradeGoods } from '../tradeGoods/tradeGoods';
import type { ColonialTable } from './colonialEdits';

export class ColonialChoices {
	#invoke: Invoke;
	#requests = new LatestRequest();
	lists = $state.raw<Record<ColonialTable, OptionItem[]>>({ trade_goods: [], culture: [], religion: [] });

	constructor(invoke: Invoke) {
		this.#invoke = invoke;
	}

	/** Never rejects. */
	async load(installPath: string, modPath: string | null): Promise<void> {
		const ticket = this.#requests.begin();
		const read = choiceReader(this.#invoke, installPath, modPath);
		const goods = this.#invoke<unknown>('get_trade_goods', { installPath, modPath }).then(
			(answer) => readTradeGoods(answer).map((good): OptionItem => ({ key: good.key, label: good.localizedName || good.key })),
			(): OptionItem[] => []
		);
		const [trade_goods, culture, religion] = await Promise.all([goods, read<GroupMember>('list_cultures', {}, memberItem), read<GroupMember>('list_religions', {}, memberItem)]);
		if (this.#requests.isCurrent(ticket)) this.lists = { trade_goods, culture, religion };
	}
}
