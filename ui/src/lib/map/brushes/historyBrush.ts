// The map tool of the history brushes (political, religion, culture and trade-goods modes): what one armed brush
// does from the pointer's moves, presses and releases, over the province states the canvas holds.
import type { Invoke } from '$lib/host';
import { applyBrushRule, brushChanges, type BrushProvince, type BrushState, type HistoryBrushTool } from './brushRules';
import { brushLead, offeredBrushes } from './brushToolbar';
import { BRUSH_TOOLS, strokeLabel } from './brushTools';
import { empireStanding, readHreMembers } from './empireStanding';
import type { MapPointer, MapToolHost } from '../surface/mapTool';
import { baseKey, NO_VALUE } from '../modes/modeData';
import { initialState, type ProvinceStates } from '../modes/provinceStates';
import { measured } from '../surface/mapTimeline';
import { goodCounts, NO_GOOD } from '../tradeGoods/tradeGoods';
import { StrokeBrush } from './strokeBrush';
import { warContext, type War, type WarContext } from './warContext';

function sameCounts(a: ReadonlyMap<string, number>, b: ReadonlyMap<string, number>): boolean {
	if (a.size !== b.size) return false;
	for (const [key, count] of a) if (b.get(key) !== count) return false;
	return true;
}

const NO_WARS: WarContext = { enemies: new Set(), partners: new Set() };
const NOTHING: ReadonlySet<number> = new Set();

/** What the tool's bar, hint and cursor show. */
export interface HistoryBrushView {
	mode: string;
	target: string | null;
	tools: HistoryBrushTool[];
	/** The bar shows while the mode's target is chosen, and always in the political mode (its empire brushes). */
	toolbar: boolean;
	lead: string | null;
	armed: HistoryBrushTool | null;
	size: number;
	/** The pointer on the canvas while a brush is armed, null when it is off the canvas. */
	cursor: { x: number; y: number } | null;
	/** The map's zoom, for the cursor's width. */
	scale: number;
	/** In the trade-goods mode: provinces per good with the pending edits, by base key. */
	counts: ReadonlyMap<string, number>;
	/** Rises with every save the tool is told of. */
	saves: number;
}

export class HistoryBrush extends StrokeBrush<HistoryBrushTool, BrushState> {
	readonly #invoke: Invoke;
	/** The trade good picked in the trade-goods mode, by a click on the map or in its panel. */
	#good: string | null = null;
	#counts: ReadonlyMap<string, number> = new Map();
	/** What the counts were taken from. */
	#countedStates: ProvinceStates | null = null;
	#countedData: unknown = null;
	#saves = 0;
	#wars: WarContext = NO_WARS;
	#members: ReadonlySet<number> = NOTHING;
	#warsFor = '';
	#membersFor = '';
	#shown = '';

	constructor(host: MapToolHost, invoke: Invoke, size: number) {
		super(host, size);
		this.#invoke = invoke;
	}

