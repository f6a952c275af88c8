// The records the estate commands answer, as the core writes them: every field always present, a missing
// optional value null, a missing list []. Field names and order follow the core's JSON writers.
import type { FileOrigin, KeyValueRow, ScalarKind } from '../types';

export type EstateKind = 'estate' | 'privilege' | 'agenda';

/** How the view reads an object's icon value: a frame of the estate icon strip, a sprite name, or not at all. */
export type EstateIconKind = 'none' | 'index' | 'sprite';

/** One `key = value` line of an estate object. */
export interface EstateScalar {
	key: string;
	kind: ScalarKind;
	present: boolean;
	value: string;
}

export interface EstateModifierBlock {
	name: string;
	present: boolean;
	flat: boolean;
	rows: KeyValueRow[];
}

export interface EstateScriptBlock {
	name: string;
	registry: 'triggers' | 'effects';
	present: boolean;
}

/** One estate, privilege or agenda as read from its file. */
export interface EstateObject {
	kind: EstateKind;
	key: string;
	file: string;
	origin: FileOrigin;
	name: string;
	locKey: string;
	descKey: string;
	descLoc: string | null;
	icon: string | null;
	iconKind: EstateIconKind;
	color: [number, number, number] | null;
	scalars: EstateScalar[];
	modifierBlocks: EstateModifierBlock[];
	scriptBlocks: EstateScriptBlock[];
	privileges: string[];
	agendas: string[];
	rawExtra: string[];
	raw: string;
}

/** The answer of `get_estates`. */
export interface EstateCatalog {
	estates: EstateObject[];
	privileges: EstateObject[];
	agendas: EstateObject[];
	estatesProjectFile: string;
	privilegesProjectFile: string;
	agendasProjectFile: string;
}

/** One grant of a country's history: top level (date null) or in a dated block counted at the view date. */
export interface StartingPrivilege {
	privilege: string;
	name: string;
	estate: string | null;
	/** The dated block's key as written. */
	date: string | null;
}

export interface PrivilegeSummary {
	key: string;
	name: string;
	/** "" when no privilege object has the key. */
	file: string;
}

export interface EstateSummary {
	key: string;
	name: string;
	icon: string | null;
	privileges: PrivilegeSummary[];
}

/** The answer of `get_country_estates`. */
export interface CountryEstates {
	tag: string;
	file: string;
	starting: StartingPrivilege[];
	estates: EstateSummary[];
}

/** One country whose history grants a privilege; an answer of `get_privilege_holders` lists them by tag. */
export interface PrivilegeHolder {
	tag: string;
	name: string;
	/** The first dated block granting it; null when only the top level does. */
	date: string | null;
}

/** The answer of `scaffold_estate_object`. */
export interface EstateScaffold {
	key: string;
	file: string;
	/** Without a line break after the final "}". */
	text: string;
	locNameKey: string;
	locDescKey: string;
	locName: string;
}
