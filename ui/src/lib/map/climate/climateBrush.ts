// The map tool of the climate and winter modes: the climate model following the loaded lists and the queue,
// the recolouring and highlight it gives the canvas, hover and click picking an entry, and the climate brush.
import type { Invoke } from '$lib/host';
import { climateOverrides } from './climateColors';
import { buildClimateModel, climateCounts, readClimateLists, type ClimateLists, type ClimateModel, type ClimateSlot } from './climateModel';
import type { ClimateEntry } from './climateEntries';
import { climatePaint, climateStrokeLabel, type ClimateState } from './climatePaint';
import type { MapToolHost } from '../surface/mapTool';
import { PanelBrush } from '../brushes/panelBrush';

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

export class ClimateBrush extends PanelBrush<ClimateTool, ClimateState, ClimateEntry, string> {
	#lists: ClimateLists | null = null;
	#loaded: ClimateModel | null = null;
	#model: ClimateModel | null = null;
	#counts: ReadonlyMap<string, number> = new Map();

	constructor(host: MapToolHost, invoke: Invoke, size: number) {
		super(host, invoke, size, 'climate_paint');
	}

	get mode(): ClimateMode {
		return this.host.mode === 'winter' ? 'winter' : 'climate';
	}

	view(): ClimateView {
		return {
			mode: this.mode,
			loaded: this.#model !== null,
			counts: this.#counts,
			entry: this.target,
			tint: winterTint,
			armed: this.armed,
			size: this.size,
			cursor: this.cursor,
			scale: this.host.transform.scale
		};
	}

	/** Selects a panel entry; the selected one again (or null) clears the selection and disarms the brush. */
	select(slot: ClimateSlot | null, key: string | null = null): void {
		this.pick(slot === null ? null : { slot, key });
	}

	setTint(on: boolean): void {
		if (on === winterTint) return;
		winterTint = on;
		this.recolor();
		this.changed.notify();
	}

	/** The saved model stands for the lists until they are read again (the old ones kept on a failure). */
	saved(): void {
		const model = this.#model;
		if (model === null) return;
		const entries = (map: Map<number, string>) => [...map].map(([id, key]) => ({ id, key }));
		this.#takeLists({ file: model.file, zones: entries(model.zone), winters: entries(model.winter), existingLists: [...model.existingLists] });
		this.rebuild();
		this.reread('get_climate', readClimateLists, (lists) => {
			this.#takeLists(lists);
			this.rebuild();
		});
	}

	// ---- what the brush gives

	protected load(): void {
		this.#takeLists(readClimateLists(this.host.sideData('climate')));
	}

	protected rebuildModel(): void {
		this.#model = this.#lists === null ? null : buildClimateModel(this.#lists, this.host.queue.serialize());
		this.#counts = this.#model === null ? new Map() : climateCounts(this.#model);
	}

	protected model(): ClimateModel | null {
		return this.#model;
	}

	protected label(): string {
		return climateStrokeLabel(this.target!);
	}

	protected paint(entry: ClimateEntry, id: number, pending: ClimateState | undefined, created: Set<string>) {
		const model = this.#model!;
		const current = pending !== undefined ? (pending.key ?? undefined) : model[entry.slot].get(id);
		return climatePaint(model, entry, id, current, created);
	}

	protected recolor(): void {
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

	/**
	 * The province's entry in the mode's slot. A click here only picks, so clicking about the selected entry's
	 * provinces does not drop it; the terrain brush's click works as its panel's rows do, again clearing.
	 */
	protected pickAt(id: number): ClimateEntry | null {
		const entry = { slot: this.#slot, key: this.#current(this.#slot, id) ?? null };
		const target = this.target;
		return target !== null && this.sameTarget(target, entry) ? null : entry;
	}

	protected sameTarget(a: ClimateEntry, b: ClimateEntry): boolean {
		return a.slot === b.slot && a.key === b.key;
	}

	/** The hovered province's key in the mode's slot; null for a province without one. */
	protected hoverAt(id: number): string | null {
		return this.#current(this.#slot, id) ?? null;
	}

	protected targetMatch(entry: ClimateEntry) {
		return (id: number) => this.#current(entry.slot, id) === (entry.key ?? undefined);
	}

	protected hoverMatch(key: string) {
		const slot = this.#slot;
		return (id: number) => this.#current(slot, id) === key;
	}

	// ---- inside

	get #slot(): ClimateSlot {
		return this.mode === 'climate' ? 'zone' : 'winter';
	}

	#takeLists(lists: ClimateLists | null): void {
		this.#lists = lists;
		this.#loaded = lists === null ? null : buildClimateModel(lists, []);
	}

	/** The province's key in a slot: the stroke's change in the painted slot first, else the model's. */
	#current(slot: ClimateSlot, id: number): string | undefined {
		const painted = this.target?.slot === slot ? this.strokeStates?.get(id) : undefined;
		if (painted !== undefined) return painted.key ?? undefined;
		return this.#model?.[slot].get(id);
	}
}
