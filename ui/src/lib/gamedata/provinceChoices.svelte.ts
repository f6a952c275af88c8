// The choices of the province panel's pickers: the project's cultures, religions and trade goods, read once
// per project; a list that cannot be read stays empty, so its picker offers nothing and the rest still work.
import { invoke as hostInvoke, type Invoke } from '$lib/host';
import { cssColor } from '$lib/kit/colorValue';
import { LatestRequest } from '$lib/kit/latestAnswer.svelte';
import type { OptionItem } from '$lib/kit/optionItems';
import { parseModeData } from '$lib/map/modes/modeData';
import { tradeGoodItems } from '$lib/map/modes/tradeGoodList';

/** A culture or religion as `list_cultures` and `list_religions` answer it. */
export interface GroupMember {
	key: string;
	name: string;
	group: string;
	group_name: string;
	color: [number, number, number] | null;
}

export function memberItem(member: GroupMember): OptionItem {
	const item: OptionItem = { key: member.key, label: member.name || member.key, badge: member.group_name };
	if (member.color) {
		const [r, g, b] = member.color;
		item.swatch = cssColor({ r, g, b });
	}
	return item;
}

/** Each key once, the first entry of a key kept (a culture may be listed in two groups). */
function firstOfEachKey(items: OptionItem[]): OptionItem[] {
	const seen = new Set<string>();
	return items.filter((item) => !seen.has(item.key) && seen.add(item.key));
}

/** Reads one list of the project as picker items; a list that cannot be read gives none. */
export function choiceReader(invoke: Invoke, installPath: string, modPath: string | null) {
	return async <T>(command: string, extra: Record<string, unknown>, item: (entry: T) => OptionItem): Promise<OptionItem[]> => {
		try {
			return firstOfEachKey((await invoke<T[]>(command, { ...extra, installPath, modPath })).map(item));
		} catch {
			return [];
		}
	};
}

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
