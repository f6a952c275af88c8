// The map tool of a mode whose entries are painted by brush and made from a clicked land province (areas,
// regions, colonial sets): the brushes of the selected entry, the create tool while none is selected, and the
// canvas's calls, shared by both.
import { ChangeSignal } from '$lib/kit/changeSignal';
import type { StrokeBrush } from '../brushes/strokeBrush';
import { NO_VALUE } from '../modes/modeData';
import type { CreateEntityFlow } from './createEntityFlow';
import type { MapPointer, MapTool, MapToolHost } from './mapTool';

export abstract class BrushCreateTool implements MapTool {
	readonly changed = new ChangeSignal();
	protected readonly host: MapToolHost;
	#selectedBefore: string | null = null;

	constructor(host: MapToolHost) {
		this.host = host;
	}

	/** The brushes of the selected entry. */
	protected abstract get strokes(): StrokeBrush<string, unknown>;

	/** The brush its bar shows armed and sizes: those of the selected entry. */
	get brush(): StrokeBrush<string, unknown> {
		return this.strokes;
	}
	/** The create flow of the shown mode. */
	protected abstract get flow(): CreateEntityFlow<number, unknown>;
	/** The tool bar id of the shown mode's create tool. */
	protected abstract get createTool(): string;

	/** Hears of a new selection, after the host's listener. */
	protected selectionChanged(_target: string | null): void {}

	/** The selected entry: the brushes paint it. */
	get target(): string | null {
		return this.host.selectedKey;
	}

	/**
	 * Follows the selection: clearing it disarms a brush, selecting one ends the create tool. The returned function
	 * ends it and takes the tool's repaint off the map.
	 */
	start(): () => void {
		this.#selectedBefore = this.target;
		this.selectionChanged(this.target);
		const stop = this.host.subscribe(() => {
			const target = this.target;
			if (target === this.#selectedBefore) return;
			this.#selectedBefore = target;
			// The listener only reads the host: the tools change after it.
			queueMicrotask(() => {
				this.selectionChanged(target);
				if (target === null) this.strokes.arm(null);
				else if (this.flow.armed) this.arm(null);
				this.changed.notify();
			});
		});
		return () => {
			stop();
			this.host.showModeStates(null);
		};
	}

	/** Shows what the tool paints over the mode data (the working copy's memberships, the running stroke's). */
	abstract repaint(): void;

	/** The name box was accepted: the new entry is queued and selected. */
	abstract accept(name: string): Promise<void>;

	/** The armed tool: the create tool while its flow runs, else the armed brush. */
	protected armedTool(): string | null {
		return this.flow.armed ? this.createTool : this.strokes.armed;
	}

	/** Arms a tool of the bar: a brush while an entry is selected, the create tool while none is, or nothing. */
	arm(tool: string | null): void {
		const create = tool === this.createTool && this.target === null;
		this.strokes.arm(create ? null : tool);
		const flow = this.flow;
		if (create === flow.armed && flow.target === null) return;
		if (create) flow.arm();
		else flow.reset();
		this.changed.notify();
	}

	setSize(size: number): void {
		this.strokes.setSize(size);
	}

	// ---- the canvas's calls

	press(pointer: MapPointer): boolean {
		return this.strokes.press(pointer);
	}

	drag(pointer: MapPointer): void {
		this.strokes.drag(pointer);
	}

	release(pointer: MapPointer | null): void {
		this.strokes.release(pointer);
	}

	hover(pointer: MapPointer): boolean {
		this.strokes.hover(pointer);
		return false;
	}

	/** While the create tool waits: a province asks for the name; water, wasteland and off-map clicks are refused. */
	click(pointer: MapPointer): boolean {
		const flow = this.flow;
		if (!flow.armed) return false;
		const id = this.host.provinceAt(pointer.x, pointer.y);
		const row = this.host.rows?.get(id);
		if (id === NO_VALUE || row?.water || row?.wasteland) {
			flow.click(null, pointer.x, pointer.y);
			this.changed.notify();
			return true;
		}
		// A click while the name is asked for moves the name box to that province.
		if (flow.phase === 'naming') flow.arm();
		flow.click(id, pointer.x, pointer.y);
		this.changed.notify();
		return true;
	}

	leave(): void {
		this.strokes.leave();
	}

	cancel(): boolean {
		if (this.strokes.cancel()) return true;
		if (!this.flow.armed) return false;
		this.arm(null);
		return true;
	}

	brushArmed(): boolean {
		return this.strokes.brushArmed();
	}

	brushStep(step: -1 | 1): void {
		this.strokes.brushStep(step);
	}
}
