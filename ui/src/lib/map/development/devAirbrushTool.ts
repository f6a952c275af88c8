// The development airbrush on the map canvas: a press starts a stroke that pours points into the disc under the
// brush once per animation frame, with the measured frame time, until the release pushes its one step.
import { brushDisc } from '../brushes/brushDisc';
import type { MapPoint } from '../surface/centroids';
import { devAirbrushPreview, DevAirbrushStroke, pendingDevelopment, type DevTool } from './devAirbrush';
import type { DevMix } from './devMix';
import type { MapPointer, MapTool, MapToolHost } from '../surface/mapTool';
import type { DevelopmentState } from '../modes/provinceStates';

/** Animation frames and the time they are measured with; the tests drive a fake one. */
export interface FrameClock {
	/** Milliseconds on a clock that never goes back. */
	now(): number;
	requestFrame(callback: () => void): number;
	cancelFrame(handle: number): void;
}

export const BROWSER_FRAME_CLOCK: FrameClock = {
	now: () => performance.now(),
	requestFrame: (callback) => requestAnimationFrame(() => callback()),
	cancelFrame: (handle) => cancelAnimationFrame(handle)
};

/** What the development tool bar and the mix panel give the airbrush. */
export interface AirbrushControls {
	/** The armed tool; null when neither is. */
	readonly armed: DevTool | null;
	/** The brush's diameter in map pixels. */
	readonly size: number;
	readonly mix: DevMix;
	disarm(): void;
	/** One "[" or "]" step of the brush size. */
	resize(step: -1 | 1): void;
	/** Where the brush cursor is on the canvas (CSS pixels); null hides it. */
	moveCursor(point: { x: number; y: number } | null): void;
}

const NOTHING: ReadonlySet<number> = new Set();

export class DevAirbrushTool implements MapTool {
	readonly #host: MapToolHost;
	readonly #controls: AirbrushControls;
	readonly #clock: FrameClock;
	#stroke: DevAirbrushStroke | null = null;
	/** The map point the disc is taken at: the last the pointer reported, as it may stand still. */
	#at: MapPoint = { x: 0, y: 0 };
	#frameTime = 0;
	#frame = 0;
	/** The pointer resting over the canvas, for the preview after a resize. */
	#resting: MapPointer | null = null;
	/** The provinces last marked: a move within them marks nothing anew, as each highlight is a pass over the map. */
	#marked: ReadonlySet<number> = NOTHING;

	constructor(host: MapToolHost, controls: AirbrushControls, clock: FrameClock = BROWSER_FRAME_CLOCK) {
		this.#host = host;
		this.#controls = controls;
		this.#clock = clock;
	}

	press(pointer: MapPointer): boolean {
		const tool = this.#controls.armed;
		if (tool === null || this.#stroke !== null) return false;
		this.#mark(NOTHING);
		const { states } = this.#host;
		this.#stroke = new DevAirbrushStroke(tool, this.#controls.mix, this.#host.rows ?? new Map(), (id) => pendingDevelopment(states.get(id)));
		this.#at = { x: pointer.mapX, y: pointer.mapY };
		this.#frameTime = this.#clock.now();
		this.#frame = this.#clock.requestFrame(this.#tick);
		this.#controls.moveCursor(pointer);
		return true;
	}

	drag(pointer: MapPointer): void {
		this.#at = { x: pointer.mapX, y: pointer.mapY };
		this.#controls.moveCursor(pointer);
	}

	release(pointer: MapPointer | null): void {
		const painted = this.#endStroke();
		this.#resting = pointer;
		if (pointer === null) this.#controls.moveCursor(null);
		this.#preview(painted);
	}

	hover(pointer: MapPointer): boolean {
		if (this.#controls.armed === null) return false;
		this.#resting = pointer;
		this.#controls.moveCursor(pointer);
		this.#preview();
		// The canvas still marks the land province under the pointer.
		return false;
	}

	leave(): void {
		this.#resting = null;
		this.#controls.moveCursor(null);
		this.#mark(NOTHING);
	}

	cancel(): boolean {
		if (this.#controls.armed === null) return false;
		this.#endStroke();
		this.#controls.disarm();
		this.disarmed();
		return true;
	}

	brushArmed(): boolean {
		return this.#controls.armed !== null;
	}

	brushStep(step: -1 | 1): void {
		this.#controls.resize(step);
		this.#preview();
	}

	/** The tool bar disarmed the brush: nothing is previewed any more. */
	disarmed(): void {
		this.#mark(NOTHING);
	}

	/** The component that owns the tool is going: a running stroke still pushes what it painted. */
	dispose(): void {
		this.#endStroke();
	}

	readonly #tick = (): void => {
		const stroke = this.#stroke;
		if (stroke === null) return;
		const now = this.#clock.now();
		const seconds = Math.max(0, now - this.#frameTime) / 1000;
		this.#frameTime = now;
		const { raster } = this.#host;
		const disc = raster === null ? [] : brushDisc(raster, this.#at.x, this.#at.y, this.#controls.size);
		if (stroke.frame(disc, seconds)) this.#host.showStrokeStates(stroke.shownStates());
		this.#frame = this.#clock.requestFrame(this.#tick);
	};

	/** Ends a running stroke, pushing its step; the values it gave the provinces it touched. */
	#endStroke(): ReadonlyMap<number, DevelopmentState> {
		const stroke = this.#stroke;
		if (stroke === null) return new Map();
		this.#stroke = null;
		this.#clock.cancelFrame(this.#frame);
		const painted = stroke.shownStates();
		const step = stroke.end();
		if (step !== null) this.#host.pushStroke(step);
		// After the push the queue's states show what the stroke's did.
		if (painted.size > 0) this.#host.showStrokeStates(null);
		return painted;
	}

	/**
	 * Marks the provinces the resting brush would change. `painted`: values of a stroke just pushed, which the
	 * host's states take in only at its next rebuild.
	 */
	#preview(painted: ReadonlyMap<number, DevelopmentState> = new Map()): void {
		const tool = this.#controls.armed;
		const { raster, rows, states } = this.#host;
		const pointer = this.#resting;
		if (tool === null || pointer === null || raster === null || rows === null || this.#stroke !== null) {
			this.#mark(NOTHING);
			return;
		}
		const disc = brushDisc(raster, pointer.mapX, pointer.mapY, this.#controls.size);
		const pending = (id: number) => pendingDevelopment(painted.get(id) ?? states.get(id));
		this.#mark(devAirbrushPreview(tool, disc, rows, pending));
	}

	#mark(ids: ReadonlySet<number>): void {
		if (ids.size === this.#marked.size && [...ids].every((id) => this.#marked.has(id))) return;
		this.#marked = ids;
		this.#host.setToolSelection(ids);
	}
}
