// The shown mode's repaint from the pending edits: the provinces' states at the view date, the colours and
// groups they take, and what a tool or a running stroke shows over them. Changes in a burst repaint once; the
// states are built again only when what they are built from changed, not for each frame of a stroke.
import type { EditQueue } from '$lib/edits/EditQueue';
import type { Rgb } from '$lib/edits/typedEdit';
import { measured } from '../surface/mapTimeline';
import type { ColorOverrides } from '../modes/colorOverrides.svelte';
import { NO_VALUE, type ModeData } from '../modes/modeData';
import type { PoliticalRows } from '../modes/politicalRows';
import {
	buildProvinceStates,
	commitSavedRepaint,
	planRepaint,
	writeGroupColors,
	type ProvinceState,
	type ProvinceStates,
	type RepaintContext,
	type RepaintPlan
} from '../modes/provinceStates';
import { copyOverrides, sameOverrides, type OverrideColor } from '../modes/recolor';

/** The recoloured image the repaint is painted into. */
export interface RepaintLayer {
	setOverrides(overrides: Map<number, OverrideColor>): void;
	/** The painted colours become the image's own. */
	commit(): void;
	release(): void;
}

/** What the repaint reads from the canvas, at each repaint. */
export interface RepaintSources {
	queue: Pick<EditQueue, 'serializeVisibleAt'>;
	/** The panels' colours that show with the queued steps. */
	colors: () => ColorOverrides;
	rows: () => PoliticalRows | null;
	/** Whether a composite dated so shows at the view date. */
	visible: () => (date: string | undefined) => boolean;
	/** After the states were built again for a change of the queue, before the repaint: the tools read them. */
	statesChanged: () => void;
	/** After every repaint: the hover, highlight and frame follow it. */
	repainted: () => void;
}

function emptyPlan(): RepaintPlan {
	return { overrides: new Map(), pendingValues: new Map() };
}

/** `Layer`: the canvas's own layer type, which it also draws and highlights. */
export class PendingRepaint<Layer extends RepaintLayer = RepaintLayer> {
	/** The mode whose data is shown ("" while none is). */
	mode = '';
	/** The shown mode's panel colours are its groups' own (the core's fact of the mode). */
	userColors = false;
	data: ModeData | null = null;
	/** Group key → group index of the shown mode. */
	groupIndex = new Map<string, number>();
	layer: Layer | null = null;
	/** The pending states of the provinces the visible edits touch. */
	states: ProvinceStates = new Map();
	plan: RepaintPlan = emptyPlan();
	/** The states a running stroke gave provinces, shown over the queue's until the stroke is pushed. */
	#strokeStates: ReadonlyMap<number, ProvinceState> | null = null;
	/** The states a tool derives for its mode outside the history edits, under the stroke's. */
	#modeStates: ReadonlyMap<number, ProvinceState> | null = null;
	/** The colours the tool gives keys beside those states. */
	#modeColors: ReadonlyMap<string, Rgb> | undefined = undefined;
	/** A tool's own repaint, which replaces the pending edits' one while set. */
	#toolOverrides: Map<number, OverrideColor> | null = null;
	#queued = false;
	/** Whether the states are to be built again before the next paint: something beside the queue changed. */
	#statesStale = true;
	/** Whether the queue changed since the states were built for it. */
	#queueChanged = false;
	/**
	 * The colours the layer was last painted with: a repaint of the same ones, as after a stroke's release (the
	 * stroke showed them already), is skipped, each being a pass over the whole image. Null after the image changed.
	 */
	#painted: Map<number, OverrideColor> | null = null;
	readonly #sources: RepaintSources;

	constructor(sources: RepaintSources) {
		this.#sources = sources;
	}

	/** A mode's data is shown: it is repainted at once. `userColors`: its panel colours are its groups' own. */
	show(mode: string, data: ModeData, groupIndex: Map<string, number>, layer: Layer | null, userColors = false): void {
		this.mode = mode;
		this.userColors = userColors;
		this.data = data;
		this.groupIndex = groupIndex;
		this.layer = layer;
		this.#painted = null;
		this.repaint();
	}

	/** The shown mode is gone: a repaint still due finds nothing to paint. */
	drop(): void {
		this.layer?.release();
		this.layer = null;
		this.#painted = null;
		this.data = null;
		this.mode = '';
		this.userColors = false;
		this.groupIndex = new Map();
		this.states = new Map();
		this.#statesStale = true;
		this.plan = emptyPlan();
		this.#strokeStates = null;
		this.#toolOverrides = null;
		this.#modeStates = null;
		this.#modeColors = undefined;
	}

