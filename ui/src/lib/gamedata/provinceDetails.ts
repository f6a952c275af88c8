// The province details record as `get_province_details` answers it: one province at the view date.

/** A game key with its display name. */
export interface KeyName {
	key: string;
	name: string;
}

/** One province's history values; null where no statement set a value. */
export interface ProvinceHistoryFields {
	owner: string | null;
	controller: string | null;
	cores: string[];
	claims: string[];
	culture: string | null;
	religion: string | null;
	trade_goods: string | null;
	latent_trade_goods: string | null;
	base_tax: number | null;
	base_production: number | null;
	base_manpower: number | null;
	capital: string | null;
	is_city: boolean | null;
	hre: boolean | null;
	seat_in_parliament: boolean | null;
	discovered_by: string[];
	buildings: string[];
	native_size: number | null;
	native_ferocity: number | null;
	native_hostileness: number | null;
	center_of_trade: number | null;
	extra_cost: number | null;
	tribal_owner: string | null;
	reformation_center: string | null;
	local_autonomy: number | null;
	unrest: number | null;
	trade_company: string | null;
}

/** A history statement held as text. */
export interface RawStatement {
	/** "" for a value without key. */
	key: string;
	value: string;
	is_block: boolean;
}

/** One date-keyed block of the history file. */
export interface DatedBlock {
	/** As written in the file. */
	date: string;
	/** The block's date lies after the view date. */
	post_start: boolean;
	/** How many earlier blocks of the file carry the same date text. */
	occurrence_index: number;
	entries: RawStatement[];
}

export interface ProvinceGeography {
	area: KeyName | null;
	region: KeyName | null;
	superregion: KeyName | null;
	trade_node: KeyName | null;
	climate: KeyName | null;
	winter: KeyName | null;
	impassable: boolean;
	monsoon: KeyName | null;
	continent: KeyName | null;
	terrain_override: KeyName | null;
	water: boolean;
}

export interface ProvinceDetails {
	id: number;
	/** The history file found, or the one proposed while `exists` is false. */
	file: string;
	exists: boolean;
	localized_name: string;
	definition_name: string;
	owner: string | null;
	/** After the undated statements. */
	top_level: ProvinceHistoryFields;
	/** After the undated statements and the blocks dated on or before the view date. */
	effective_1444: ProvinceHistoryFields;
	/** The top-level statements no field takes, dated blocks included. */
	raw_remainder: RawStatement[];
	/** In file order. */
	dated_blocks: DatedBlock[];
	geography: ProvinceGeography;
}
