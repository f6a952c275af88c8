// The political mode's Create Country tool: a click on the capital and a name queue the new country's plan as
// one step, and the map shows, selects and opens the country before its files exist.
import type { TypedEdit } from '$lib/edits/typedEdit';
import type { Invoke } from '$lib/host';
import type { ToolItem } from '$lib/kit/BottomToolbar.svelte';
import { NO_VALUE } from '../modes/modeData';
import { isLand } from '../modes/politicalRows';
import { createEntityFlow } from '../surface/createEntityFlow';
import type { MapPointer, MapTool, MapToolHost } from '../surface/mapTool';
import { createsFile, pendingNewTags, suggestAdjective } from './newCountries';
import type { PendingCountries } from './pendingCountries.svelte';

export const CREATE_COUNTRY_ITEM: ToolItem = {
	id: 'create_country',
	label: 'Create Country',
	icon: '＋',
	tooltip: 'Create a new country — click its capital province'
};
export const CREATE_COUNTRY_HINT = 'Click on capital province · Esc cancels';
export const COUNTRY_FILE_PENDING = 'A new country with this file name is already pending: give it another name or save first.';

/** What `prepare_country_scaffold` answers, as far as the tool reads it. */
export interface CountryScaffold {
	tag: string;
	color: [number, number, number];
	capital_id: number;
	name: string;
	adjective: string;
	country_file: string;
	history_file: string;
	flag_file: string;
	edits: TypedEdit[];
}

export interface CreateCountryArgs {
	provinceId: number;
	name: string;
}

export class CreateCountryTool implements MapTool {
	readonly flow = createEntityFlow<number, CreateCountryArgs>({
		tool: CREATE_COUNTRY_ITEM.id,
		defaultName: 'New Country',
		args: (provinceId, name) => ({ provinceId, name })
	});
	readonly #host: MapToolHost;
	readonly #invoke: Invoke;
	readonly #countries: PendingCountries;

	constructor(host: MapToolHost, invoke: Invoke, countries: PendingCountries) {
		this.#host = host;
		this.#invoke = invoke;
		this.#countries = countries;
	}

	/** The tool shows in the political mode while no country is selected. */
	get offered(): boolean {
		return this.#host.mode === 'political' && this.#host.selectedKey === null;
	}

	/** Follows the selection (a selected country ends the flow) and the queue (an undone creation drops its selection); returns the end of it. */
	start(): () => void {
		const host = this.#host;
		const stopHost = host.subscribe(() => {
			// The listener only reads the host: the flow changes after it.
			if (host.selectedKey !== null && this.flow.phase !== 'idle') queueMicrotask(() => this.flow.reset());
		});
		const stopQueue = host.queue.subscribe(() => {
			const tag = host.selectedKey;
			if (host.mode !== 'political' || tag === null || !this.#countries.has(tag)) return;
			if (!pendingNewTags(host.queue.serialize()).has(tag)) host.clearSelection();
		});
		return () => {
			stopHost();
			stopQueue();
			this.flow.reset();
		};
	}

	/** Arms the tool (the flow starts waiting for the capital) or disarms it. */
	arm(on: boolean): void {
		if (on) this.flow.arm();
		else this.flow.reset();
	}

	click(pointer: MapPointer): boolean {
		if (this.flow.phase !== 'awaiting-click') return false;
		const id = this.#host.provinceAt(pointer.x, pointer.y);
		if (id === NO_VALUE) return true;
		// Water, wasteland and a province without a row (the rows still loading) shake the hint.
		this.flow.click(isLand(this.#host.rows?.get(id)) ? id : null, pointer.x, pointer.y);
		return true;
	}

	cancel(): boolean {
		if (!this.flow.cancel()) return false;
		this.flow.reset();
		return true;
	}

	/** The name field accepted with the text as typed: the country is planned and queued. */
	async accept(text: string): Promise<void> {
		const args = this.flow.accept(text);
		this.flow.reset();
		if (args !== null) await this.create(args);
	}

	async create({ provinceId, name }: CreateCountryArgs): Promise<void> {
		const host = this.#host;
		if (host.mode !== 'political' || host.modeData === null) return;
		const adjective = suggestAdjective(name);
		let scaffold: CountryScaffold;
		try {
			scaffold = await this.#invoke<CountryScaffold>('prepare_country_scaffold', {
				installPath: host.installPath,
				modPath: host.modPath,
				capitalId: provinceId,
				name,
				adjective,
				excludeTags: [...pendingNewTags(host.queue.serialize())]
			});
		} catch (error) {
			host.notice(error instanceof Error ? error.message : String(error));
			return;
		}
		// Two creations writing one country file would leave the first country's tag line naming the second's file.
		if (createsFile(host.queue.serialize(), scaffold.country_file)) {
			host.notice(COUNTRY_FILE_PENDING);
			return;
		}
		host.queue.push({ label: `Create country ${name}`, edits: scaffold.edits });
		this.#countries.add({ tag: scaffold.tag, name, adjective, color: scaffold.color, capitalId: provinceId });
		host.addGroup({ key: scaffold.tag, label: name, color: [...scaffold.color] });
		host.openGroup(scaffold.tag);
		host.redraw();
	}
}
