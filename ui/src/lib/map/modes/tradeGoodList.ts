// The province panel's trade goods: the groups of the trade-goods map mode, one entry per base key with its
// colour, so that the goods of unknown provinces ("unknown#…") are offered once as "unknown".
import { cssColor } from '$lib/kit/colorValue';
import type { OptionItem } from '$lib/kit/optionItems';
import { baseKey, type ModeData } from './modeData';

/** The label of a "unknown#…" group adds " — " and a spawn prediction, which names no good. */
const PREDICTION_SEPARATOR = ' — ';

export function tradeGoodItems(data: ModeData): OptionItem[] {
	const seen = new Set<string>();
	const items: OptionItem[] = [];
	for (const group of data.groups) {
		const key = baseKey(group.key);
		if (seen.has(key)) continue;
		seen.add(key);
		const label = key === group.key ? group.label : group.label.split(PREDICTION_SEPARATOR)[0];
		const [r, g, b] = group.color;
		items.push({ key, label, swatch: cssColor({ r, g, b }) });
	}
	return items;
}
