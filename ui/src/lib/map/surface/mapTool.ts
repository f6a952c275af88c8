// What a map tool sees of the canvas (the host), what the canvas asks of each tool it holds, and the row by which a
// mode names its tool: the one coupling between the canvas and its editing tools, so each tool lives in its own
// folder and the canvas names none of them.
import type { Component } from 'svelte';
import type { EditComposite, EditQueue } from '$lib/edits/EditQueue';
import type { Rgb } from '$lib/edits/typedEdit';
import type { Session } from '$lib/session/sessionContext';
import type { ViewRef } from '$lib/workspace/viewRef';
import type { MapPoint } from './centroids';
import type { LoadedAtlas } from '../icons/mapIconAtlas.svelte';
import type { MapImage } from './mapImage';
import type { ModeData, ModeGroup } from '../modes/modeData';
import type { SideData } from '../modes/modeSideLoads';
import type { ModeTools } from '../modes/modeTable';
import type { OverrideColor } from '../modes/recolor';
import type { PoliticalRows } from '../modes/politicalRows';
import type { ProvinceIdRaster } from './provinceIdRaster';
import type { ProvinceState, ProvinceStates } from '../modes/provinceStates';
import type { Size, ViewTransform } from './viewport';

/** A pointer event as the tools see it. */
export interface MapPointer {
	/** The canvas point, CSS pixels. */
	x: number;
	y: number;
	/** The map point under it, in fractions of map pixels (not rounded, possibly outside the map). */
	mapX: number;
	mapY: number;
	shiftKey: boolean;
}

/**
 * One tool of the canvas. Every member is optional; the canvas asks the tools in the order they were added and
 * the first that answers true wins.
 */
export interface MapTool {
	/** A left-button press, offered before the canvas pans; true takes every move up to the release. */
	press?(pointer: MapPointer): boolean;
	/** A pointer move during a press this tool took. */
	drag?(pointer: MapPointer): void;
	/** The end of a press this tool took; null when the pointer was cancelled or left the canvas. */
	release?(pointer: MapPointer | null): void;
	/**
	 * A pointer move with no press held; true when the mode's own hover is to be skipped: the canvas then lets go of
	 * the province it marked under the pointer, so that hover shows what a click there would take.
	 */
	hover?(pointer: MapPointer): boolean;
	/** What the hover label names while this tool holds the hover (what a click would open); null for the mode's. */
	hoverLabel?(): string | null;
	/** A left click (a press without a pan) that no tool took; true when the mode's own click is to be skipped. */
	click?(pointer: MapPointer): boolean;
	/** The pointer left the canvas. */
	leave?(): void;
	/** Escape or a right click: true when the tool had something to cancel (it then cancelled it). */
	cancel?(): boolean;
	/** A picture of the map's size to draw instead of the mode's image; null for the usual one. */
	base?(): CanvasImageSource | null;
	/** Draws over the map; the context's transform maps map pixels to device pixels. */
	drawMap?(context: CanvasRenderingContext2D): void;
	/** Draws over the map; the context's transform maps CSS pixels of the canvas to device pixels. */
	drawScreen?(context: CanvasRenderingContext2D, transform: ViewTransform): void;
	/** The province at a map pixel inside the map, instead of the raster's; undefined keeps the raster's. */
	provinceAtPixel?(column: number, row: number): number | undefined;
	/** Whether one of this tool's brushes is armed (the bracket keys resize it). */
	brushArmed?(): boolean;
	/** One brush size step: -1 smaller, 1 larger. */
	brushStep?(step: -1 | 1): void;
	/** A save wrote the pending edits, which are still queued: the tool takes them as loaded. */
	saved?(): void;
	/** Whether a route is selected, for Delete and Backspace. */
	routeSelected?(): boolean;
	/** Removes the last control point of the selected route's curve while it has more than two. */
	removeRoutePoint?(): void;
}

