// The map tool of the climate and winter modes: the climate model following the loaded lists and the queue,
// the recolouring and highlight it gives the canvas, hover and click picking an entry, and the climate brush.
import type { Invoke } from '$lib/host';
import { climateOverrides } from './climateColors';
import { buildClimateModel, climateCounts, readClimateLists, type ClimateLists, type ClimateModel, type ClimateSlot } from './climateModel';
import { climatePaint, climateStrokeLabel, type ClimateEntry, type ClimateState } from './climatePaint';
import { fillProvinceHighlight } from '../surface/highlight';
import type { MapPointer, MapToolHost } from '../surface/mapTool';
import { NO_VALUE } from '../modes/modeData';
import { isLand } from '../modes/politicalRows';
import { StrokeBrush } from '../brushes/strokeBrush';

export type ClimateMode = 'climate' | 'winter';
type ClimateTool = 'climate_paint';

/** The winter tint outlives a change of map mode (and the tool, which each mode entry makes anew). */
let winterTint = false;

/** What the panel, the tool bar and the cursor show. */
export interface ClimateView {
	mode: ClimateMode;
	/** False until the lists loaded (and when they failed): no panel then. */
	loaded: boolean;
	counts: ReadonlyMap<string, number>;
	entry: ClimateEntry | null;
	tint: boolean;
	armed: ClimateTool | null;
	size: number;
	cursor: { x: number; y: number } | null;
	scale: number;
}

export class ClimateBrush extends StrokeBrush<ClimateTool, ClimateState> {
	readonly #invoke: Invoke;
	#lists: ClimateLists | null = null;
	#loaded: ClimateModel | null = null;
	#model: ClimateModel | null = null;
	#counts: ReadonlyMap<string, number> = new Map();
	#entry: ClimateEntry | null = null;
	/** The hovered province's key in the mode's slot; undefined while nothing (or a province without one) is hovered. */
	#hovered: string | undefined;
	#strokeStates: Map<number, ClimateState> | null = null;
	/** The lists created in the running stroke. */
	#created = new Set<string>();

	constructor(host: MapToolHost, invoke: Invoke, size: number) {
		super(host, size);
		this.#invoke = invoke;
	}

	get mode(): ClimateMode {
		return this.host.mode === 'winter' ? 'winter' : 'climate';
	}

