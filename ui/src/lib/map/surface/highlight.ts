// The highlight over the map: one RGBA colour per province id, for the hovered and selected group, the
// active tool's selection and the provinces a panel asked to see.
import { baseKey, NO_VALUE, type ModeData } from '../modes/modeData';
import { modeRecord } from '../modes/modeTable';
import { isLand, type PoliticalRows } from '../modes/politicalRows';

export type Rgba = [number, number, number, number];

export const HIGHLIGHT_COLORS = {
	selected: [0, 0, 0, 90],
	hovered: [0, 0, 0, 60],
	tool: [74, 109, 167, 85],
	route: [255, 200, 64, 85],
	unassigned: [192, 64, 192, 60],
	member: [255, 204, 34, 85]
} as const satisfies Record<string, Rgba>;

/** One entry per province id 0..65535. */
export const HIGHLIGHT_TABLE_SIZE = 65536;

export interface GroupHighlight {
	mode: string;
	data: ModeData;
	/** The province's current group: its pending value, else the mode data's. */
	current: (id: number) => number;
	hovered: number;
	selected: number;
	toolSelection: ReadonlySet<number>;
	/** Political mode: the provinces a panel asked to highlight. */
	members: ReadonlySet<number>;
	/** Trade goods: the good "unknown" is picked in its panel. */
	unknownPicked: boolean;
	rows: PoliticalRows | null;
	/** Trade nodes: the provinces on the path of the selected or hovered route. */
	route?: ReadonlySet<number>;
	/** Trade nodes: provinces without a node show. */
	unassigned?: boolean;
}

export interface DevelopmentHighlight {
	toolSelection: ReadonlySet<number>;
	selectedProvince: number;
	hoveredProvince: number;
}

/** The colour as one table entry: little-endian, so its bytes read r, g, b, a. */
export function packRgba([r, g, b, a]: Readonly<Rgba>): number {
	return (r | (g << 8) | (b << 16) | (a << 24)) >>> 0;
}

const SELECTED = packRgba(HIGHLIGHT_COLORS.selected);
const HOVERED = packRgba(HIGHLIGHT_COLORS.hovered);
const TOOL = packRgba(HIGHLIGHT_COLORS.tool);
const MEMBER = packRgba(HIGHLIGHT_COLORS.member);
const ROUTE = packRgba(HIGHLIGHT_COLORS.route);
const UNASSIGNED = packRgba(HIGHLIGHT_COLORS.unassigned);

/** The good whose provinces, and those without a good, show while it is picked and no group is selected. */
const UNKNOWN_GOOD = 'unknown';

/**
 * Fills `table` (packed little-endian RGBA, so the bytes read r, g, b, a) for a categorical mode; returns
 * whether any province is highlighted.
 */
export function fillGroupHighlight(table: Uint32Array, input: GroupHighlight): boolean {
	table.fill(0);
	const { mode, data, current, hovered, selected, toolSelection, rows } = input;
	const record = modeRecord(mode);
	const members = record.members ? input.members : new Set<number>();
	const unknownCase = record.baseKeys && input.unknownPicked && selected === NO_VALUE;
	const route = input.route ?? new Set<number>();
	const unassigned = input.unassigned === true;
	if (hovered === NO_VALUE && selected === NO_VALUE && !unknownCase && !unassigned && toolSelection.size === 0 && members.size === 0 && route.size === 0)
		return false;
	const isUnknownGroup = (v: number) => v !== NO_VALUE && v < data.groups.length && baseKey(data.groups[v].key) === UNKNOWN_GOOD;
	const end = Math.min(data.values.length, table.length);
	let any = false;
	for (let id = 0; id < end; id++) {
		let color = 0;
		if (toolSelection.has(id)) color = TOOL;
		else {
			const v = current(id);
			// NO_VALUE is no group: it matches neither a selected nor a hovered NO_VALUE.
			if (v === NO_VALUE && unassigned) color = UNASSIGNED;
			else if (v !== NO_VALUE && v === selected) color = SELECTED;
			else if (unknownCase && (v === NO_VALUE ? isLand(rows?.get(id)) : isUnknownGroup(v))) color = SELECTED;
			else if (v !== NO_VALUE && v === hovered) color = HOVERED;
		}
		if (color !== 0) {
			table[id] = color;
			any = true;
		}
	}
	for (const id of route) {
		if (id < 0 || id >= table.length) continue;
		table[id] = ROUTE;
		any = true;
	}
	// Members take only what nothing else marked; a member past the values (a raster id above the data's) shows too.
	for (const id of members) {
		if (id < 0 || id >= table.length || table[id] !== 0) continue;
		table[id] = MEMBER;
		any = true;
	}
	return any;
}

/** Fills `table` for the development mode; returns whether any province is highlighted. */
export function fillDevelopmentHighlight(table: Uint32Array, input: DevelopmentHighlight): boolean {
	table.fill(0);
	const { toolSelection, selectedProvince, hoveredProvince } = input;
	let any = false;
	const mark = (id: number, color: number) => {
		if (id === NO_VALUE || id < 0 || id >= table.length || table[id] !== 0) return;
		table[id] = color;
		any = true;
	};
	// Strongest first: a province already marked keeps its colour.
	for (const id of toolSelection) mark(id, TOOL);
	mark(selectedProvince, SELECTED);
	mark(hoveredProvince, HOVERED);
	return any;
}

export interface ProvinceHighlight {
	/** The number of province ids to fill. */
	length: number;
	toolSelection: ReadonlySet<number>;
	/** Whether a province is in the selected entry; null while none is selected. */
	selected: ((id: number) => boolean) | null;
	/** Whether a province is in the hovered entry; null while none is hovered. */
	hovered: ((id: number) => boolean) | null;
}

/**
 * Fills `table` for a mode whose tool judges the provinces itself: the tool selection first, else the selected
 * entry, else the hovered one; returns whether any province is highlighted.
 */
export function fillProvinceHighlight(table: Uint32Array, { length, toolSelection, selected, hovered }: ProvinceHighlight): boolean {
	table.fill(0);
	let any = false;
	const end = Math.min(length, table.length);
	if (toolSelection.size === 0 && selected === null && hovered === null) return false;
	for (let id = 0; id < end; id++) {
		const color = toolSelection.has(id) ? TOOL : selected?.(id) ? SELECTED : hovered?.(id) ? HOVERED : 0;
		if (color !== 0) {
			table[id] = color;
			any = true;
		}
	}
	return any;
}
