// The project's lists that pickers offer (cultures, religions, …) read as option items; a list that cannot be
// read gives none, so its picker offers nothing and the rest still work.
import type { Invoke } from '$lib/host';
import { cssColor } from './colorValue';
import type { OptionItem } from './optionItems';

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
