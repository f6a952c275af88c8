// The records of `get_technologies` and `get_units` as the Technology & Units view reads them.

/** One scalar statement of a technology level. */
export interface TechEffect {
	key: string;
	value: string;
	kind: 'modifier' | 'unlock' | 'unit';
	label: string;
}

/** One "technology" block of a table's file; `index` counts the blocks of its own file from 0. */
export interface TechLevel {
	index: number;
	file: string;
	name: string | null;
	desc: string | null;
	year: string | null;
	modifiers: TechEffect[];
	unlocks: TechEffect[];
	units: TechEffect[];
	rawExtra: string[];
}

/** The levels of one monarch power, from one file or several files declaring the same power. */
export interface TechTable {
	kind: 'adm' | 'dip' | 'mil';
	label: string;
	/** The first file of the power. */
	file: string;
	monarchPower: string;
	levels: TechLevel[];
}

export interface TechGroup {
	key: string;
	name: string;
	file: string;
	startLevel: string | null;
	startCostModifier: string | null;
	rawExtra: string[];
}

export interface TechnologyCatalog {
	tables: TechTable[];
	groups: TechGroup[];
}

export interface UnitPip {
	key: string;
	value: string;
	present: boolean;
}

export interface UnitDefinition {
	key: string;
	file: string;
	origin: 'base' | 'mod';
	name: string;
	category: string;
	unitType: string | null;
	isLand: boolean;
	pips: UnitPip[];
	totalPips: number | null;
	arrivesTech: 'adm' | 'dip' | 'mil' | null;
	arrivesLevel: number | null;
	rawExtra: string[];
}

export const LAND_UNIT_CATEGORIES = ['infantry', 'cavalry', 'artillery'] as const;
export const NAVAL_UNIT_CATEGORIES = ['galley', 'heavy_ship', 'light_ship', 'transport'] as const;
export const LAND_UNIT_PIPS = ['maneuver', 'offensive_morale', 'defensive_morale', 'offensive_fire', 'defensive_fire', 'offensive_shock', 'defensive_shock'] as const;
export const NAVAL_UNIT_STATS = ['hull_size', 'base_cannons', 'blockade', 'sail_speed', 'sailors', 'trade_power'] as const;

export const UNITS_FOLDER = 'common/units';

export function isLandCategory(category: string): boolean {
	return (LAND_UNIT_CATEGORIES as readonly string[]).includes(category);
}
