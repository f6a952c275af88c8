// The brush of a mode whose panel, or a click on a land province, picks what its one tool paints: the pick, the
// hovered province's value, the highlight of both, the model rebuilt from the mode's loaded data and the queue,
// and that data read again after a save. A mode's brush extends it with its model, its rule and its colours.
import type { TypedEdit } from '$lib/edits/typedEdit';
import type { Invoke } from '$lib/host';
import { LatestRequest } from '$lib/kit/latestAnswer.svelte';
import { fillProvinceHighlight } from '../surface/highlight';
import type { MapPointer, MapToolHost } from '../surface/mapTool';
import { NO_VALUE } from '../modes/modeData';
import { isLand } from '../modes/politicalRows';
import { StrokeBrush } from './strokeBrush';

/** Which provinces a highlight shows; null for none. */
type ProvinceMatch = ((id: number) => boolean) | null;

/**
 * A brush painting with its one tool `T` over province states `S` the picked target `K`; `H` is what the
 * hovered land province shows of itself.
 */
export abstract class PanelBrush<T extends string, S, K, H> extends StrokeBrush<T, S> {
	readonly #invoke: Invoke;
	readonly #tool: T;
	#target: K | null = null;
	#hovered: H | null = null;
	#strokeStates: Map<number, S> | null = null;
	/** The lists created in the running stroke. */
	#created = new Set<string>();
	/** The latest read after a save: an older one's answer is dropped. */
	readonly #rereads = new LatestRequest();

	constructor(host: MapToolHost, invoke: Invoke, size: number, tool: T) {
		super(host, size);
		this.#invoke = invoke;
		this.#tool = tool;
	}

	// ---- what the brush gives

	/** Takes what the mode loaded, as the brush starts; the model is rebuilt right after. */
	protected abstract load(): void;
	/** Rebuilds the model (and what the view counts) from the loaded data and the queue. */
	protected abstract rebuildModel(): void;
	/** What the brush paints against; null until the mode's data loaded (and when it failed): no brush then. */
	protected abstract model(): object | null;
	/** The edits and new state of painting the target on a land province; null when it does not change. */
	protected abstract paint(target: K, id: number, pending: S | undefined, created: Set<string>): { edits: TypedEdit[]; state: S } | null;
	/** Hands the canvas the colours of the model and the running stroke. */
	protected abstract recolor(): void;
	/** What a click on the land province picks; null: the pick stays. */
	protected abstract pickAt(id: number): K | null;
	/** What the hovered land province shows; null for nothing. */
	protected abstract hoverAt(id: number): H | null;
	/** The provinces the highlight shows as the picked target's. */
	protected abstract targetMatch(target: K): ProvinceMatch;
	/** The provinces the highlight shows as the hovered one's. */
	protected abstract hoverMatch(hovered: H): ProvinceMatch;

	protected sameTarget(a: K, b: K): boolean {
		return a === b;
	}

	protected sameHover(a: H, b: H): boolean {
		return a === b;
	}

	// ---- its state

	get target(): K | null {
		return this.#target;
	}

	get hovered(): H | null {
		return this.#hovered;
	}

	/** The running stroke's states; null between strokes. */
	protected get strokeStates(): ReadonlyMap<number, S> | null {
		return this.#strokeStates;
	}

	/** Takes what the mode loaded and follows the queue; returns the end of it. */
	start(): () => void {
		this.load();
		this.rebuild();
		const stopQueue = this.host.queue.subscribe(() => this.rebuild());
		this.#refreshHighlight();
		return () => {
			stopQueue();
			this.host.setToolHighlight(null);
			this.host.setToolOverrides(null);
		};
	}

