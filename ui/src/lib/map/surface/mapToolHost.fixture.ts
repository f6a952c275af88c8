// A canvas host for the tests of the mode tools that repaint and highlight themselves: one row of provinces, a
// real edit queue, and records of what the tool handed the canvas.
import { EditQueue } from '$lib/edits/EditQueue';
import type { MapPointer, MapToolHost } from './mapTool';
import { NO_VALUE, type ModeData, type ModeGroup } from '../modes/modeData';
import type { PoliticalRows } from '../modes/politicalRows';
import type { OverrideColor } from '../modes/recolor';
import { row } from '../brushes/brushRules.fixture';

export interface ToolHost extends MapToolHost {
	overrides: Map<number, OverrideColor> | null;
	/** The highlight table as the tool last filled it. */
	highlight(): Uint32Array;
}

export interface ToolHostSetup {
	mode: string;
	/** Province id per map pixel of the one row; each map pixel one canvas pixel. */
	ids: number[];
	/** The provinces that are water. */
	water?: number[];
	groups?: ModeGroup[];
	/** Group index per province id. */
	values?: number[];
	side?: Record<string, unknown>;
}

export function toolHost({ mode, ids, water = [], groups = [], values = [], side = {} }: ToolHostSetup): ToolHost {
	const maxId = Math.max(...ids);
	const modeValues = new Uint16Array(maxId + 1).fill(NO_VALUE);
	values.forEach((value, id) => (modeValues[id] = value));
	const data: ModeData = { kind: 'categorical', groups, maxId, valueScale: null, values: modeValues, stripes: [] };
	const rows: PoliticalRows = new Map(
		[...new Set(ids)].map((id) => [id, row({ id, file: `history/provinces/${id}.txt`, water: water.includes(id) })])
	);
	const queue = new EditQueue();
	let fill: ((table: Uint32Array, selection: ReadonlySet<number>) => boolean) | null = null;
	let selection: ReadonlySet<number> = new Set();
	const host: ToolHost = {
		installPath: '/game',
		modPath: '/mod',
		queue,
		mode,
		modeData: data,
		raster: { width: ids.length, height: 1, ids: Uint16Array.from(ids) },
		image: null,
		rows,
		states: new Map(),
		viewDate: null,
		startDate: '1444.11.11',
		transform: { scale: 1, offsetX: 0, offsetY: 0 },
		size: { width: 0, height: 0 },
		selectedKey: null,
		centroids: () => null,
		provinceAt: (x, y) => (y >= 0 && y < 1 && x >= 0 && x < ids.length ? ids[Math.floor(x)] : NO_VALUE),
		setToolSelection: (next) => (selection = next),
		showStrokeStates: () => {},
		clearSelection: () => {},
		redraw: () => {},
		pushStroke: (composite) => queue.push(composite),
		notice: () => {},
		addTool: () => () => {},
		shadowedKeys: () => new Set(),
		subscribe: () => () => {},
		sideData: (name) => side[name],
		setToolOverrides: (next) => (host.overrides = next),
		setToolHighlight: (next) => (fill = next),
		showModeStates: () => {},
		addGroup: () => {},
		openGroup: () => {},
		openView: () => {},
		setRouteHighlight: () => {},
		setUnknownPicked: () => {},
		overrides: null,
		highlight() {
			const table = new Uint32Array(maxId + 1);
			fill?.(table, selection);
			return table;
		}
	};
	return host;
}

/** A pointer at the middle of map pixel x. */
export const at = (x: number): MapPointer => ({ x: x + 0.5, y: 0.5, mapX: x + 0.5, mapY: 0.5, shiftKey: false });
