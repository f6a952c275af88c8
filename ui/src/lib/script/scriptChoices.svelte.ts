// What a script view hands its block fields, read once per project: the known trigger and effect keywords and
// the countries; a list that cannot be read is empty and the fields still work.
import { invoke as hostInvoke, type Invoke } from '$lib/host';
import { LatestRequest } from '$lib/kit/latestAnswer.svelte';
import { readCountryChoices } from './countryChoices';
import { readKnownKeywords, type KnownKeywords } from './knownKeywords';
import type { CountryChoice } from './scriptBlock';

export class ScriptChoices {
	#invoke: Invoke;
	#requests = new LatestRequest();
	known = $state.raw<KnownKeywords>({ triggers: [], effects: [] });
	countries = $state.raw<CountryChoice[]>([]);

	constructor(invoke: Invoke = hostInvoke) {
		this.#invoke = invoke;
	}

	/** Never rejects. */
	async load(installPath: string, modPath: string | null): Promise<void> {
		const ticket = this.#requests.begin();
		const [known, countries] = await Promise.all([readKnownKeywords(this.#invoke), readCountryChoices(this.#invoke, installPath, modPath)]);
		if (!this.#requests.isCurrent(ticket)) return;
		this.known = known;
		this.countries = countries;
	}
}
