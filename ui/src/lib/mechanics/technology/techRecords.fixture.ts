// Small technology levels, tables and units as `get_technologies` and `get_units` answer them.
import type { TechEffect, TechLevel, TechTable, UnitDefinition } from './techTypes';

export const MIL_FILE = 'common/technologies/mil.txt';
export const DIP_FILE = 'common/technologies/dip.txt';
export const DIP_EXTRA_FILE = 'common/technologies/dip_extra.txt';

export function modifier(key: string, value: string): TechEffect {
	return { key, value, kind: 'modifier', label: key };
}

export function level(file: string, index: number, fields: Partial<TechLevel> = {}): TechLevel {
	return { index, file, name: null, desc: null, year: null, modifiers: [], unlocks: [], units: [], rawExtra: [], ...fields };
}

export function table(kind: TechTable['kind'], file: string, levels: TechLevel[]): TechTable {
	return { kind, label: kind.toUpperCase(), file, monarchPower: kind.toUpperCase(), levels };
}

/** Ten military levels, each with a year and one modifier. */
export const MIL = table(
	'mil',
	MIL_FILE,
	Array.from({ length: 10 }, (_, i) => level(MIL_FILE, i, { year: String(1444 + 10 * i), name: `Mil ${i}`, modifiers: [modifier('land_morale', '0.5')] }))
);

/** Two files declaring DIP, each counting from 0. */
export const DIP = table('dip', DIP_FILE, [level(DIP_FILE, 0, { year: '1444' }), level(DIP_FILE, 1, { year: '1460' }), level(DIP_EXTRA_FILE, 0)]);

export function landUnit(key: string, fields: Partial<UnitDefinition> = {}): UnitDefinition {
	return {
		key,
		file: `common/units/${key}.txt`,
		origin: 'base',
		name: key,
		category: 'infantry',
		unitType: 'western',
		isLand: true,
		pips: [
			{ key: 'maneuver', value: '0', present: false },
			{ key: 'offensive_morale', value: '1', present: true },
			{ key: 'defensive_morale', value: '1', present: true },
			{ key: 'offensive_fire', value: '0', present: true },
			{ key: 'defensive_fire', value: '0', present: true },
			{ key: 'offensive_shock', value: '1', present: true },
			{ key: 'defensive_shock', value: '0', present: true }
		],
		totalPips: 3,
		arrivesTech: 'mil',
		arrivesLevel: 0,
		rawExtra: [],
		...fields
	};
}
