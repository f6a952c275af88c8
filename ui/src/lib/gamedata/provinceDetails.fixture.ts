// Small province details for the panel's tests: an empty history record and a province built from a few fields.
import type { DatedBlock, ProvinceDetails, ProvinceHistoryFields } from './provinceDetails';

export function emptyFields(): ProvinceHistoryFields {
	return {
		owner: null,
		controller: null,
		cores: [],
		claims: [],
		culture: null,
		religion: null,
		trade_goods: null,
		latent_trade_goods: null,
		base_tax: null,
		base_production: null,
		base_manpower: null,
		capital: null,
		is_city: null,
		hre: null,
		seat_in_parliament: null,
		discovered_by: [],
		buildings: [],
		native_size: null,
		native_ferocity: null,
		native_hostileness: null,
		center_of_trade: null,
		extra_cost: null,
		tribal_owner: null,
		reformation_center: null,
		local_autonomy: null,
		unrest: null,
		trade_company: null
	};
}

export const FILE = 'history/provinces/1 - Uppsala.txt';

/** A dated block of scalar entries. */
export function block(date: string, entries: [string, string][], options: { occurrence?: number; postStart?: boolean } = {}): DatedBlock {
	return {
		date,
		post_start: options.postStart ?? false,
		occurrence_index: options.occurrence ?? 0,
		entries: entries.map(([key, value]) => ({ key, value, is_block: false }))
	};
}

/** Uppsala with the given values at the top and at the date; the file exists unless told. */
export function uppsala(
	options: {
		top?: Partial<ProvinceHistoryFields>;
		effective?: Partial<ProvinceHistoryFields>;
		blocks?: DatedBlock[];
		exists?: boolean;
		file?: string;
	} = {}
): ProvinceDetails {
	const top = { ...emptyFields(), ...options.top };
	const effective = { ...top, ...options.effective };
	return {
		id: 1,
		file: options.file ?? FILE,
		exists: options.exists ?? true,
		localized_name: 'Uppsala',
		definition_name: 'Uppsala',
		owner: effective.owner,
		top_level: top,
		effective_1444: effective,
		raw_remainder: [],
		dated_blocks: options.blocks ?? [],
		geography: {
			area: null,
			region: null,
			superregion: null,
			trade_node: null,
			climate: null,
			winter: null,
			impassable: false,
			monsoon: null,
			continent: null,
			terrain_override: null,
			water: false
		}
	};
}
