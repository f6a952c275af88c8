// The country details record as `get_country_details` answers it: one country at the view date.
import type { DatedBlock } from './provinceDetails';

export type Rgb = [number, number, number];

export interface Personality {
	key: string;
	/** The date of the block that added it. */
	date: string;
}

export interface LeaderSkills {
	fire: number | null;
	shock: number | null;
	manuever: number | null;
	siege: number | null;
}

/** What a ruler, consort and heir share. */
interface PersonInfo {
	date: string;
	name: string | null;
	dynasty: string | null;
	adm: number | null;
	dip: number | null;
	mil: number | null;
	birth_date: string | null;
	female: boolean;
	culture: string | null;
	religion: string | null;
	personalities: Personality[];
	leader: LeaderSkills | null;
}

export interface RulerInfo extends PersonInfo {
	regent: boolean;
}

export interface ConsortInfo extends PersonInfo {
	death_date: string | null;
	regent: boolean;
	country_of_origin: string | null;
}

export interface HeirInfo extends PersonInfo {
	monarch_name: string | null;
	death_date: string | null;
	claim: number | null;
}

export interface MonarchName {
	/** The name token as written, quotes kept. */
	name: string;
	weight: string;
}

export interface NamePools {
	monarch_names: MonarchName[];
	leader_names: string[];
	ship_names: string[];
	army_names: string[];
	fleet_names: string[];
}

export interface ScriptPair {
	key: string;
	value: string;
}

export interface NationalIdea {
	name: string;
	localized_name: string;
	localized_desc: string;
	effects: ScriptPair[];
}

export interface NationalIdeas {
	name: string;
	localized_name: string;
	traditions_name: string;
	ambition_name: string;
	source_file: string;
	traditions: ScriptPair[];
	ideas: NationalIdea[];
	ambition: ScriptPair[];
}

export interface CountryDetails {
	tag: string;
	name: string;
	localized_name: string;
	adjective: string | null;
	color: Rgb | null;
	country_file: string | null;
	history_file: string | null;
	/** As many numbers as the file lists. */
	revolutionary_colors: number[] | null;
	graphical_culture: string | null;
	government: string | null;
	government_name: string | null;
	government_rank: number | null;
	religion: string | null;
	religion_name: string | null;
	primary_culture: string | null;
	primary_culture_name: string | null;
	technology_group: string | null;
	technology_group_name: string | null;
	unit_type: string | null;
	national_focus: string | null;
	mercantilism: number | null;
	elector: boolean;
	government_reforms: string[];
	accepted_cultures: string[];
	historical_rivals: string[];
	historical_friends: string[];
	capital: number | null;
	capital_name: string | null;
	ruler: RulerInfo | null;
	ruler_reason: string | null;
	queen: ConsortInfo | null;
	heir: HeirInfo | null;
	name_pools: NamePools;
	historical_idea_groups: string[];
	historical_units: string[];
	ideas: NationalIdeas | null;
	dated_blocks: DatedBlock[];
}
