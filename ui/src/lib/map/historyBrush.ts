// The map tool of the history brushes (political, religion, culture and trade-goods modes): what one armed brush
// does from the pointer's moves, presses and releases, over the province states the canvas holds.
import type { Invoke } from '$lib/gamedata/detailsLoad.svelte';
import { ChangeSignal } from '$lib/kit/changeSignal';
import { brushDisc, strokeSteps } from './brushDisc';
import { applyBrushRule, brushChanges, type BrushProvince, type BrushState, type HistoryBrushTool } from './brushRules';
import { stepBrushSize } from './brushSize';
import { BrushStroke } from './brushStroke';
import { brushLead, offeredBrushes } from './brushToolbar';
import { BRUSH_TOOLS, strokeLabel } from './brushTools';
import type { MapPoint } from './centroids';
import { empireStanding, readHreMembers } from './empireStanding';
import type { MapPointer, MapTool, MapToolHost } from './mapTool';
import { baseKey, NO_VALUE } from './modeData';
import { initialState, type ProvinceStates } from './provinceStates';
import { warContext, type War, type WarContext } from './warContext';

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
}

export class HistoryBrush implements MapTool {
	/** Tells the component that its view changed. */
	readonly changed = new ChangeSignal();
	readonly #host: MapToolHost;
	readonly #invoke: Invoke;
	#armed: HistoryBrushTool | null = null;
	#size: number;
	/** The trade good picked by a click in the trade-goods mode (it has no side panel to choose one in). */
	#good: string | null = null;
	#wars: WarContext = NO_WARS;
	#members: ReadonlySet<number> = NOTHING;
	#warsFor = '';
	#membersFor = '';
	#stroke: BrushStroke<BrushState> | null = null;
	/**
	 * The last stroke's states while the host's are the ones it was pushed over: the queue's states take the step in
	 * only at the canvas's next rebuild, and the preview right after a release must not offer its provinces again.
	 */
	#pushed: { states: ReadonlyMap<number, BrushState>; over: ProvinceStates } | null = null;
	/** Where the stroke's last disc was handled, map pixels. */
	#last: MapPoint | null = null;
	/** The pointer over the canvas, for the cursor and the preview after a resize by key; null off the canvas. */
	#pointer: MapPointer | null = null;
	#shown = '';
	/** The preview last handed to the host: an unchanged one is not handed again, as each costs a highlight pass. */
	#selection: ReadonlySet<number> = NOTHING;

	constructor(host: MapToolHost, invoke: Invoke, size: number) {
		this.#host = host;
		this.#invoke = invoke;
		this.#size = size;
	}

	/** Follows the host (target, wars and members of the political mode); returns the end of it. */
	start(): () => void {
		this.#follow();
		return this.#host.subscribe(() => this.#follow());
	}

	get target(): string | null {
		return this.#host.mode === 'trade_goods' ? this.#good : this.#host.selectedKey;
	}