/** The canvas as its tools see it. Getters read the current state; `subscribe` tells when it changed. */
export interface MapToolHost {
	readonly installPath: string;
	readonly modPath: string | null;
	readonly queue: EditQueue;
	/** The mode whose data is loaded ("" while none is). */
	readonly mode: string;
	readonly modeData: ModeData | null;
	readonly raster: ProvinceIdRaster | null;
	/** The shown mode's image as rendered by the core. */
	readonly image: MapImage | null;
	readonly rows: PoliticalRows | null;
	/**
	 * The pending per-province states of the queue at the view date, built again after the task that changed the
	 * queue (the listeners of `subscribe` are told then, before the map repaints).
	 */
	readonly states: ProvinceStates;
	readonly viewDate: string | null;
	readonly startDate: string | null;
	readonly transform: ViewTransform;
	/** The canvas's size in CSS pixels. */
	readonly size: Size;
	/** The key of the selected group; null when none is selected. */
	readonly selectedKey: string | null;
	/** Province centres, computed on demand from the raster; null without a raster. */
	centroids(): Map<number, MapPoint> | null;
	/** The province at a canvas point (through the tools' `provinceAtPixel`); 65535 outside every province. */
	provinceAt(x: number, y: number): number;
	/** Sets the provinces drawn in the tool selection colour; an empty set clears it. */
	setToolSelection(ids: ReadonlySet<number>): void;
	/**
	 * Repaints with the states a running stroke gave provinces over the queue's, until called with null (after
	 * the stroke's step was pushed, the queue's states show the same).
	 */
	showStrokeStates(states: ReadonlyMap<number, ProvinceState> | null): void;
	/** Clears the selected group. */
	clearSelection(): void;
	/** Redraws the map in the next animation frame. */
	redraw(): void;
	/** Routes a painted stroke by the view date and pushes it. */
	pushStroke(composite: EditComposite): void;
	/** Shows a message in the frame's notice. */
	notice(text: string): void;
	/** Registers a tool; returns its removal. */
	addTool(tool: MapTool): () => void;
	/** The keys the province's dated blocks set on or before the view date: the stroke's routing judges by them. */
	shadowedKeys(id: number): ReadonlySet<string>;
	/**
	 * Calls `listener` after the mode data, the selection, the rows, the pending states or the view changed;
	 * returns its removal.
	 * A listener only reads: redrawing or changing the host from it would run once per frame for ever.
	 */
	subscribe(listener: () => void): () => void;
	/** What the mode loaded beside its mode data under `name` (its side loads in the mode table); undefined when it has none. */
	sideData(name: string): unknown;
	/** Repaints provinces in these colours instead of the pending edits' repaint; null gives that back. */
	setToolOverrides(overrides: Map<number, OverrideColor> | null): void;
	/**
	 * Lets `fill` write the highlight table (packed RGBA per province id, the tool selection given) instead of the
	 * mode's own highlight, returning whether any province is highlighted; null gives that back. Calling it again
	 * refreshes the highlight.
	 */
	setToolHighlight(fill: ((table: Uint32Array, toolSelection: ReadonlySet<number>) => boolean) | null): void;
	/**
	 * Repaints with the states a tool derives for its mode from data outside the history edits (memberships held
	 * in other files), under a running stroke's, and the colours its keys take there where they differ from their
	 * groups'; null drops them.
	 */
	showModeStates(states: ReadonlyMap<number, ProvinceState> | null, colors?: ReadonlyMap<string, Rgb>): void;
	/** Appends a legend group for a key made by a tool (or replaces the one it has) and selects it. */
	addGroup(group: ModeGroup): void;
	/** Selects the group of `key` and opens its view, reusing an open one; null (or a key without a group) clears the selection. */
	openGroup(key: string | null): void;
	/** Opens (or brings forward) a view. */
	openView(view: ViewRef): void;
	/** Marks the provinces of a route in the route colour and, when `unassigned`, those without a group. */
	setRouteHighlight(route: ReadonlySet<number>, unassigned: boolean): void;
	/** In the trade-goods mode: "no trade good" is picked, so uncolonized land shows selected while no group is. */
	setUnknownPicked(picked: boolean): void;
}

/** What the canvas gives each mode's tool component. */
export interface MapToolProps {
	host: MapToolHost;
	/** The shown mode's icon atlas (one of its side loads); null without one and while it decodes. */
	atlas: LoadedAtlas | null;
}

/** What a tool row's after-save is given. */
export interface MapSaved {
	readonly session: Session;
	/** The folder the save wrote. */
	readonly folder: string;
	/** The view date. */
	readonly date: string | null;
	/**
	 * Paints the colours the saved files now give keys of the shown mode, as loaded: `colorsOf` runs while the mode
	 * data the save found is still shown and its mode is one of this row's (else nothing happens), and the tools
	 * are told.
	 */
	adoptColors(colorsOf: (mode: string, data: ModeData, groupIndex: Map<string, number>) => Map<number, Rgb>): void;
}

/**
 * A map tool, as the mode rows name it (`ModeRecord.tools`): the component the canvas mounts over the map while such
 * a mode's data is shown, and what its feature does as any mode's data shows and after a save.
 */
export interface MapToolRow {
	component: Component<MapToolProps>;
	/** It places its marks by the province centres: the canvas works them out as its mode's data shows. */
	centres?: boolean;
	/** The data of `mode` (any mode) is shown with its side loads: the feature's state follows it. */
	shown?(session: Session, mode: string, side: SideData): void;
	/** A save wrote the pending edits into the project: the feature reads again what it keeps of the files. */
	afterSave?(saved: MapSaved): void;
}

/** The tools the canvas mounts: by the name a mode row gives, and the icon layer under them. */
export interface MapTools {
	/** Mounted under the tool while the shown mode's row names icons. */
	readonly icons: MapToolRow;
	readonly byName: Readonly<Record<ModeTools, MapToolRow>>;
}
