// A mercenary company as get_province_mercenaries describes it, for the Military & Unrest tab's tests.
import type { MercenaryCompany, MercenaryScalarKind } from './types';

export const MERC_FILE = 'common/mercenary_companies/00_mercenaries.txt';

const SPECS: [string, MercenaryScalarKind][] = [
	['home_province', 'int'],
	['regiments_per_development', 'num'],
	['cost_modifier', 'num'],
	['cavalry_weight', 'num'],
	['artillery_weight', 'num'],
	['cavalry_cap', 'int'],
	['artillery_cap', 'int'],
	['min_size', 'int'],
	['max_size', 'int'],
	['manpower_pool', 'int'],
	['counts_towards_force_limit', 'bool'],
	['no_additional_manpower_from_max_size', 'bool'],
	['mercenary_desc_key', 'str']
];

/** A company of province 12 with home_province and cavalry_cap written, no sprites and no modifier block. */
export function mercenaryCompany(overrides: Partial<MercenaryCompany> = {}): MercenaryCompany {
	const values: Record<string, string> = { home_province: '12', cavalry_cap: '4' };
	return {
		key: 'merc_old_guard',
		file: MERC_FILE,
		origin: 'base',
		homeProvince: 12,
		nameKey: 'merc_old_guard',
		nameLoc: 'Old Guard',
		scalars: SPECS.map(([key, kind]) => ({ key, kind, present: key in values, value: values[key] ?? '' })),
		sprites: '',
		spritesPresent: false,
		triggerPresent: false,
		modifier: { name: 'modifier', present: false, flat: true, rows: [] },
		rawExtra: [],
		raw: '{\n\thome_province = 12\n\tcavalry_cap = 4\n}',
		...overrides
	};
}
