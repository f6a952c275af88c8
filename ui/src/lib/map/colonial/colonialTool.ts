// The map tool of the colonial regions and trade companies modes: the Add and Remove brushes of the selected set,
// the create tool that makes a new set from a clicked province, and the colours of the pending owners.
import { sameRgb, type Rgb, type TypedEdit } from '$lib/edits/typedEdit';
import type { Invoke } from '$lib/host';
import { MembershipBrush } from '../brushes/membershipBrush';
import { colonialEntryFile } from '../brushes/membershipBrushRules';
import { NO_VALUE } from '../modes/modeData';
import type { ProvinceStates } from '../modes/provinceStates';
import { createEntityFlow, type CreateEntityFlow } from '../surface/createEntityFlow';
import { BrushCreateTool } from '../surface/brushCreateTool';
import type { MapToolHost } from '../surface/mapTool';
import { nameKeyFor, newEntryColor, slugifyName, uniqueKey, type ColonialData, type ColonialEntry } from './colonialEdits';
import type { ColonialState } from './colonialState.svelte';

export type ColonialBrushTool = 'col_add' | 'col_remove';
export type ColonialToolId = ColonialBrushTool | 'col_create';

const BRUSHES: readonly ColonialBrushTool[] = ['col_add', 'col_remove'];

interface KindText {
	prefix: string;
	defaultName: string;
	lead: string;
}

const KIND_TEXT: Readonly<Record<'colonial_regions' | 'trade_companies', KindText>> = {
	colonial_regions: { prefix: 'colonial', defaultName: 'New Colonial Region', lead: 'Colonial Regions' },
	trade_companies: { prefix: 'trade_company', defaultName: 'New Trade Company', lead: 'Trade Companies' }
};

/** The name box of the create tool, at the clicked province. */
export interface PendingCreate {
	province: number;
	x: number;
	y: number;
}

export interface ColonialToolView {
	target: string | null;
	tools: ColonialToolId[];
	armed: ColonialToolId | null;
	lead: string;
	defaultName: string;
	scale: number;
	pending: PendingCreate | null;
	/** Rises with every click the create tool refused. */
	refusals: number;
}

/** The first set of `key` in the shown data: the one that owns the provinces it lists. */
function entryOf(data: ColonialData, key: string): ColonialEntry | undefined {
	return data.entries.find((entry) => entry.key === key);
}

export class ColonialTool extends BrushCreateTool {
	readonly colonial: ColonialState;
	readonly #invoke: Invoke;
	readonly #brush: MembershipBrush<ColonialBrushTool>;
	readonly #flows: Readonly<Record<keyof typeof KIND_TEXT, CreateEntityFlow<number, { province: number; name: string }>>>;
	#stroke: ReadonlyMap<number, string | null> | null = null;

	constructor(host: MapToolHost, colonial: ColonialState, invoke: Invoke, size: number) {
		super(host);
		this.colonial = colonial;
		this.#invoke = invoke;
		this.#brush = new MembershipBrush(
			host,
			BRUSHES,
			{
				target: () => this.target,
				memberships: () => colonial.owners,
				fileOf: (key) => {
					const working = colonial.working;
					return working ? colonialEntryFile(entryOf(working, key), working.project_file) : '';
				},
				show: (states) => this.showStroke(states),
				basis: () => colonial.working
			},
			size
		);
		this.#brush.changed.subscribe(() => this.changed.notify());
		const flow = (kind: keyof typeof KIND_TEXT) =>
			createEntityFlow({ tool: 'col_create', defaultName: KIND_TEXT[kind].defaultName, args: (province: number, name: string) => ({ province, name }) });
		this.#flows = { colonial_regions: flow('colonial_regions'), trade_companies: flow('trade_companies') };
		for (const each of Object.values(this.#flows)) each.changed.subscribe(() => this.changed.notify());
	}

	get #kind(): keyof typeof KIND_TEXT {
		return this.host.mode === 'trade_companies' ? 'trade_companies' : 'colonial_regions';
	}

	protected get strokes(): MembershipBrush<ColonialBrushTool> {
		return this.#brush;
	}

	protected get flow(): CreateEntityFlow<number, { province: number; name: string }> {
		return this.#flows[this.#kind];
	}

	protected get createTool(): string {
		return 'col_create';
	}

	/** The panels follow the map's selection. */
	protected selectionChanged(target: string | null): void {
		this.colonial.selected = target;
	}

