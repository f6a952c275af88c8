// The countries a script view offers (tag pickers, availability answers), read from `list_countries`; a list
// that cannot be read offers none.
import type { Invoke } from '$lib/host';
import { cssColor } from '$lib/kit/colorValue';
import type { CountryChoice } from './scriptBlock';

/** A country as `list_countries` answers it. */
export interface CountryListEntry {
	tag: string;
	name: string;
	color?: [number, number, number] | null;
}

export function countryChoice(entry: CountryListEntry): CountryChoice {
	const choice: CountryChoice = { key: entry.tag, label: entry.name || entry.tag };
	if (entry.color) {
		const [r, g, b] = entry.color;
		choice.swatch = cssColor({ r, g, b });
	}
	return choice;
}

/** Never rejects. */
export async function readCountryChoices(invoke: Invoke, installPath: string, modPath: string | null): Promise<CountryChoice[]> {
	try {
		return (await invoke<CountryListEntry[]>('list_countries', { installPath, modPath })).map(countryChoice);
	} catch {
		return [];
	}
}