	/** Takes the lists the mode loaded and follows the queue; returns the end of it. */
	start(): () => void {
		this.#setLists(readClimateLists(this.host.sideData('climate')));
		const stopQueue = this.host.queue.subscribe(() => this.#rebuild());
		this.host.setToolHighlight((table, selection) => this.#fillHighlight(table, selection));
		return () => {
			stopQueue();
			this.host.setToolHighlight(null);
			this.host.setToolOverrides(null);
		};
	}

	view(): ClimateView {
		return {
			mode: this.mode,
			loaded: this.#model !== null,
			counts: this.#counts,
			entry: this.#entry,
			tint: winterTint,
			armed: this.armed,
			size: this.size,
			cursor: this.cursor,
			scale: this.host.transform.scale
		};
	}

	/** Selects a panel entry; the selected one again (or null) clears the selection and disarms the brush. */
	select(slot: ClimateSlot | null, key: string | null = null): void {
		const same = this.#entry !== null && this.#entry.slot === slot && this.#entry.key === key;
		this.#entry = slot === null || same ? null : { slot, key };
		if (this.#entry === null) this.arm(null);
		this.#refreshHighlight();
		this.changed.notify();
	}

	setTint(on: boolean): void {
		if (on === winterTint) return;
		winterTint = on;
		this.#recolor();
		this.changed.notify();
	}



	// ---- the map tool




	hover(pointer: MapPointer): boolean {
		super.hover(pointer);
		const id = this.armed === null ? this.#landAt(pointer) : NO_VALUE;
		const key = id === NO_VALUE ? undefined : this.#current(this.#slot, id);
		if (key !== this.#hovered) {
			this.#hovered = key;
			this.#refreshHighlight();
		}
		return true;
	}

	click(pointer: MapPointer): boolean {
		const id = this.#landAt(pointer);
		if (id !== NO_VALUE && this.#model !== null) {
			const key = this.#current(this.#slot, id) ?? null;
			if (this.#entry?.slot !== this.#slot || this.#entry.key !== key) this.select(this.#slot, key);
		}
		return true;
	}

	leave(): void {
		super.leave();
		if (this.#hovered !== undefined) {
			this.#hovered = undefined;
			this.#refreshHighlight();
		}
	}

	cancel(): boolean {
		if (super.cancel()) return true;
		if (this.#entry === null) return false;
		this.select(null);
		return true;
	}



	// ---- the brush's rule and test

	protected offered(): ClimateTool[] {
		return this.#entry !== null && this.#model !== null ? ['climate_paint'] : [];
	}

	protected ready(): boolean {
		return this.#entry !== null && this.#model !== null;
	}

	protected begin(): void {
		this.#created = new Set();
	}

	protected label(): string {
		return climateStrokeLabel(this.#entry!);
	}

	protected rule(_: ClimateTool, id: number, pending: ClimateState | undefined) {
		return this.#paint(id, pending, this.#created);
	}

	protected changes(_: ClimateTool, id: number, pending: ClimateState | undefined): boolean {
		return this.#paint(id, pending, new Set()) !== null;
	}

	protected show(states: Map<number, ClimateState> | null): void {
		this.#strokeStates = states;
		this.#recolor();
	}

	/** The model is rebuilt from the queue as soon as a step is pushed. */
	protected basis(): unknown {
		return this.#model;
	}

	// ---- inside

	get #slot(): ClimateSlot {
		return this.mode === 'climate' ? 'zone' : 'winter';
	}

	#setLists(lists: ClimateLists | null): void {
		this.#lists = lists;
		this.#loaded = lists === null ? null : buildClimateModel(lists, []);
		this.#rebuild();
	}

	/** The model from the lists and the queue, its counts, colours and highlight. */
	#rebuild(): void {
		this.#model = this.#lists === null ? null : buildClimateModel(this.#lists, this.host.queue.serialize());
		this.#counts = this.#model === null ? new Map() : climateCounts(this.#model);
		if (this.#model === null && this.armed !== null) this.arm(null);
		this.#recolor();
		this.#refreshHighlight();
		this.changed.notify();
	}

	/** The saved model stands for the lists until they are read again (the old ones kept on a failure). */
	saved(): void {
		const model = this.#model;
		if (model === null) return;
		const entries = (map: Map<number, string>) => [...map].map(([id, key]) => ({ id, key }));
		this.#setLists({ file: model.file, zones: entries(model.zone), winters: entries(model.winter), existingLists: [...model.existingLists] });
		const { installPath, modPath } = this.host;
		const reading = this.#lists;
		this.#invoke<unknown>('get_climate', { installPath, modPath }).then(
			(answer) => {
				const lists = readClimateLists(answer);
				if (lists !== null && this.#lists === reading) this.#setLists(lists);
			},
			() => {}
		);
	}

	/** The province's key in a slot: the stroke's change in the painted slot first, else the model's. */
	#current(slot: ClimateSlot, id: number): string | undefined {
		const painted = this.#entry?.slot === slot ? this.#strokeStates?.get(id) : undefined;
		if (painted !== undefined) return painted.key ?? undefined;
		return this.#model?.[slot].get(id);
	}

	#paint(id: number, pending: ClimateState | undefined, created: Set<string>) {
		const model = this.#model;
		const entry = this.#entry;
		if (model === null || entry === null || !isLand(this.host.rows?.get(id))) return null;
		const current = pending !== undefined ? (pending.key ?? undefined) : model[entry.slot].get(id);
		return climatePaint(model, entry, id, current, created);
	}

	#recolor(): void {
		const loaded = this.#loaded;
		const data = this.host.modeData;
		if (loaded === null || data === null) {
			this.host.setToolOverrides(null);
			return;
		}
		this.host.setToolOverrides(
			climateOverrides({
				mode: this.mode,
				tint: winterTint,
				length: data.values.length,
				rows: this.host.rows,
				loaded,
				current: (slot, id) => this.#current(slot, id)
			})
		);
	}

	#refreshHighlight(): void {
		this.host.setToolHighlight((table, selection) => this.#fillHighlight(table, selection));
	}

	#fillHighlight(table: Uint32Array, toolSelection: ReadonlySet<number>): boolean {
		const rows = this.host.rows;
		const entry = this.#entry;
		const hovered = this.#hovered;
		const slot = this.#slot;
		const land = (id: number) => isLand(rows?.get(id));
		return fillProvinceHighlight(table, {
			length: this.host.modeData?.values.length ?? 0,
			toolSelection,
			selected: entry === null || this.#model === null ? null : (id) => land(id) && this.#current(entry.slot, id) === (entry.key ?? undefined),
			hovered: hovered === undefined ? null : (id) => land(id) && this.#current(slot, id) === hovered
		});
	}

	/** The land province under the pointer; NO_VALUE over water, wasteland or off the map. */
	#landAt(pointer: MapPointer): number {
		const id = this.host.provinceAt(pointer.x, pointer.y);
		return id !== NO_VALUE && isLand(this.host.rows?.get(id)) ? id : NO_VALUE;
	}
}
