// The choices of the country panel's pickers: the project's cultures, religions, idea groups, unit types and
// province names, read once per project; a list that cannot be read stays empty, so its picker offers
// nothing and the rest still work.
import { invoke as hostInvoke, type Invoke } from '$lib/host';
import { LatestRequest } from '$lib/kit/latestAnswer.svelte';
import type { OptionItem } from '$lib/kit/optionItems';
import { choiceReader, memberItem, type GroupMember } from '$lib/kit/choiceLists';

interface IdeaGroupEntry {
	key: string;
	name: string;
	category: string;
}

interface ProvinceEntry {
	id: number;
	name: string;
}

export class CountryChoices {
	#invoke: Invoke;
	#requests = new LatestRequest();
	cultures = $state.raw<OptionItem[]>([]);
	religions = $state.raw<OptionItem[]>([]);
	ideaGroups = $state.raw<OptionItem[]>([]);
	units = $state.raw<OptionItem[]>([]);
	/** Keyed by the province id as text. */
	provinces = $state.raw<OptionItem[]>([]);

	constructor(invoke: Invoke = hostInvoke) {
		this.#invoke = invoke;
	}

	/** Never rejects. */
	async load(installPath: string, modPath: string | null): Promise<void> {
		const ticket = this.#requests.begin();
		const read = choiceReader(this.#invoke, installPath, modPath);
		const [cultures, religions, ideaGroups, units, provinces] = await Promise.all([
			read<GroupMember>('list_cultures', {}, memberItem),
			read<GroupMember>('list_religions', {}, memberItem),
			read<IdeaGroupEntry>('list_idea_groups', {}, (group) => ({ key: group.key, label: `${group.name} (${group.category})` })),
			read<string>('list_units', {}, (unit) => ({ key: unit, label: unit })),
			read<ProvinceEntry>('list_provinces', {}, (province) => ({ key: String(province.id), label: province.name }))
		]);
		if (!this.#requests.isCurrent(ticket)) return;
		this.cultures = cultures;
		this.religions = religions;
		this.ideaGroups = ideaGroups;
		this.units = units;
		this.provinces = provinces;
	}
}
