// Small colonial data for the colonial tests: two regions in the base file, the second listing province 3 too.
import type { ColonialData, ColonialEntry } from './colonialEdits';

export const REGION_FILE = 'common/colonial_regions/00_colonial_regions.txt';
export const REGION_PROJECT = 'common/colonial_regions/zz_rktoolkit_colonial_regions.txt';

export function colonialEntry(key: string, over: Partial<ColonialEntry> = {}): ColonialEntry {
	return {
		key,
		name: key,
		color: [10, 20, 30],
		has_color: true,
		provinces: [],
		names: [],
		tax_income: null,
		native_size: null,
		native_ferocity: null,
		native_hostileness: null,
		trade_goods: [],
		culture: [],
		religion: [],
		raw_extra: [],
		source_file: REGION_FILE,
		...over
	};
}

export function regionData(): ColonialData {
	return {
		kind: 'colonial_regions',
		dir: 'common/colonial_regions',
		project_file: REGION_PROJECT,
		has_weight_tables: true,
		entries: [
			colonialEntry('colonial_north', {
				provinces: [1, 2, 3],
				names: [
					{ index: 0, name_key: 'NORTH_Name1', name: 'North', has_trigger: true, raw: '{ trigger = { tag = AAA } name = NORTH_Name1 }' },
					{ index: 1, name_key: 'NORTH_Name3', name: 'Far North', has_trigger: false, raw: '{ name = NORTH_Name3 }' }
				],
				native_size: 4,
				trade_goods: [{ key: 'fur', weight: 5 }],
				culture: [{ key: 'nordic', weight: 2 }]
			}),
			colonialEntry('colonial_south', { color: [200, 0, 0], provinces: [3, 4] })
		]
	};
}