	/** Follows the host (target, wars and members of the political mode); returns the end of it. */
	start(): () => void {
		this.#follow();
		return this.host.subscribe(() => this.#follow());
	}

	get target(): string | null {
		return this.host.mode === 'trade_goods' ? this.#good : this.host.selectedKey;
	}

	view(): HistoryBrushView {
		const { mode } = this.host;
		const target = this.target;
		return {
			mode,
			target,
			tools: offeredBrushes(mode, target, this.#wars.partners.size > 0),
			toolbar: mode === 'political' || target !== null,
			lead: brushLead(mode, target),
			armed: this.armed,
			size: this.size,
			cursor: this.cursor,
			scale: this.host.transform.scale,
			counts: this.#counts,
			saves: this.#saves
		};
	}

	/**
	 * Picks the trade good to paint (null for none) and shows its provinces: a good's group is selected; for
	 * "no trade good" nothing is, and the uncolonized land shows instead.
	 */
	pickGood(good: string | null): void {
		const host = this.host;
		if (host.mode !== 'trade_goods') return;
		host.setUnknownPicked(good === NO_GOOD);
		host.openGroup(good === null || good === NO_GOOD ? null : good);
		if (good === this.#good) return;
		this.#good = good;
		this.changed.notify();
	}

	// ---- the map tool

	click(pointer: MapPointer): boolean {
		if (this.host.mode !== 'trade_goods') return false;
		this.pickGood(this.#goodAt(pointer));
		return true;
	}

	cancel(): boolean {
		if (super.cancel()) return true;
		if (this.host.mode === 'trade_goods' && this.#good !== null) {
			this.pickGood(null);
			return true;
		}
		return false;
	}

	saved(): void {
		this.#saves++;
		this.changed.notify();
	}

	// ---- the brush's rule and test

	protected offered(): HistoryBrushTool[] {
		return offeredBrushes(this.host.mode, this.target, this.#wars.partners.size > 0);
	}

	protected ready(tool: HistoryBrushTool): boolean {
		return this.host.modeData !== null && (BRUSH_TOOLS[tool].target === null || this.target !== null);
	}

	protected label(tool: HistoryBrushTool): string {
		return strokeLabel(tool, this.target ?? '');
	}

	protected rule(tool: HistoryBrushTool, id: number, pending: BrushState | undefined) {
		const province = this.#province(id, pending);
		return province === null ? null : applyBrushRule(tool, this.target, province, this.#wars);
	}

	protected changes(tool: HistoryBrushTool, id: number, pending: BrushState | undefined): boolean {
		const province = this.#province(id, pending);
		return province !== null && brushChanges(tool, this.target, province, this.#wars);
	}

	protected show(states: Map<number, BrushState> | null): void {
		this.host.showStrokeStates(states);
	}

	/** The queue's states take a pushed step in only once the task that pushed it is over. */
	protected basis(): unknown {
		return this.host.states;
	}

	// ---- inside

	/** The province as the armed brush finds it: the stroke's state, else the pending one, else its start. */
	#province(id: number, pending: BrushState | undefined): BrushProvince | null {
		const host = this.host;
		const data = host.modeData;
		if (data === null) return null;
		const state = pending ?? host.states.get(id) ?? initialState({ mode: host.mode, data, rows: host.rows }, id);
		if (state.family === 'development') return null;
		const empire = state.family === 'political' ? empireStanding(state, id, this.#members, host.shadowedKeys(id)) : { inEmpire: false, hreStated: false };
		return { state, row: host.rows?.get(id), ...empire };
	}

	/** The base key of the trade good of the province under the pointer (its pending one first); null for none. */
	#goodAt(pointer: MapPointer): string | null {
		const host = this.host;
		const data = host.modeData;
		const id = host.provinceAt(pointer.x, pointer.y);
		if (data === null || id === NO_VALUE) return null;
		const state = host.states.get(id) ?? initialState({ mode: host.mode, data, rows: host.rows }, id);
		return state.family === 'key' && state.key !== null ? baseKey(state.key) : null;
	}

	/** Reads the host from its change listener: loads what the target and date need, never changes the host. */
	#follow(): void {
		const host = this.host;
		if (host.mode === 'trade_goods') this.#count();
		if (host.mode === 'political') {
			const date = host.viewDate ?? host.startDate;
			this.#loadWars(host.selectedKey, date);
			this.#loadMembers(date);
		}
		const view = this.view();
		const shown = JSON.stringify([view.mode, view.target, view.tools, view.cursor === null ? 0 : view.scale]);
		if (shown === this.#shown) return;
		this.#shown = shown;
		// A brush that is no longer offered (its target cleared, the war over) is disarmed, after this listener.
		if (view.armed !== null && !view.tools.includes(view.armed)) queueMicrotask(() => this.arm(null));
		this.changed.notify();
	}

	/**
	 * The counts, taken again whenever the canvas built its states again: once after each change of the queue,
	 * before the map repaints it. The view changes only when they differ.
	 */
	#count(): void {
		const { modeData, states } = this.host;
		if (modeData === null || (modeData === this.#countedData && states === this.#countedStates)) return;
		this.#countedStates = states;
		this.#countedData = modeData;
		const counts = measured('trade goods counts', () => goodCounts(modeData, states));
		if (sameCounts(counts, this.#counts)) return;
		this.#counts = counts;
		this.changed.notify();
	}

	#loadWars(tag: string | null, date: string | null): void {
		const host = this.host;
		const place = JSON.stringify([host.installPath, host.modPath, date, tag]);
		if (place === this.#warsFor) return;
		this.#warsFor = place;
		this.#wars = NO_WARS;
		if (tag === null || date === null) return;
		this.#invoke<unknown>('get_wars', { installPath: host.installPath, modPath: host.modPath, date, tag }).then(
			(answer) => {
				if (this.#warsFor !== place) return;
				this.#wars = warContext(Array.isArray(answer) ? (answer as War[]) : [], tag, date);
				this.#follow();
			},
			// The wars are optional: without them nobody is at war.
			() => {}
		);
	}

	#loadMembers(date: string | null): void {
		const host = this.host;
		const place = JSON.stringify([host.installPath, host.modPath, date]);
		if (place === this.#membersFor) return;
		this.#membersFor = place;
		this.#members = NOTHING;
		this.#invoke<unknown>('get_hre_members', { installPath: host.installPath, modPath: host.modPath, date }).then(
			(answer) => {
				if (this.#membersFor === place) this.#members = readHreMembers(answer);
			},
			// Without the member list no province is in the empire but by its pending edits.
			() => {}
		);
	}
}
