// Where a Find in Project hit leads: the editor that owns its file's kind, or the read-only preview.

/** A route of the Find in Project view. */
export type FindRoute =
	| { kind: 'province'; id: number }
	| { kind: 'country'; tag: string }
	| { kind: 'mode'; mode: string }
	| { kind: 'overlay'; overlay: string; family?: string };

export type HitRoute = FindRoute | { kind: 'preview' };

/** Map from a mechanics family's folder (common/<folder>) to its id. */
export type FamilyFolders = ReadonlyMap<string, string>;

// Each pattern matches at the start of the path or after a "/".
const AT = '(?:^|/)';
const PROVINCE_FILE = new RegExp(`${AT}history/provinces/(\\d+)\\s*[-—]`);
const COUNTRY_FILE = new RegExp(`${AT}history/countries/([A-Za-z0-9_]{2,3})\\s*[-—]`);
const COMMON_FOLDER = new RegExp(`${AT}common/([^/]+)/`);
const DEFINES_LUA = new RegExp(`${AT}common/defines\\.lua$`);
const MAP_FILE = new RegExp(`${AT}map/(?:.*/)?([^/]+)$`);
const overlayFolder = (folder: string) => new RegExp(`${AT}${folder}/`);

const COMMON_ROUTES: [folders: string[], route: FindRoute][] = [
	[['religions'], { kind: 'mode', mode: 'religion' }],
	[['cultures'], { kind: 'mode', mode: 'culture' }],
	[['tradenodes'], { kind: 'mode', mode: 'trade_nodes' }],
	[['tradegoods'], { kind: 'mode', mode: 'trade_goods' }],
	[['colonial_regions'], { kind: 'mode', mode: 'colonial_regions' }],
	[['trade_companies'], { kind: 'mode', mode: 'trade_companies' }],
	[
		['estates', 'estate_privileges', 'estate_agendas', 'estate_crown_land', 'estates_preload'],
		{ kind: 'overlay', overlay: 'estates' }
	],
	[['rebel_types'], { kind: 'overlay', overlay: 'rebels' }],
	[['technologies', 'units'], { kind: 'overlay', overlay: 'technology' }],
	[['government_names'], { kind: 'overlay', overlay: 'govnames' }],
	[['scripted_triggers', 'scripted_effects'], { kind: 'overlay', overlay: 'scripted' }],
	[['on_actions'], { kind: 'overlay', overlay: 'onactions' }],
	[['imperial_reforms', 'imperial_incidents', 'decrees'], { kind: 'overlay', overlay: 'empires' }]
];

const MAP_MODES: Record<string, string> = {
	'area.txt': 'areas',
	'region.txt': 'regions',
	'superregion.txt': 'regions',
	'climate.txt': 'climate',
	'terrain.txt': 'simple_terrain',
	'adjacencies.csv': 'provinces',
	'definition.csv': 'provinces',
	'default.map': 'provinces',
	'continent.txt': 'provinces'
};

/** The route of a hit in `file`: the first rule that applies. */
export function hitRoute(file: string, families: FamilyFolders): HitRoute {
	const path = file.replaceAll('\\', '/');
	const province = PROVINCE_FILE.exec(path);
	if (province) return { kind: 'province', id: Number(province[1]) };
	const country = COUNTRY_FILE.exec(path);
	if (country) return { kind: 'country', tag: country[1].toUpperCase() };
	const common = COMMON_FOLDER.exec(path);
	if (common) {
		const folder = common[1];
		const known = COMMON_ROUTES.find(([folders]) => folders.includes(folder));
		if (known) return { ...known[1] };
		const family = families.get(`common/${folder}`);
		if (family !== undefined) return { kind: 'overlay', overlay: 'mechanics', family };
		if (folder === 'defines') return { kind: 'overlay', overlay: 'defines' };
	}
	if (DEFINES_LUA.test(path)) return { kind: 'overlay', overlay: 'defines' };
	for (const overlay of ['decisions', 'events', 'missions']) {
		if (overlayFolder(overlay).test(path)) return { kind: 'overlay', overlay };
	}
	if (overlayFolder('localisation').test(path) && path.toLowerCase().endsWith('.yml')) {
		return { kind: 'overlay', overlay: 'localisation' };
	}
	const mapFile = MAP_FILE.exec(path);
	if (mapFile && Object.hasOwn(MAP_MODES, mapFile[1])) return { kind: 'mode', mode: MAP_MODES[mapFile[1]] };
	return { kind: 'preview' };
}

/** The family map from the answer of `get_mechanic_families`: families without a folder are left out. */
export function familyFolders(families: { id: string; dir: string }[]): FamilyFolders {
	return new Map(families.filter((family) => family.dir !== '').map((family) => [family.dir, family.id]));
}
