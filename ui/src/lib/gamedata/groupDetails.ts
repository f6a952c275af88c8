// The culture and religion records as `get_culture_details` and `get_religion_details` answer them, and the
// new group's text that the two scaffold commands answer.
import type { Color } from '$lib/kit/colorValue';
import type { ScriptPair } from './countryDetails';

/** An entry of a block that no field models; a block's value is "{ … }". */
export interface RawEntry {
	key: string;
	kind: 'block' | 'scalar';
	value: string;
}

export interface CultureDetails {
	key: string;
	group_key: string;
	group_name: string;
	localized_name: string;
	primary: string | null;
	male_names: string[];
	female_names: string[];
	dynasty_names: string[];
	male_names_present: boolean;
	female_names_present: boolean;
	dynasty_names_present: boolean;
	group_male_names: string[];
	group_female_names: string[];
	group_dynasty_names: string[];
	group_male_names_present: boolean;
	group_female_names_present: boolean;
	group_dynasty_names_present: boolean;
	group_graphical_culture: string | null;
	group_second_graphical_culture: string | null;
	raw_remainder: RawEntry[];
	source_file: string;
	raw_block_text: string;
	primary_count: number;
	primary_tags: string[];
	accepted_count: number;
	accepted_tags: string[];
	province_count: number;
	sample_provinces: number[];
}

export interface ReligionDetails {
	key: string;
	group_key: string;
	group_name: string;
	localized_name: string;
	/** As written: not clamped to 0..255. */
	color: [number, number, number] | null;
	icon: number | null;
	country_modifiers: ScriptPair[];
	province_modifiers: ScriptPair[];
	heretics: string[];
	enable_date: string | null;
	features: string[];
	raw_remainder: RawEntry[];
	source_file: string;
	raw_block_text: string;
	country_count: number;
	province_count: number;
	sample_tags: string[];
	sample_provinces: number[];
}

export interface GroupScaffold {
	group_key: string;
	group_name: string;
	/** From the key to the closing brace, without a final line feed. */
	block: string;
	source_file: string;
}

/** What the culture and religion records share: the panel frame shows these. */
export type GroupMember = Pick<
	CultureDetails & ReligionDetails,
	'key' | 'group_key' | 'group_name' | 'localized_name' | 'raw_remainder' | 'source_file' | 'raw_block_text' | 'province_count' | 'sample_provinces'
>;

/** What the culture and religion views take alike, beside the session they read. */
export interface GroupPanelProps {
	/** A colour chosen for the entry, for the map's colours. */
	oncolor?: (key: string, color: Color) => void;
	onjumpcountry?: (tag: string) => void;
	onjumpprovince?: (id: number) => void;
	onclose?: () => void;
}
