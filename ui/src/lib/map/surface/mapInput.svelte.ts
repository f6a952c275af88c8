// The pointer over the map and the editing tools it reaches: a press, hover or click goes to the tools first, in
// the order they were added; what none takes pans and zooms the view or goes to the mode.
import type { MapPointer, MapTool } from './mapTool';
import { CLICK_SLOP, mapPointAt, wheelZoom, type ViewTransform } from './viewport';

/** What the pointer moves and asks of the canvas. */
export interface PointerView {
	canvas(): HTMLCanvasElement | undefined;
	/** The canvas size in CSS pixels. */
	size(): { width: number; height: number };
	transform: ViewTransform;
	/** The smallest scale the wheel zooms out to. */
	minScale(): number;
	hasImage(): boolean;
	redraw(): void;
	/** The pointer rests at a canvas point that no tool took. */
	hover(x: number, y: number): void;
	/** A tool took the hover at a canvas point. */
	toolHover(x: number, y: number): void;
	/** A left click that no tool took. */
	click(x: number, y: number): void;
	/** A right click: Escape's cancel. */
	cancel(): void;
	/** The pointer left the map with no pan under way. */
	left(): void;
}

interface Drag {
	pointerId: number;
	startX: number;
	startY: number;
	lastX: number;
	lastY: number;
	moved: number;
}

export class MapInput {
	/** A pan is under way: the cursor grabs and the brush cursors hide. */
	panning = $state(false);
	/** The editing tools of the shown mode, in the order they were added. */
	readonly #tools: MapTool[] = [];
	/** The tool that took the current press, until its release. */
	#pressTool: MapTool | null = null;
	#drag: Drag | null = null;
	readonly #view: PointerView;

	constructor(view: PointerView) {
		this.#view = view;
	}

	/** Registers a tool; returns its removal. */
	addTool(tool: MapTool): () => void {
		this.#tools.push(tool);
		return () => {
			const at = this.#tools.indexOf(tool);
			if (at >= 0) this.#tools.splice(at, 1);
			if (this.#pressTool === tool) this.#pressTool = null;
			this.#view.redraw();
		};
	}

	/** The first answer of the tools that give one, in the order they were added. */
	first<T>(ask: (tool: MapTool) => T | null | undefined): T | null {
		for (const tool of this.#tools) {
			const answer = ask(tool);
			if (answer !== undefined && answer !== null) return answer;
		}
		return null;
	}

	/** Whether a tool answers true; the tools after it are not asked. */
	some(ask: (tool: MapTool) => boolean | undefined): boolean {
		return this.#tools.some((tool) => ask(tool) === true);
	}

	each(act: (tool: MapTool) => void): void {
		for (const tool of this.#tools) act(tool);
	}

	#canvasPoint(event: PointerEvent | WheelEvent): { x: number; y: number } {
		const box = this.#view.canvas()!.getBoundingClientRect();
		return { x: event.clientX - box.left, y: event.clientY - box.top };
	}

	#toolPointer(event: PointerEvent): MapPointer {
		const { x, y } = this.#canvasPoint(event);
		const point = mapPointAt(this.#view.transform, x, y);
		return { x, y, mapX: point.x, mapY: point.y, shiftKey: event.shiftKey };
	}

	readonly wheel = (event: WheelEvent): void => {
		event.preventDefault();
		if (!this.#view.hasImage()) return;
		const { x, y } = this.#canvasPoint(event);
		this.#view.transform = wheelZoom(this.#view.transform, this.#view.minScale(), event.deltaY, x, y);
		this.#view.redraw();
	};

	readonly pointerdown = (event: PointerEvent): void => {
		const canvas = this.#view.canvas()!;
		if (event.button === 0 && this.#pressTool === null && this.#drag === null) {
			const pointer = this.#toolPointer(event);
			this.#pressTool = this.#tools.find((tool) => tool.press?.(pointer) === true) ?? null;
			if (this.#pressTool) {
				canvas.setPointerCapture(event.pointerId);
				return;
			}
		}
		const { x, y } = this.#canvasPoint(event);
		this.#drag = { pointerId: event.pointerId, startX: x, startY: y, lastX: x, lastY: y, moved: 0 };
		canvas.setPointerCapture(event.pointerId);
	};

	#endToolPress(event: PointerEvent | null): void {
		const tool = this.#pressTool;
		if (tool === null) return;
		this.#pressTool = null;
		const canvas = this.#view.canvas()!;
		if (event && canvas.hasPointerCapture(event.pointerId)) canvas.releasePointerCapture(event.pointerId);
		tool.release?.(event && event.type === 'pointerup' ? this.#toolPointer(event) : null);
	}

	/** The pointer rests or moves over the map without a press: a tool's hover first, else the mode's. */
	#hoverAt(event: PointerEvent): void {
		const { x, y } = this.#canvasPoint(event);
		const pointer = this.#toolPointer(event);
		if (this.some((tool) => tool.hover?.(pointer))) this.#view.toolHover(x, y);
		else this.#view.hover(x, y);
	}

	readonly pointermove = (event: PointerEvent): void => {
		if (this.#pressTool) return this.#pressTool.drag?.(this.#toolPointer(event));
		const drag = this.#drag;
		if (drag === null) return this.#hoverAt(event);
		const { x, y } = this.#canvasPoint(event);
		const transform = this.#view.transform;
		this.#view.transform = { ...transform, offsetX: transform.offsetX + x - drag.lastX, offsetY: transform.offsetY + y - drag.lastY };
		drag.lastX = x;
		drag.lastY = y;
		drag.moved = Math.max(drag.moved, Math.abs(x - drag.startX) + Math.abs(y - drag.startY));
		if (drag.moved > CLICK_SLOP) this.panning = true;
		this.#view.redraw();
	};

	readonly pointerup = (event: PointerEvent): void => {
		if (this.#pressTool) {
			this.#endToolPress(event);
			// The label names what lies under the pointer where the stroke ended, as the stroke left it.
			const { x, y } = this.#canvasPoint(event);
			const size = this.#view.size();
			if (x >= 0 && y >= 0 && x < size.width && y < size.height) this.#hoverAt(event);
			return;
		}
		const drag = this.#drag;
		if (drag === null) return;
		const wasPan = drag.moved > CLICK_SLOP;
		const canvas = this.#view.canvas()!;
		if (canvas.hasPointerCapture(drag.pointerId)) canvas.releasePointerCapture(drag.pointerId);
		this.#drag = null;
		this.panning = false;
		if (wasPan) return;
		const { x, y } = this.#canvasPoint(event);
		if (event.button === 2) this.#view.cancel();
		else if (event.button === 0) {
			const pointer = this.#toolPointer(event);
			if (!this.some((tool) => tool.click?.(pointer))) this.#view.click(x, y);
		}
	};

	readonly pointercancel = (event: PointerEvent): void => {
		this.#endToolPress(event);
		this.#drag = null;
		this.panning = false;
	};

	readonly pointerleave = (event: PointerEvent): void => {
		this.#endToolPress(event);
		this.each((tool) => tool.leave?.());
		if (this.#drag !== null) return;
		this.#view.left();
	};
}
