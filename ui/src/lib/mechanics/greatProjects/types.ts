// The great-project records of the province panel's Monuments tab, as the core answers them: one project with
// its scalars, blocks and four tiers, a province's list, the monuments to copy from, and a copy's texts.
import type { FileOrigin, KeyValueRow } from '../types';

export type GreatProjectScalarKind = 'int' | 'str' | 'bool' | 'enum';

/** A line of the project or of a tier; `path` is relative to the project's block, the line's key last. */
export interface GreatProjectScalarField {
	key: string;
	path: string[];
	kind: GreatProjectScalarKind;
	present: boolean;
	value: string;
	options: string[];
}

export interface GreatProjectModifierBlock {
	name: string;
	path: string[];
	present: boolean;
	flat: boolean;
	rows: KeyValueRow[];
}

export interface GreatProjectScriptBlock {
	name: string;
	path: string[];
	registry: 'triggers' | 'effects';
	present: boolean;
}

export interface ProjectTier {
	index: number;
	present: boolean;
	/** months, then factor. */
	scalars: GreatProjectScalarField[];
	/** province_modifiers, area_modifier, country_modifiers. */
	modifierBlocks: GreatProjectModifierBlock[];
	/** on_upgraded. */
	scriptBlocks: GreatProjectScriptBlock[];
	rawExtra: string[];
}

export interface GreatProjectDetail {
	key: string;
	file: string;
	origin: FileOrigin;
	start: number;
	projectType: string;
	nameKey: string;
	nameLoc: string | null;
	descKey: string;
	descLoc: string | null;
	scalars: GreatProjectScalarField[];
	scriptBlocks: GreatProjectScriptBlock[];
	tiers: ProjectTier[];
	sprite: string | null;
	rawExtra: string[];
	/** From "{" to "}", with the pending edits of its load. */
	raw: string;
}

export interface ProvinceMonuments {
	monuments: GreatProjectDetail[];
	projectFile: string;
}

export interface MonumentSummary {
	key: string;
	name: string;
	start: number;
	projectType: string;
	sprite: string | null;
}

export interface GreatProjectScaffold {
	key: string;
	file: string;
	text: string;
	gfxFile: string;
	gfxText: string;
	sourceSprite: string | null;
	locEntries: KeyValueRow[];
}

/** Where new great projects go until an answer names the file. */
export const GREAT_PROJECT_FILE = 'common/great_projects/zz_rktoolkit_great_projects.txt';
