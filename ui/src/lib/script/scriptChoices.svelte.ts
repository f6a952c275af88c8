// What the script block fields of a view offer: the known trigger and effect keywords and the countries of the
// project as tag choices with their colours. A list that cannot be read stays empty; the fields still work.
import { invoke as hostInvoke, type Invoke } from '$lib/host';
import { LatestRequest } from '$lib/kit/latestAnswer.svelte';
import type { CountryChoice, KnownKeyword } from './scriptBlock';

interface CountryListEntry {
	tag: string;
	name: string;
	color: [number, number, number] | null;
}

export function countryChoice(entry: CountryListEntry): CountryChoice {
	const choice: CountryChoice = { key: entry.tag, label: entry.name };
	if (entry.color) choice.swatch = `rgb(${entry.color[0]}, ${entry.color[1]}, ${entry.color[2]})`;
	return choice;
}

export class ScriptChoices {
	#invoke: Invoke;
	#requests = new LatestRequest();
	triggers = $state.raw<KnownKeyword[]>([]);
	effects = $state.raw<KnownKeyword[]>([]);
	countries = $state.raw<CountryChoice[]>([]);

	constructor(invoke: Invoke = hostInvoke) {
		this.#invoke = invoke;
	}

	/** A country's name, else its tag. */
	countryName(tag: string): string {
		return this.countries.find((country) => country.key === tag)?.label || tag;
	}

	/** Never rejects. */
	async load(installPath: string, modPath: string | null): Promise<void> {
		const ticket = this.#requests.begin();
		const orEmpty = <T>(answer: Promise<T[]>) => answer.catch(() => [] as T[]);
		const [triggers, effects, countries] = await Promise.all([
			orEmpty(this.#invoke<KnownKeyword[]>('get_known_triggers')),
			orEmpty(this.#invoke<KnownKeyword[]>('get_known_effects')),
			orEmpty(this.#invoke<CountryListEntry[]>('list_countries', { installPath, modPath }))
		]);
		if (!this.#requests.isCurrent(ticket)) return;
		this.triggers = triggers;
		this.effects = effects;
		this.countries = countries.map(countryChoice);
	}
}