	view(): HistoryBrushView {
		const { mode } = this.#host;
		const target = this.target;
		return {
			mode,
			target,
			tools: offeredBrushes(mode, target, this.#wars.partners.size > 0),
			toolbar: mode === 'political' || target !== null,
			lead: brushLead(mode, target),
			armed: this.#armed,
			size: this.#size,
			cursor: this.#armed !== null && this.#pointer !== null ? { x: this.#pointer.x, y: this.#pointer.y } : null,
			scale: this.#host.transform.scale
		};
	}

	/** Arms a brush (null disarms), with the preview at the pointer. */
	arm(tool: string | null): void {
		const next = tool !== null && this.#offered().includes(tool as HistoryBrushTool) ? (tool as HistoryBrushTool) : null;
		if (next === this.#armed) return;
		this.#finishStroke();
		this.#armed = next;
		this.#preview();
		this.changed.notify();
	}

	setSize(size: number): void {
		if (size === this.#size) return;
		this.#size = size;
		this.changed.notify();
	}

	// ---- the map tool

	press(pointer: MapPointer): boolean {
		const tool = this.#armed;
		const target = this.target;
		if (tool === null || this.#host.raster === null || this.#host.modeData === null) return false;
		if (BRUSH_TOOLS[tool].target !== null && target === null) return false;
		this.#select(NOTHING);
		this.#stroke = new BrushStroke<BrushState>(strokeLabel(tool, target ?? ''), (id) => this.#rule(tool, target, id));
		this.#last = { x: pointer.mapX, y: pointer.mapY };
		this.#pointer = pointer;
		this.#handle([this.#last]);
		this.changed.notify();
		return true;
	}

	drag(pointer: MapPointer): void {
		this.#pointer = pointer;
		if (this.#stroke !== null && this.#last !== null) {
			const to = { x: pointer.mapX, y: pointer.mapY };
			this.#handle(strokeSteps(this.#last, to, this.#size));
			this.#last = to;
		}
		this.changed.notify();
	}

	release(pointer: MapPointer | null): void {
		this.#finishStroke();
		this.#pointer = pointer;
		this.#preview();
		this.changed.notify();
	}

	hover(pointer: MapPointer): boolean {
		this.#pointer = pointer;
		if (this.#armed !== null) {
			this.#preview();
			this.changed.notify();
		}
		return false;
	}

	click(pointer: MapPointer): boolean {
		if (this.#host.mode !== 'trade_goods') return false;
		const good = this.#goodAt(pointer);
		if (good !== this.#good) {
			this.#good = good;
			this.changed.notify();
		}
		return true;
	}

	leave(): void {
		this.#pointer = null;
		if (this.#armed !== null) {
			this.#select(NOTHING);
			this.changed.notify();
		}
	}

	cancel(): boolean {
		if (this.#armed !== null) {
			this.arm(null);
			return true;
		}
		if (this.#host.mode === 'trade_goods' && this.#good !== null) {
			this.#good = null;
			this.changed.notify();
			return true;
		}
		return false;
	}

	brushArmed(): boolean {
		return this.#armed !== null;
	}

	brushStep(step: -1 | 1): void {
		this.#size = stepBrushSize(this.#size, step);
		this.#preview();
		this.changed.notify();
	}

	// ---- inside

	#offered(): HistoryBrushTool[] {
		return offeredBrushes(this.#host.mode, this.target, this.#wars.partners.size > 0);
	}

	/** The province as the armed brush finds it: this stroke's state, else the pending one, else its start. */
	#province(id: number): BrushProvince | null {
		const host = this.#host;
		const data = host.modeData;
		if (data === null) return null;
		if (this.#pushed !== null && this.#pushed.over !== host.states) this.#pushed = null;
		const state =
			this.#stroke?.states.get(id) ?? this.#pushed?.states.get(id) ?? host.states.get(id) ?? initialState({ mode: host.mode, data, rows: host.rows }, id);
		if (state.family === 'development') return null;
		const empire = state.family === 'political' ? empireStanding(state, id, this.#members, host.shadowedKeys(id)) : { inEmpire: false, hreStated: false };
		return { state, row: host.rows?.get(id), ...empire };
	}

	#rule(tool: HistoryBrushTool, target: string | null, id: number) {
		const province = this.#province(id);
		return province === null ? null : applyBrushRule(tool, target, province, this.#wars);
	}

	/** Handles the disc at each point; repaints when a province changed. */
	#handle(points: readonly MapPoint[]): void {
		const stroke = this.#stroke;
		const raster = this.#host.raster;
		if (stroke === null || raster === null) return;
		let changed = false;
		for (const point of points) changed = stroke.handleDisc(brushDisc(raster, point.x, point.y, this.#size)) || changed;
		if (changed) this.#host.showStrokeStates(stroke.states);
	}

	/** Ends a running stroke: its one step pushed, its states no longer shown over the queue's. */
	#finishStroke(): void {
		const stroke = this.#stroke;
		if (stroke === null) return;
		this.#stroke = null;
		this.#last = null;
		const composite = stroke.end();
		if (composite === null) return;
		this.#pushed = { states: stroke.states, over: this.#host.states };
		this.#host.pushStroke(composite);
		this.#host.showStrokeStates(null);
	}

	/** The provinces under the resting brush that the armed brush would change, in the tool selection colour. */
	#preview(): void {
		const tool = this.#armed;
		const raster = this.#host.raster;
		const pointer = this.#pointer;
		const target = this.target;
		if (tool === null || raster === null || pointer === null || this.#stroke !== null || (BRUSH_TOOLS[tool].target !== null && target === null)) {
			this.#select(NOTHING);
			return;
		}
		const changing = new Set<number>();
		for (const id of brushDisc(raster, pointer.mapX, pointer.mapY, this.#size)) {
			const province = this.#province(id);
			if (province !== null && brushChanges(tool, target, province, this.#wars)) changing.add(id);
		}
		this.#select(changing);
	}

	#select(ids: ReadonlySet<number>): void {
		const same = ids.size === this.#selection.size && [...ids].every((id) => this.#selection.has(id));
		if (same) return;
		this.#selection = ids;
		this.#host.setToolSelection(ids);
	}

	/** The base key of the trade good of the province under the pointer (its pending one first); null for none. */
	#goodAt(pointer: MapPointer): string | null {
		const host = this.#host;
		const data = host.modeData;
		const id = host.provinceAt(pointer.x, pointer.y);
		if (data === null || id === NO_VALUE) return null;
		const state = host.states.get(id) ?? initialState({ mode: host.mode, data, rows: host.rows }, id);
		return state.family === 'key' && state.key !== null ? baseKey(state.key) : null;
	}

	/** Reads the host from its change listener: loads what the target and date need, never changes the host. */
	#follow(): void {
		const host = this.#host;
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
		if (this.#armed !== null && !view.tools.includes(this.#armed)) queueMicrotask(() => this.arm(null));
		this.changed.notify();
	}

	#loadWars(tag: string | null, date: string | null): void {
		const host = this.#host;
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
		const host = this.#host;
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
