// The records the rebel commands answer, as the core writes them: every field always present, a missing
// optional value null, a missing list []. Field names and order follow the core's JSON writers.
import type { FileOrigin, ScriptBlock } from '$lib/mechanics/types';

/** How a rebel type's scalar line is presented and checked. */
export type RebelScalarKind = 'num' | 'int' | 'bool' | 'enum' | 'str';

/** One of the 26 scalar lines a rebel type is edited by. */
export interface RebelScalarField {
	key: string;
	kind: RebelScalarKind;
	present: boolean;
	/** The scalar text, trimmed; "" when not present. */
	value: string;
	/** The allowed values of an "enum" field; [] for other kinds. */
	options: string[];
}

/** One rebel type of common/rebel_types. */
export interface RebelFaction {
	key: string;
	file: string;
	origin: FileOrigin;
	/** The title text, else the humanized key. */
	title: string;
	nameKey: string;
	nameLoc: string | null;
	titleKey: string;
	titleLoc: string | null;
	descKey: string;
	descLoc: string | null;
	color: [number, number, number] | null;
	scalars: RebelScalarField[];
	scriptBlocks: ScriptBlock[];
	rawExtra: string[];
	/** The block's text from "{" to "}"; "" when it cannot be located. */
	raw: string;
}

/** The factions of `get_rebels`, each with every field of the tables (see readRebelFactionAnswer). */
export interface RebelFactionList {
	factions: RebelFaction[];
	/** Where new rebel types are written. */
	projectFile: string;
}

/** A province whose history starts it in revolt of a faction at the view date. */
export interface RebelProvince {
	id: number;
	name: string;
	/** The dated block's key as written; null for the undated part. */
	date: string | null;
}

