// The province-colours tools New, Expand and Dissolve as a state machine over the preview of the province
// bitmap: what a press, a move, a release or a click does, and the one undo step each finished action pushes.
// The component around it draws what the host is told to draw; every read the template does is tracked.
import type { EditComposite } from '$lib/edits/EditQueue';
import type { BmpOp, Rgb, TypedEdit } from '$lib/edits/typedEdit';
import type { ToolItem } from '$lib/kit/BottomToolbar.svelte';
import { ChangeSignal } from '$lib/kit/changeSignal';
import type { MapPointer } from '../surface/mapTool';
import { createEntityFlow } from '../surface/createEntityFlow';
import { NO_VALUE } from '../modes/modeData';
import {
	borderingProvinces,
	buildColorTable,
	carvingDisc,
	colorIndex,
	deriveRaster,
	paintPixels,
	PROVINCE_BITMAP,
	provinceColor,
	provincePixels,
	rebuildPreview,
	type CarvedColor,
	type PixelRect,
	type RgbaImage
} from './provinceColorPreview';
import { reservedCarvings, type ReservedProvince } from './reservedCarvings';
import { CLICK_SLOP } from '../surface/viewport';

export type ProvinceColorTool = 'pc_new' | 'pc_expand' | 'pc_dissolve';

export const PROVINCE_COLOR_LEAD = 'Province Colors · edit the map bitmap';

export const PROVINCE_COLOR_ITEMS: readonly (ToolItem & { id: ProvinceColorTool })[] = [
	{ id: 'pc_new', label: 'New', icon: '＋', tooltip: 'Carve a new province: drag over land to paint its pixels' },
	{
		id: 'pc_expand',
		label: 'Expand',
		icon: '⤢',
		tooltip: 'Click a province, then drag to grow it over neighbours (Shift-click a neighbour to absorb it whole)'
	},
	{ id: 'pc_dissolve', label: 'Dissolve', icon: '－', tooltip: 'Click a province, then click bordering provinces to divide its pixels among them' }
];

export const CARVE_OUTSIDE_LAND = 'Carve a new province starting over an existing land province.';

/** The colour of a new province's stroke until the core has chosen its colour. */
const CARVE_COLOR: Rgb = [255, 0, 255];

/** The arguments of `add_province_scaffold` the tools choose (the host adds the paths). */
export interface CarveRequest {
	pixels: number[];
	name: string;
	sourceId: number;
	reserved: ReservedProvince[];
}

/** The answer of `add_province_scaffold`. */
export interface CarvedProvince {
	id: number;
	color: Rgb;
	name: string;
	area: string;
	edits: TypedEdit[];
}

/** What the tools need of the map around them. */
export interface ProvinceColorsHost {
	push(composite: EditComposite): void;
	/** Every pending edit, oldest first. */
	pendingEdits(): readonly TypedEdit[];
	/** Calls `add_province_scaffold`; rejects with the error text. */
	carve(request: CarveRequest): Promise<CarvedProvince>;
	/** Shows a message of the map view. */
	notice(text: string): void;
	brushSize(): number;
	/** The preview's pixels changed within the rectangles, or anywhere when null. */
	drawPreview(rects: readonly PixelRect[] | null): void;
	/** The selected province, the targets or the ids under them changed. */
	drawSelection(): void;
}

/** The buffers the tools work in: the mode image's pixels, the core's raster, and the two they fill. */
export interface ProvinceColorBuffers {
	width: number;
	height: number;
	/** RGBA pixels of the mode image, the reference of every rebuild. */
	base: Uint8ClampedArray;
	/** The core's province id per pixel, 0 for a colour of no province. */
	ids: Uint16Array;
	/** The preview's RGBA pixels, shown instead of the mode image. */
	pixels: Uint8ClampedArray;
	/** The province id of every preview pixel, read from its colour. */
	raster: Uint16Array;
}

/** A carving waiting for its name. */
export interface PendingCarve {
	/** Where the stroke was released, canvas CSS pixels: the name prompt opens there. */
	x: number;
	y: number;
	/** In stroke order. */
	pixels: number[];
	sourceId: number;
}

