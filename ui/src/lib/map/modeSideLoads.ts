// What a map mode loads beside its mode data for its panels and tools: networks, icons, checks. Each load
// that fails leaves its entry empty, and the mode still works without the parts that need it.
import type { Rgb } from '$lib/edits/typedEdit';
import type { Invoke } from '$lib/gamedata/detailsLoad.svelte';

export interface SideLoadPlace {
	installPath: string;
	modPath: string | null;
	date: string | null;
}

/** Entry name → the answer, or the entry's empty value when the command failed. */
export type SideData = Record<string, unknown>;

interface SideLoad {
	name: string;
	command: string;
	args: (place: SideLoadPlace) => Record<string, unknown>;
	/** What the entry holds after a failure. */
	empty: unknown;
}

const paths = ({ installPath, modPath }: SideLoadPlace) => ({ installPath, modPath });
const dated = ({ installPath, modPath, date }: SideLoadPlace) => ({ installPath, modPath, date });

function iconAtlas(kind: string): SideLoad {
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

const SIDE_LOADS: Readonly<Record<string, readonly SideLoad[]>> = {
	development: [iconAtlas('development')],
	culture: [
		{ name: 'cultureColors', command: 'list_culture_color_overrides', args: ({ modPath }) => ({ modPath }), empty: {} }
	],
	trade_nodes: [
		{ name: 'tradeNetwork', command: 'get_trade_network', args: paths, empty: null },
		iconAtlas('trade_details'),
		{ name: 'tradeDetails', command: 'get_trade_details', args: dated, empty: [] }
	],
	areas: [geoNetwork, checks('areas')],
	regions: [geoNetwork, checks('areas')],
	colonial_regions: [colonialData('colonial_regions'), checks('colonial_regions')],
	trade_companies: [colonialData('trade_companies'), checks('trade_companies')],
	trade_goods: [{ name: 'tradeGoods', command: 'get_trade_goods', args: paths, empty: [] }, iconAtlas('trade_goods')],
	climate: [climate],
	winter: [climate],
	simple_terrain: [{ name: 'effectiveTerrain', command: 'get_effective_terrain', args: paths, empty: null }]
};

/** Every side load of `mode`, side by side; never rejects. */
export async function loadSideData(invoke: Invoke, mode: string, place: SideLoadPlace): Promise<SideData> {
	const loads = SIDE_LOADS[mode] ?? [];
	const answers = await Promise.all(
		loads.map((load) =>
			invoke<unknown>(load.command, load.args(place)).then(
				(answer) => answer,
				() => load.empty
			)
		)
	);
	return Object.fromEntries(loads.map((load, i) => [load.name, answers[i]]));
}

/** The user's culture colours from their side load: key → colour, only well-formed entries. */
export function cultureColors(side: SideData): Map<string, Rgb> {
	const colors = new Map<string, Rgb>();
	const answer = side.cultureColors;
	if (typeof answer !== 'object' || answer === null) return colors;
	for (const [key, value] of Object.entries(answer)) {
		if (Array.isArray(value) && value.length === 3 && value.every((c) => Number.isInteger(c) && c >= 0 && c <= 255)) {
			colors.set(key, [value[0], value[1], value[2]]);
		}
	}
	return colors;
}
