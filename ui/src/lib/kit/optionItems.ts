// Option items, the rows of the search dropdown and the multi-select, and the two rules on them: the label
// filter both share and the multi-select's "Select shown" / "Clear shown" button.

export interface OptionItem {
	key: string;
	label: string;
	/** A CSS colour. */
	swatch?: string;
	/** An image URL. */
	icon?: string;
	/** Shown at the row's end. */
	badge?: string | number;
}

/** The items with one per key, the first: a key listed twice (a tag declared in two files of a merged mod) is one choice. */
export function uniqueOptions<T extends OptionItem>(items: readonly T[]): T[] {
	const seen = new Set<string>();
	return items.filter((item) => !seen.has(item.key) && seen.add(item.key) !== undefined);
}

/** Items whose label contains the trimmed query, ignoring case, one per key (`uniqueOptions`); all of them for an empty query. */
export function matchOptions<T extends OptionItem>(items: readonly T[], query: string): T[] {
	const needle = query.trim().toLowerCase();
	const unique = uniqueOptions(items);
	if (needle === '') return unique;
	return unique.filter((item) => item.label.toLowerCase().includes(needle));
}

/** What the shown-rows button offers, and the selection it leaves. */
export function shownToggle(
	selected: readonly string[],
	shown: readonly string[]
): { label: 'Select shown' | 'Clear shown'; next: string[] } {
	const chosen = new Set(selected);
	if (shown.length > 0 && shown.every((key) => chosen.has(key))) {
		const hidden = new Set(shown);
		return { label: 'Clear shown', next: selected.filter((key) => !hidden.has(key)) };
	}
	return { label: 'Select shown', next: [...selected, ...shown.filter((key) => !chosen.has(key))] };
}
