// The choices of the province panel's pickers: the project's cultures, religions and trade goods, read once
// per project; a list that cannot be read stays empty, so its picker offers nothing and the rest still work.
import { invoke as hostInvoke, type Invoke } from '$lib/host';
import { choiceReader, memberItem, type GroupMember } from '$lib/kit/choiceLists';
import { LatestRequest } from '$lib/kit/latestAnswer.svelte';
import type { OptionItem } from '$lib/kit/optionItems';
import { parseModeData } from '$lib/map/modes/modeData';
import { tradeGoodItems } from '$lib/map/modes/tradeGoodList';

/**
 * The goods of the trade-goods map mode at the default date, so that the picker shows them with the map's
 * names and colours; none when the mode data cannot be read.
 */
async function readTradeGoods(invoke: Invoke, installPath: string, modPath: string | null): Promise<OptionItem[]> {
	try {
		const answer = await invoke<ArrayBuffer>('get_mode_data', { installPath, modPath, mode: 'trade_goods', date: null });
		return tradeGoodItems(parseModeData(answer));
	} catch {
		return [];
	}
}

export class ProvinceChoices {
	#invoke: Invoke;
	#requests = new LatestRequest();
	cultures = $state.raw<OptionItem[]>([]);
	religions = $state.raw<OptionItem[]>([]);
	tradeGoods = $state.raw<OptionItem[]>([]);

	constructor(invoke: Invoke = hostInvoke) {
		this.#invoke = invoke;
	}

	/** Never rejects. */
	async load(installPath: string, modPath: string | null): Promise<void> {
		const ticket = this.#requests.begin();
		const read = choiceReader(this.#invoke, installPath, modPath);
		const [cultures, religions, tradeGoods] = await Promise.all([
			read<GroupMember>('list_cultures', {}, memberItem),
			read<GroupMember>('list_religions', {}, memberItem),
			readTradeGoods(this.#invoke, installPath, modPath)
		]);
		if (!this.#requests.isCurrent(ticket)) return;
		this.cultures = cultures;
		this.religions = religions;
		this.tradeGoods = tradeGoods;
	}
}

/** The label of a key among the items, or the key itself when none has it. */
export function choiceLabel(items: readonly OptionItem[], key: string): string {
	return items.find((item) => item.key === key)?.label ?? key;
}