interface Stroke {
	tool: ProvinceColorTool;
	pressX: number;
	pressY: number;
	/** The largest |dx| + |dy| from the press, CSS pixels. */
	moved: number;
	painting: boolean;
	/** In the order painted. */
	pixels: Set<number>;
	sourceId: number;
	/** Null when this stroke cannot paint. */
	color: Rgb | null;
}

export class ProvinceColorTools {
	readonly #host: ProvinceColorsHost;
	readonly #buffers: ProvinceColorBuffers;
	readonly #preview: RgbaImage;
	readonly #table: Uint16Array;
	#stale = true;
	/** Provinces carved since the last save: their colours stay known after an undo, until the next save. */
	readonly #carved: CarvedColor[] = [];
	#armed: ProvinceColorTool | null = null;
	#selected = NO_VALUE;
	#bordering = new Set<number>();
	/** In the order chosen: the first takes what no target reaches. */
	#targets: number[] = [];
	/** New's carving: the stroke stands for the click, then the name. */
	readonly #carving = createEntityFlow<Omit<PendingCarve, 'x' | 'y'>, { pixels: number[]; sourceId: number; name: string }>({
		tool: 'pc_new',
		defaultName: 'New Province',
		args: (stroke, name) => ({ ...stroke, name })
	});
	#stroke: Stroke | null = null;
	readonly #signal = new ChangeSignal();

	constructor(host: ProvinceColorsHost, buffers: ProvinceColorBuffers) {
		this.#host = host;
		this.#buffers = buffers;
		this.#preview = { width: buffers.width, height: buffers.height, pixels: buffers.pixels };
		// Carvings queued before the tools were made (the mode shown again, another date) keep their ids.
		this.#carved.push(...reservedCarvings(host.pendingEdits()));
		this.#table = buildColorTable(buffers.base, buffers.ids, this.#carved);
		this.rebuild();
	}

	// ---- what the tool bar and the map show

	get armed(): ProvinceColorTool | null {
		this.#signal.track();
		return this.#armed;
	}

	get selected(): number {
		this.#signal.track();
		return this.#selected;
	}

	get targets(): readonly number[] {
		this.#signal.track();
		return this.#targets;
	}

	get pendingCarve(): PendingCarve | null {
		this.#signal.track();
		const target = this.#carving.target;
		return target === null ? null : { x: target.x, y: target.y, ...target.item };
	}

	/** New and Expand paint with the brush. */
	get brushArmed(): boolean {
		const armed = this.armed;
		return armed === 'pc_new' || armed === 'pc_expand';
	}

	/** The banner's text while a tool is armed. */
	get hint(): string | null {
		const selected = this.selected;
		switch (this.armed) {
			case 'pc_new':
				return 'Drag over land to carve a new province · Esc cancels';
			case 'pc_expand':
				return selected === NO_VALUE
					? 'Click the province to expand · Esc cancels'
					: `Drag to grow province ${selected}; Shift-click a neighbour to absorb it whole · Esc`;
			case 'pc_dissolve':
				return selected === NO_VALUE
					? 'Click the province to dissolve · Esc cancels'
					: `Click bordering provinces to divide province ${selected} among them (${this.#targets.length} chosen) · Esc`;
			default:
				return null;
		}
	}

	/** The dissolve button's text, while Dissolve has a province selected. */
	get dissolveLabel(): string | null {
		if (this.armed !== 'pc_dissolve' || this.selected === NO_VALUE) return null;
		return `Dissolve into ${this.#targets.length}`;
	}

	/** The province id of every preview pixel, brought up to date. */
	derivedRaster(): Uint16Array {
		if (this.#stale) {
			deriveRaster(this.#buffers.pixels, this.#table, this.#buffers.raster);
			this.#stale = false;
		}
		return this.#buffers.raster;
	}

	/** The province at a map pixel inside the map, as the preview shows it. */
	provinceAtPixel(column: number, row: number): number {
		return this.derivedRaster()[row * this.#buffers.width + column];
	}

	// ---- arming and cancelling

	/** Arms a tool (null disarms); any change drops the selection and a carving waiting for its name. */
	arm(tool: ProvinceColorTool | null): void {
		if (tool === this.#armed) return;
		this.#armed = tool;
		this.#dropWork();
		this.#signal.notify();
	}

	/** Escape or a right click: drops the selection and a waiting carving, disarms; true when anything was on. */
	cancel(): boolean {
		const active = this.#armed !== null || this.#selected !== NO_VALUE || this.#carving.target !== null || this.#stroke !== null;
		if (!active) return false;
		this.#armed = null;
		this.#dropWork();
		this.#signal.notify();
		return true;
	}

	#dropWork(): void {
		const redraw = this.#carving.target !== null || this.#stroke?.painting === true;
		this.#awaitCarving();
		this.#stroke = null;
		this.#select(NO_VALUE);
		if (redraw) this.rebuild();
	}

	/** Back to waiting for a carving stroke while New is armed, else idle. */
	#awaitCarving(): void {
		if (this.#armed === 'pc_new') this.#carving.arm();
		else this.#carving.reset();
	}

	#select(id: number): void {
		const had = this.#selected !== NO_VALUE || this.#targets.length > 0;
		this.#selected = id;
		this.#targets = [];
		this.#bordering = new Set();
		if (had || id !== NO_VALUE) this.#host.drawSelection();
	}

	// ---- the preview

	/** The preview from the mode image and the queue: after every change of the queue. */
	rebuild(): void {
		rebuildPreview(this.#preview, this.#buffers.base, this.#host.pendingEdits());
		// A stroke still being dragged stays on the map.
		const stroke = this.#stroke;
		if (stroke?.painting && stroke.color) paintPixels(this.#words(), stroke.pixels, stroke.color);
		this.#stale = true;
		this.#host.drawPreview(null);
		if (this.#selected !== NO_VALUE) this.#host.drawSelection();
	}

	#words(): Uint32Array {
		const { pixels } = this.#buffers;
		return new Uint32Array(pixels.buffer, pixels.byteOffset, pixels.byteLength >> 2);
	}

	#provinceAt(pointer: MapPointer): number {
		const column = Math.floor(pointer.mapX);
		const row = Math.floor(pointer.mapY);
		const { width, height } = this.#buffers;
		if (column < 0 || column >= width || row < 0 || row >= height) return NO_VALUE;
		return this.provinceAtPixel(column, row);
	}

	#colorOf(id: number): Rgb | null {
		return id === NO_VALUE ? null : provinceColor(this.#buffers.pixels, this.derivedRaster(), id);
	}

	// ---- the pointer

	/** A left press: New and Expand take it (a stroke or a click); Dissolve leaves it to the map, which pans. */
	press(pointer: MapPointer): boolean {
		const tool = this.#armed;
		if (tool !== 'pc_new' && tool !== 'pc_expand') return false;
		if (this.#carving.target !== null) this.cancelName();
		let color: Rgb | null = null;
		if (tool === 'pc_new') color = CARVE_COLOR;
		else if (this.#selected !== NO_VALUE) color = this.#colorOf(this.#selected);
		this.#stroke = {
			tool,
			pressX: pointer.x,
			pressY: pointer.y,
			moved: 0,
			painting: false,
			pixels: new Set(),
			sourceId: this.#provinceAt(pointer),
			color
		};
		return true;
	}

	drag(pointer: MapPointer): void {
		const stroke = this.#stroke;
		if (!stroke) return;
		stroke.moved = Math.max(stroke.moved, Math.abs(pointer.x - stroke.pressX) + Math.abs(pointer.y - stroke.pressY));
		if (!stroke.color || stroke.moved <= CLICK_SLOP) return;
		stroke.painting = true;
		const { width, height } = this.#buffers;
		const disc = carvingDisc(Math.floor(pointer.mapX), Math.floor(pointer.mapY), this.#host.brushSize(), width, height);
		for (const p of disc.pixels) stroke.pixels.add(p);
		paintPixels(this.#words(), disc.pixels, stroke.color);
		this.#stale = true;
		if (disc.rects.length > 0) this.#host.drawPreview(disc.rects);
	}

	/** The end of a press the tools took; null when the pointer was cancelled or left the map. */
	release(pointer: MapPointer | null): void {
		const stroke = this.#stroke;
		this.#stroke = null;
		if (!stroke) return;
		if (pointer === null) {
			if (stroke.painting) this.rebuild();
			return;
		}
		if (stroke.painting) return this.#finishStroke(stroke, pointer);
		if (stroke.moved <= CLICK_SLOP) this.click(pointer);
	}

	#finishStroke(stroke: Stroke, pointer: MapPointer): void {
		if (stroke.tool === 'pc_new') {
			if (stroke.pixels.size === 0) return;
			if (stroke.sourceId === NO_VALUE) {
				this.rebuild();
				this.#host.notice(CARVE_OUTSIDE_LAND);
				return;
			}
			this.#carving.click({ pixels: [...stroke.pixels], sourceId: stroke.sourceId }, pointer.x, pointer.y);
			this.#signal.notify();
			return;
		}
		if (!stroke.color || stroke.pixels.size === 0 || this.#selected === NO_VALUE) return this.rebuild();
		this.#host.push(bitmapStep(`Expand province ${this.#selected}`, { op: 'paint', pixels: [...stroke.pixels], color: stroke.color }));
	}

	/** A click on the map (a press that did not move farther than the click slop); true when it was the tools'. */
	click(pointer: MapPointer): boolean {
		const tool = this.#armed;
		if (tool === null) return false;
		const id = this.#provinceAt(pointer);
		if (id === NO_VALUE || tool === 'pc_new') return true;
		if (tool === 'pc_expand') this.#expandClick(id, pointer.shiftKey);
		else this.#dissolveClick(id);
		this.#signal.notify();
		return true;
	}

	#expandClick(id: number, shift: boolean): void {
		const selected = this.#selected;
		if (selected === NO_VALUE || !shift) return this.#select(id);
		if (id === selected) return;
		const pixels = provincePixels(this.derivedRaster(), id);
		const color = this.#colorOf(selected);
		if (pixels.length === 0 || color === null) return;
		this.#host.push(bitmapStep(`Absorb province ${id} into ${selected}`, { op: 'paint', pixels, color }));
	}

	#dissolveClick(id: number): void {
		if (id === this.#selected) return this.#select(NO_VALUE);
		if (this.#selected === NO_VALUE || !this.#bordering.has(id)) {
			this.#select(id);
			this.#bordering = borderingProvinces(this.derivedRaster(), this.#buffers.width, this.#buffers.height, id);
			return;
		}
		const at = this.#targets.indexOf(id);
		this.#targets = at < 0 ? [...this.#targets, id] : this.#targets.filter((target) => target !== id);
		this.#host.drawSelection();
	}

	// ---- finishing an action

	/** The "Dissolve into {}" button: the selected province's pixels go to the targets. */
	dissolve(): void {
		const from = this.#colorOf(this.#selected);
		const into = this.#targets.map((id) => this.#colorOf(id)).filter((color) => color !== null);
		if (from === null || into.length === 0) return;
		const label = `Dissolve province ${this.#selected} into ${into.length}`;
		this.#select(NO_VALUE);
		this.#signal.notify();
		this.#host.push(bitmapStep(label, { op: 'dissolve', from, into }));
	}

	/** The name prompt accepted (trimmed, not empty): the core makes the province's edits, which are pushed. */
	async acceptName(name: string): Promise<void> {
		const carve = this.#carving.accept(name);
		if (carve === null) return;
		this.#awaitCarving();
		this.#signal.notify();
		let carved: CarvedProvince;
		try {
			const reserved = reservedCarvings(this.#host.pendingEdits());
			carved = await this.#host.carve({ pixels: carve.pixels, name: carve.name, sourceId: carve.sourceId, reserved });
		} catch (error) {
			this.#host.notice(error instanceof Error ? error.message : String(error));
			this.rebuild();
			return;
		}
		// Known before the push, whose rebuild shows the province in its colour.
		this.#carved.push({ id: carved.id, color: carved.color });
		this.#table[colorIndex(carved.color)] = carved.id;
		this.#host.push({ label: `Add province ${carve.name}`, edits: carved.edits });
	}

	/** The name prompt cancelled: the stroke leaves the map. */
	cancelName(): void {
		if (this.#carving.target === null) return;
		this.#awaitCarving();
		this.#signal.notify();
		this.rebuild();
	}
}

/** One undo step of one operation on the province bitmap. */
function bitmapStep(label: string, op: BmpOp): EditComposite {
	return { label, edits: [{ kind: 'provinceBmp', file: PROVINCE_BITMAP, ops: [op] }] };
}
