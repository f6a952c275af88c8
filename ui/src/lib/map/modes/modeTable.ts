// The map modes, one record each: what a mode loads, how its pending edits repaint it, which tool it shows (by its
// name in mapTools.ts), which view its groups open and who owns its clicks and hover. A mode gains a behaviour by
// filling its row alone. What the core's half needs too (indexed, dated, view only, user colours) is the core's
// row: modeFacts.ts.
import { colonialView, countryView, keyedView, provinceView, type ViewRef } from '$lib/workspace/viewRef';
import type { ColorFamily } from './colorOverrides.svelte';

export interface SideLoadPlace {
	installPath: string;
	modPath: string | null;
	date: string | null;
}

/** One command a mode asks beside its mode data, for its panels and tools. */
export interface SideLoad {
	/** The entry the answer is kept under. */
	name: string;
	command: string;
	args: (place: SideLoadPlace) => Record<string, unknown>;
	/** What the entry holds after a failure. */
	empty: unknown;
}

/** How pending states repaint a mode: by each province's group key, or by its development sum. */
export type ModeRepaint =
	/** `overrides`: the family of panel colours the keys take; null for memberships held outside history. */
	| { kind: 'key'; overrides: ColorFamily | null }
	| { kind: 'development' };

/** The icons a mode draws on its provinces: each one's trade good, its three development values, or its trade boxes. */
export type ModeIcons = 'tradeGoods' | 'development' | 'tradeNodes';

/** The names of the map's editing tools, which a mode row shows over the map; each one's row is in mapTools.ts. */
export type ModeTools = 'history' | 'development' | 'climate' | 'terrain' | 'provinceColors' | 'geography' | 'adjacency' | 'trade' | 'colonial';

/** The kind of state a province starts from in a mode: one of the families of `ProvinceState`. */
export type StateFamily = 'key' | 'political' | 'development';

export interface ModeRecord {
	/** It loads the political rows (water, holders, development) beside its data. */
	rows: boolean;
	/** Its clicks belong to its own tools rather than to group selection. */
	ownClicks: boolean;
	/** Its hover belongs to its own panels. */
	ownHover: boolean;
	/** The highlight follows the province under the pointer rather than its group. */
	hoverProvince: boolean;
	/** The history keys whose pending edits change its provinces' states. */
	historyKeys: readonly string[];
	/** The kind of state a province starts from in it. */
	stateFamily: StateFamily;
	/** Null: pending edits repaint nothing. */
	repaint: ModeRepaint | null;
	/** Its group keys may carry a "#…" suffix: each base key stands for its first group too (trade goods' "unknown"). */
	baseKeys: boolean;
	/** It highlights the provinces a panel lists (a country's). */
	members: boolean;
	/** It draws occupation stripes, which pending controllers change, and its hover names a province's occupier. */
	stripes: boolean;
	tools: ModeTools | null;
	/** The items the icon layer draws on its provinces from its atlas (one of its side loads); null: none. */
	icons: ModeIcons | null;
	/** The hint while one of its brushes is armed. */
	brushHint: string;
	/** What it loads beside its mode data. */
	sideLoads: readonly SideLoad[];
	/** Its files carry no dates, which a user may expect them to: away from the start date the date bar says it ignores the date. */
	undatedNote: boolean;
	/** The view a clicked group opens, by the group's key; null: the key names nothing to open. */
	groupView: ((key: string) => ViewRef | null) | null;
}

const paths = ({ installPath, modPath }: SideLoadPlace) => ({ installPath, modPath });
const dated = ({ installPath, modPath, date }: SideLoadPlace) => ({ installPath, modPath, date });

function iconAtlasLoad(kind: string): SideLoad {
	return { name: 'iconAtlas', command: 'get_icon_atlas', args: (place) => ({ ...paths(place), kind }), empty: null };
}

function checks(domain: string): SideLoad {
	return { name: 'issues', command: 'validate', args: (place) => ({ ...dated(place), domain }), empty: [] };
}

function colonialData(kind: string): SideLoad {
	return { name: 'colonialData', command: 'get_colonial_data', args: (place) => ({ ...paths(place), kind }), empty: null };
}

const geoNetwork: SideLoad = { name: 'geoNetwork', command: 'get_geo_network', args: paths, empty: null };
const climate: SideLoad = { name: 'climate', command: 'get_climate', args: paths, empty: null };

const PAINT_HINT = 'Click and drag to paint. [ / ] resize · Esc cancels';

/** What a mode is without a row of its own: a plain picture with group selection. */
const PLAIN: ModeRecord = {
	rows: true,
	ownClicks: false,
	ownHover: false,
	hoverProvince: false,
	historyKeys: [],
	stateFamily: 'key',
	repaint: null,
	baseKeys: false,
	members: false,
	stripes: false,
	tools: null,
	icons: null,
	brushHint: PAINT_HINT,
	sideLoads: [],
	undatedNote: false,
	groupView: null
};