	/** Picks a target; the picked one again (or null) clears the pick and disarms the brush. */
	protected pick(target: K | null): void {
		const same = target !== null && this.#target !== null && this.sameTarget(this.#target, target);
		this.#target = target === null || same ? null : target;
		if (this.#target === null) this.arm(null);
		this.#refreshHighlight();
		this.changed.notify();
	}

	/** The model, its colours and highlight, after the loaded data or the queue changed. */
	protected rebuild(): void {
		this.rebuildModel();
		if (this.model() === null && this.armed !== null) this.arm(null);
		this.recolor();
		this.#refreshHighlight();
		this.changed.notify();
	}

	/** Reads the mode's data again after a save; `take` gets the answer unless a later save read it again first. */
	protected reread<A>(command: string, read: (answer: unknown) => A | null, take: (fresh: A) => void): void {
		const ticket = this.#rereads.begin();
		const { installPath, modPath } = this.host;
		this.#invoke<unknown>(command, { installPath, modPath }).then(
			(answer) => {
				const fresh = read(answer);
				if (fresh !== null && this.#rereads.isCurrent(ticket)) take(fresh);
			},
			() => {}
		);
	}

	// ---- the map tool

	hover(pointer: MapPointer): boolean {
		super.hover(pointer);
		const id = this.armed === null ? this.#landAt(pointer) : NO_VALUE;
		const hovered = id === NO_VALUE || this.model() === null ? null : this.hoverAt(id);
		const before = this.#hovered;
		const same = hovered === null || before === null ? hovered === before : this.sameHover(hovered, before);
		if (!same) this.#setHovered(hovered);
		return true;
	}

	click(pointer: MapPointer): boolean {
		const id = this.#landAt(pointer);
		if (id !== NO_VALUE && this.model() !== null) {
			const picked = this.pickAt(id);
			if (picked !== null) this.pick(picked);
		}
		return true;
	}

	leave(): void {
		super.leave();
		if (this.#hovered !== null) this.#setHovered(null);
	}

	cancel(): boolean {
		if (super.cancel()) return true;
		if (this.#target === null) return false;
		this.pick(null);
		return true;
	}

	// ---- the brush's rule and test

	protected offered(): T[] {
		return this.ready() ? [this.#tool] : [];
	}

	protected ready(): boolean {
		return this.#target !== null && this.model() !== null;
	}

	protected begin(): void {
		this.#created = new Set();
	}

	protected rule(_: T, id: number, pending: S | undefined) {
		return this.#paint(id, pending, this.#created);
	}

	protected changes(_: T, id: number, pending: S | undefined): boolean {
		return this.#paint(id, pending, new Set()) !== null;
	}

	protected show(states: Map<number, S> | null): void {
		this.#strokeStates = states;
		this.recolor();
	}

	/** The model is rebuilt from the queue as soon as a step is pushed. */
	protected basis(): unknown {
		return this.model();
	}

	// ---- inside

	#paint(id: number, pending: S | undefined, created: Set<string>) {
		const target = this.#target;
		if (target === null || this.model() === null || !isLand(this.host.rows?.get(id))) return null;
		return this.paint(target, id, pending, created);
	}

	#setHovered(hovered: H | null): void {
		this.#hovered = hovered;
		this.#refreshHighlight();
		this.changed.notify();
	}

	#refreshHighlight(): void {
		this.host.setToolHighlight((table, toolSelection) => {
			const target = this.#target;
			const hovered = this.#hovered;
			const loaded = this.model() !== null;
			const onLand = (match: ProvinceMatch): ProvinceMatch => match && ((id) => isLand(this.host.rows?.get(id)) && match(id));
			return fillProvinceHighlight(table, {
				length: this.host.modeData?.values.length ?? 0,
				toolSelection,
				selected: target === null || !loaded ? null : onLand(this.targetMatch(target)),
				hovered: hovered === null || !loaded ? null : onLand(this.hoverMatch(hovered))
			});
		});
	}

	/** The land province under the pointer; NO_VALUE over water, wasteland or off the map. */
	#landAt(pointer: MapPointer): number {
		const id = this.host.provinceAt(pointer.x, pointer.y);
		return id !== NO_VALUE && isLand(this.host.rows?.get(id)) ? id : NO_VALUE;
	}
}
