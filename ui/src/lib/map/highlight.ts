// The highlight over the map: one RGBA colour per province id, for the hovered and selected group, the
// active tool's selection and the provinces a panel asked to see.
import type { ModeData } from './modeData';
import type { PoliticalRows } from './politicalRows';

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
}

export interface DevelopmentHighlight {
	toolSelection: ReadonlySet<number>;
	selectedProvince: number;
	hoveredProvince: number;
}

/**
 * Fills `table` (packed little-endian RGBA, so the bytes read r, g, b, a) for a categorical mode; returns
 * whether any province is highlighted.
 */
export function fillGroupHighlight(table: Uint32Array, input: GroupHighlight): boolean {
	void table;
	void input;
	throw new Error('not built yet');
}

/** Fills `table` for the development mode; returns whether any province is highlighted. */
export function fillDevelopmentHighlight(table: Uint32Array, input: DevelopmentHighlight): boolean {
	void table;
	void input;
	throw new Error('not built yet');
}