	/** The states no longer hold (the view date or the rows changed); the next repaint builds them again. */
	forgetStates(): void {
		this.states = new Map();
		this.#statesStale = true;
	}

	context(data: ModeData): RepaintContext {
		return { mode: this.mode, data, groupIndex: this.groupIndex, rows: this.#sources.rows(), colors: this.#sources.colors(), keyColors: this.#modeColors };
	}

	/** Builds the states again and repaints, once after the current task however many changes came in it. */
	schedule(): void {
		this.#statesStale = true;
		this.#afterTask();
	}

	/** Repaints once after the current task with the states as they are: only what is painted over them changed. */
	schedulePaint(): void {
		this.#afterTask();
	}

	/**
	 * The queue changed: after the task the states are built again, once for every change in it, and the tools
	 * are told; the paint follows a microtask later, so what the tools show of the states (the trade goods'
	 * counts) reaches the page before the paint's long pass over the image.
	 */
	queueChanged(): void {
		this.#queueChanged = true;
		this.#afterTask();
	}

	/** Builds the states again and repaints, now. */
	repaint(): void {
		this.#statesStale = true;
		this.#paint();
	}

	#afterTask(): void {
		if (this.#queued) return;
		this.#queued = true;
		queueMicrotask(() => this.#settle());
	}

	#settle(): void {
		const data = this.data;
		if (this.#queueChanged && data) {
			this.#queueChanged = false;
			this.#buildStates(this.context(data));
			this.#sources.statesChanged();
			// Whatever the tools changed on the page is taken in by the microtasks queued meanwhile, before this one.
			queueMicrotask(() => this.#settle());
			return;
		}
		this.#queued = false;
		this.#paint();
	}

	#buildStates(ctx: RepaintContext): void {
		this.states = buildProvinceStates(ctx, this.#sources.queue.serializeVisibleAt(this.#sources.visible()));
		this.#statesStale = false;
	}

	#paint(): void {
		const data = this.data;
		if (!data) return;
		const ctx = this.context(data);
		// The culture panel's colours are the groups' own: a save keeps them.
		if (this.userColors) writeGroupColors(data.groups, this.groupIndex, ctx.colors.culture);
		if (this.#statesStale) this.#buildStates(ctx);
		const stroke = this.#strokeStates;
		const derived = this.#modeStates;
		const shown = derived || stroke ? new Map([...this.states, ...(derived ?? []), ...(stroke ?? [])]) : this.states;
		this.plan = planRepaint(ctx, shown);
		const layer = this.layer;
		const overrides = this.#toolOverrides ?? this.plan.overrides;
		if (layer && (this.#painted === null || !sameOverrides(overrides, this.#painted))) {
			measured('map repaint', () => layer.setOverrides(overrides));
			this.#painted = copyOverrides(overrides);
		}
		this.#sources.repainted();
	}

	showStrokeStates(states: ReadonlyMap<number, ProvinceState> | null): void {
		this.#strokeStates = states;
		this.schedulePaint();
	}

	showModeStates(states: ReadonlyMap<number, ProvinceState> | null, colors?: ReadonlyMap<string, Rgb>): void {
		this.#modeStates = states;
		this.#modeColors = states === null ? undefined : colors;
		this.schedulePaint();
	}

	setToolOverrides(overrides: Map<number, OverrideColor> | null): void {
		this.#toolOverrides = overrides;
		this.schedulePaint();
	}

	/** The group a province shows: its pending one, else the mode data's. */
	currentValue(id: number): number {
		const pending = this.plan.pendingValues.get(id);
		if (pending !== undefined) return pending;
		const data = this.data;
		return data && id < data.values.length ? data.values[id] : NO_VALUE;
	}

	/** Owner and controller of a province after the pending edits; null outside every province. */
	holderOf(id: number): { owner: string | null; controller: string | null } | null {
		if (id === NO_VALUE) return null;
		const state = this.states.get(id);
		if (state?.family === 'political') return state;
		return this.#sources.rows()?.get(id) ?? null;
	}

	/** After a save: the mode data and the image take in the repaint, which the files now hold. */
	saved(): void {
		if (!this.data) return;
		commitSavedRepaint(this.context(this.data), this.plan);
		this.layer?.commit();
		this.#painted = null;
	}

	/** Paints these colours into the image as its own, then repaints the pending edits over them. */
	commitColors(colors: Map<number, OverrideColor>): void {
		if (!this.layer) return;
		this.layer.setOverrides(colors);
		this.layer.commit();
		this.#painted = null;
		this.repaint();
	}
}