function mode(row: Partial<ModeRecord>): ModeRecord {
	return { ...PLAIN, ...row };
}

function historyKeyed(key: string, overrides: ColorFamily): Partial<ModeRecord> {
	return { historyKeys: [key], repaint: { kind: 'key', overrides }, tools: 'history' };
}

const MODES: Readonly<Record<string, ModeRecord>> = {
	provinces: mode({ rows: false, tools: 'adjacency', groupView: (key) => (/^\d+$/.test(key) ? provinceView(Number(key)) : null) }),
	political: mode({
		...historyKeyed('owner', 'country'),
		historyKeys: ['owner', 'controller', 'add_core', 'remove_core', 'hre'],
		stateFamily: 'political',
		groupView: (key) => countryView(key),
		members: true,
		stripes: true
	}),
	religion: mode({ ...historyKeyed('religion', 'religion'), groupView: (key) => keyedView('religion', key) }),
	culture: mode({
		...historyKeyed('culture', 'culture'),
		groupView: (key) => keyedView('culture', key),
		sideLoads: [{ name: 'cultureColors', command: 'list_culture_color_overrides', args: ({ modPath }) => ({ modPath }), empty: {} }]
	}),
	trade_goods: mode({
		...historyKeyed('trade_goods', 'tradeGood'),
		ownClicks: true,
		baseKeys: true,
		icons: 'tradeGoods',
		sideLoads: [{ name: 'tradeGoods', command: 'get_trade_goods', args: paths, empty: [] }, iconAtlasLoad('trade_goods')]
	}),
	// Its boxes show while the "Trade details" toggle is on.
	trade_nodes: mode({
		undatedNote: true,
		groupView: (key) => keyedView('trade-node', key),
		ownClicks: true,
		repaint: { kind: 'key', overrides: null },
		tools: 'trade',
		icons: 'tradeNodes',
		brushHint: 'Click and drag to paint membership. [ / ] resize · Esc cancels',
		sideLoads: [
			{ name: 'tradeNetwork', command: 'get_trade_network', args: paths, empty: null },
			iconAtlasLoad('trade_details'),
			{ name: 'tradeDetails', command: 'get_trade_details', args: dated, empty: [] }
		]
	}),
	development: mode({
		ownClicks: true,
		hoverProvince: true,
		historyKeys: ['base_tax', 'base_production', 'base_manpower'],
		stateFamily: 'development',
		repaint: { kind: 'development' },
		tools: 'development',
		icons: 'development',
		brushHint: 'Hold and drag to airbrush development. [ / ] resize · Esc cancels',
		sideLoads: [iconAtlasLoad('development')]
	}),
	areas: mode({
		undatedNote: true,
		groupView: (key) => keyedView('area', key),
		repaint: { kind: 'key', overrides: null },
		tools: 'geography',
		brushHint: 'Click and drag to paint provinces into this area. [ / ] resize · Esc cancels',
		sideLoads: [geoNetwork, checks('areas')]
	}),
	regions: mode({
		undatedNote: true,
		groupView: (key) => keyedView('region', key),
		repaint: { kind: 'key', overrides: null },
		tools: 'geography',
		brushHint: 'Click and drag to paint whole areas into this region. [ / ] resize · Esc cancels',
		sideLoads: [geoNetwork, checks('areas')]
	}),
	colonial_regions: mode({
		groupView: (key) => colonialView('colonial_regions', key),
		repaint: { kind: 'key', overrides: null },
		tools: 'colonial',
		brushHint: 'Click and drag to paint provinces into this entry. [ / ] resize · Esc cancels',
		sideLoads: [colonialData('colonial_regions'), checks('colonial_regions')]
	}),
	trade_companies: mode({
		groupView: (key) => colonialView('trade_companies', key),
		repaint: { kind: 'key', overrides: null },
		tools: 'colonial',
		brushHint: 'Click and drag to paint provinces into this entry. [ / ] resize · Esc cancels',
		sideLoads: [colonialData('trade_companies'), checks('trade_companies')]
	}),
	climate: mode({ ownClicks: true, ownHover: true, tools: 'climate', sideLoads: [climate], undatedNote: true }),
	winter: mode({ ownClicks: true, ownHover: true, tools: 'climate', sideLoads: [climate], undatedNote: true }),
	simple_terrain: mode({
		undatedNote: true,
		ownClicks: true,
		tools: 'terrain',
		sideLoads: [{ name: 'effectiveTerrain', command: 'get_effective_terrain', args: paths, empty: null }]
	}),
	terrain: mode({ rows: false }),
	heightmap: mode({ rows: false }),
	province_colors: mode({ rows: false, tools: 'provinceColors' })
};

/** The record of `id`; a mode without a row is a plain picture. */
export function modeRecord(id: string): ModeRecord {
	return Object.hasOwn(MODES, id) ? MODES[id] : PLAIN;
}

/** The modes that have a row, in table order. */
export function modeIds(): string[] {
	return Object.keys(MODES);
}
