// The stroke machinery every map brush shares: arming, the size and its keys, press/drag/release painting discs
// along the pointer's path into one BrushStroke, the preview under the resting brush and the cursor. What a
// brush does to a province (its rule and its test) comes from the brush that extends it.
import type { EditComposite } from '$lib/edits/EditQueue';
import { ChangeSignal } from '$lib/kit/changeSignal';
import { brushDisc, strokeSteps } from './brushDisc';
import { stepBrushSize } from './brushSize';
import { BrushStroke } from './brushStroke';
import type { MapPoint } from '../surface/centroids';
import type { TypedEdit } from '$lib/edits/typedEdit';
import type { MapPointer, MapTool, MapToolHost } from '../surface/mapTool';

const NOTHING: ReadonlySet<number> = new Set();

/** The pointer's place for the round cursor, shown while a tool is armed and the pointer is on the canvas. */
export interface BrushCursorAt {
	x: number;
	y: number;
}

/**
 * A map tool painting with tools `T` over province states `S`. A brush extends it with its rule and its test; the
 * map tool's members here handle the pointer and the keys, and a brush overriding one calls this one first.
 */
export abstract class StrokeBrush<T extends string, S> implements MapTool {
	/** Tells the brush's component that its view changed: the armed tool, the size, the cursor or the brush's own. */
	readonly changed = new ChangeSignal();
	protected readonly host: MapToolHost;
	#armed: T | null = null;
	#size: number;
	#stroke: BrushStroke<S> | null = null;
	#pushed: { states: ReadonlyMap<number, S>; over: unknown } | null = null;
	/** Where the stroke's last disc was handled, map pixels. */
	#last: MapPoint | null = null;
	/** The pointer over the canvas, for the cursor and the preview after a resize by key; null off the canvas. */
	#pointer: MapPointer | null = null;
	/** The preview last handed to the host: an unchanged one is not handed again, as each costs a highlight pass. */
	#selection: ReadonlySet<number> = NOTHING;

	constructor(host: MapToolHost, size: number) {
		this.host = host;
		this.#size = size;
	}

	/** The brush its bar shows armed and sizes: itself (a tool holding brushes names the one it paints with). */
	get brush(): StrokeBrush<string, unknown> {
		return this;
	}

	// ---- what the brush gives

	/** The tools offered now: arming another is refused. */
	protected abstract offered(): readonly T[];
	/** Whether the tool paints now (a target it needs is chosen); false refuses the press and shows no preview. */
	protected abstract ready(tool: T): boolean;
	/** The undo label of a stroke of the tool, fixed when the stroke starts. */
	protected abstract label(tool: T): string;
	/**
	 * The tool's change of one province: its edits and new state, null when it does not change. `pending` is the
	 * state this stroke, or the last pushed one while `basis` is unchanged, gave the province; undefined for none.
	 */
	protected abstract rule(tool: T, id: number, pending: S | undefined): { edits: TypedEdit[]; state: S } | null;
	/** Repaints with the running stroke's states; null after its step was pushed. */
	protected abstract show(states: Map<number, S> | null): void;
	/**
	 * An object replaced once a pushed step is part of what `rule` reads: until then the last stroke's states
	 * stay `pending`, so the preview right after a release does not offer its provinces again.
	 */
	protected abstract basis(): unknown;

	/** Whether the tool would change the province (the preview); by default whether `rule` gives a change. */
	protected changes(tool: T, id: number, pending: S | undefined): boolean {
		return this.rule(tool, id, pending) !== null;
	}

	/** Called as a stroke of the tool starts, before its first province. */
	protected begin(_tool: T): void {}

	/** Pushes a finished stroke's one step: through the canvas's date routing. */
	protected push(composite: EditComposite): void {
		this.host.pushStroke(composite);
	}

	// ---- its state

	get armed(): T | null {
		return this.#armed;
	}

	get size(): number {
		return this.#size;
	}

	get cursor(): BrushCursorAt | null {
		return this.#armed !== null && this.#pointer !== null ? { x: this.#pointer.x, y: this.#pointer.y } : null;
	}

	/** The state the running stroke, else the last pushed one while its basis stands, gave the province. */
	pending(id: number): S | undefined {
		if (this.#pushed !== null && this.#pushed.over !== this.basis()) this.#pushed = null;
		return this.#stroke?.states.get(id) ?? this.#pushed?.states.get(id);
	}

	/** Arms a tool (null, or one not offered, disarms), with the preview at the pointer. */
	arm(tool: string | null): void {
		const next = tool !== null && this.offered().includes(tool as T) ? (tool as T) : null;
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

	// ---- the map tool's pointer and keys

	press(pointer: MapPointer): boolean {
		const tool = this.#armed;
		if (tool === null || this.host.raster === null || !this.ready(tool)) return false;
		this.#select(NOTHING);
		this.begin(tool);
		this.#stroke = new BrushStroke<S>(this.label(tool), (id) => this.rule(tool, id, this.pending(id)));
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

	/** Follows the pointer; false: the mode's own hover is not skipped. */
	hover(pointer: MapPointer): boolean {
		this.#pointer = pointer;
		if (this.#armed !== null) {
			this.#preview();
			this.changed.notify();
		}
		return false;
	}

	leave(): void {
		this.#pointer = null;
		if (this.#armed !== null) {
			this.#select(NOTHING);
			this.changed.notify();
		}
	}

	/** Disarms an armed tool: true when one was armed. */
	cancel(): boolean {
		if (this.#armed === null) return false;
		this.arm(null);
		return true;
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

	/** Handles the disc at each point; repaints when a province changed. */
	#handle(points: readonly MapPoint[]): void {
		const stroke = this.#stroke;
		const raster = this.host.raster;
		if (stroke === null || raster === null) return;
		let changed = false;
		for (const point of points) changed = stroke.handleDisc(brushDisc(raster, point.x, point.y, this.#size)) || changed;
		if (changed) this.show(stroke.states);
	}

	/** Ends a running stroke: its one step pushed, its states no longer shown over the pushed ones. */
	#finishStroke(): void {
		const stroke = this.#stroke;
		if (stroke === null) return;
		this.#stroke = null;
		this.#last = null;
		const composite = stroke.end();
		if (composite === null) return;
		this.#pushed = { states: stroke.states, over: this.basis() };
		this.push(composite);
		this.show(null);
	}

	/** The provinces under the resting brush that the armed tool would change, in the tool selection colour. */
	#preview(): void {
		const tool = this.#armed;
		const raster = this.host.raster;
		const pointer = this.#pointer;
		if (tool === null || raster === null || pointer === null || this.#stroke !== null || !this.ready(tool)) {
			this.#select(NOTHING);
			return;
		}
		const changing = new Set<number>();
		for (const id of brushDisc(raster, pointer.mapX, pointer.mapY, this.#size)) {
			if (this.changes(tool, id, this.pending(id))) changing.add(id);
		}
		this.#select(changing);
	}

	#select(ids: ReadonlySet<number>): void {
		const same = ids.size === this.#selection.size && [...ids].every((id) => this.#selection.has(id));
		if (same) return;
		this.#selection = ids;
		this.host.setToolSelection(ids);
	}
}