	view(): ColonialToolView {
		const target = this.target;
		const text = KIND_TEXT[this.#kind];
		const named = this.flow.target;
		return {
			target,
			tools: target === null ? ['col_create'] : [...BRUSHES],
			armed: this.armedTool() as ColonialToolId | null,
			lead: target === null ? text.lead : `Editing ${target}`,
			defaultName: text.defaultName,
			scale: this.host.transform.scale,
			pending: named === null ? null : { province: named.item, x: named.x, y: named.y },
			refusals: this.flow.refusals
		};
	}

	showStroke(states: ReadonlyMap<number, string | null> | null): void {
		this.#stroke = states;
		this.repaint();
	}

	/**
	 * Repaints every province whose owner (the running stroke's, else the shown data's) differs from its group in the
	 * mode data, and every province of a set whose shown colour differs from its group's.
	 */
	repaint(): void {
		const host = this.host;
		const data = host.modeData;
		const working = this.colonial.working;
		const owners = this.colonial.owners;
		if (data === null || working === null || owners === null) {
			host.showModeStates(null);
			return;
		}
		host.showModeStates(...colonialRepaint(data, working, owners, this.#stroke));
	}

	/** The name box was accepted: the new set is queued, given a map group and selected. */
	async accept(typed: string): Promise<void> {
		const working = this.colonial.working;
		const base = this.colonial.base;
		const owners = this.colonial.owners;
		const data = this.host.modeData;
		if (this.flow.target === null || working === null || base === null || owners === null || data === null) return;
		const kind = this.#kind;
		const { province, name } = this.flow.accept(typed.trim())!;
		this.flow.reset();
		const taken = new Set([...data.groups.map((group) => group.key), ...base.entries.map((entry) => entry.key), ...working.entries.map((entry) => entry.key)]);
		const key = uniqueKey(`${KIND_TEXT[kind].prefix}_${slugifyName(name)}`, taken);
		const nameKey = nameKeyFor(key);
		let text: string;
		try {
			text = await this.#invoke<string>('scaffold_colonial_block', { kind, key, provinces: [province], nameKey });
		} catch (error) {
			this.host.notice(String(error));
			return;
		}
		const edits: TypedEdit[] = [];
		const owner = owners.get(province);
		if (owner !== undefined) {
			edits.push({ kind: 'removeId', file: colonialEntryFile(entryOf(working, owner), working.project_file), listPath: [owner, 'provinces'], id: String(province) });
		}
		edits.push({ kind: 'appendText', file: working.project_file, text }, { kind: 'locOverride', key: nameKey, value: name });
		this.host.queue.push({ label: `Create ${KIND_TEXT[kind].prefix} ${name}`, edits });
		this.host.addGroup({ key, label: name, color: newEntryColor(key) });
		// Selected like a set clicked on the map: its view opens in place of the one shown.
		this.host.openGroup(key);
		this.changed.notify();
	}

}

/**
 * The pending states and set colours of a colonial mode: each province whose owner (`stroke`'s, else `owners`')
 * is not its group in the mode data, and the shown colour of each set whose group has another colour.
 */
export function colonialRepaint(
	data: { values: ArrayLike<number>; groups: readonly { key: string; color: Rgb }[] },
	working: ColonialData,
	owners: ReadonlyMap<number, string>,
	stroke: ReadonlyMap<number, string | null> | null
): [ProvinceStates, Map<string, Rgb>] {
	const states: ProvinceStates = new Map();
	for (let id = 0; id < data.values.length; id++) {
		const value = data.values[id];
		const shown = value === NO_VALUE ? null : (data.groups[value]?.key ?? null);
		const key = stroke?.has(id) ? (stroke.get(id) ?? null) : (owners.get(id) ?? null);
		if (key !== shown) states.set(id, { family: 'key', key });
	}
	const groupColor = new Map(data.groups.map((group) => [group.key, group.color]));
	const colors = new Map<string, Rgb>();
	const seen = new Set<string>();
	for (const entry of working.entries) {
		// The first set of a key owns its provinces, and gives them its colour.
		if (seen.has(entry.key)) continue;
		seen.add(entry.key);
		const group = groupColor.get(entry.key);
		if (group && !sameRgb(group, entry.color)) colors.set(entry.key, entry.color);
	}
	return [states, colors];
}
