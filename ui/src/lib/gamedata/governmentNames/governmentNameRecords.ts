// The government-name schemes as the core answers them (the list, a new scheme's text, a country's preview),
// and the folder, project file and title columns the window shares with the reader.

export const GOVERNMENT_NAMES_DIR = 'common/government_names';
export const GOVERNMENT_NAMES_PROJECT_FILE = 'common/government_names/zz_rktoolkit_government_names.txt';

/** The title columns in the order the files and the grid hold them. */
export const GOVERNMENT_NAME_COLUMNS = ['rank', 'ruler_male', 'ruler_female', 'consort_male', 'consort_female'] as const;
export type GovernmentNameColumn = (typeof GOVERNMENT_NAME_COLUMNS)[number];

export const GOVERNMENT_RANKS = [1, 2, 3] as const;

export interface GovernmentNameCell {
	role: GovernmentNameColumn;
	rank: number;
	loc_key: string;
	/** The localised text of loc_key, or its humanised form. */
	resolved: string;
}

export interface GovernmentNameScheme {
	key: string;
	file: string;
	origin: 'base' | 'mod';
	has_trigger: boolean;
	cells: GovernmentNameCell[];
	/** Keys of the block's other entries, each once. */
	raw_extra: string[];
	/** The block from its "{" through its "}" as written; "" when it could not be located. */
	raw: string;
}

export interface GovernmentNameList {
	dir: string;
	project_file: string;
	schemes: GovernmentNameScheme[];
}

/** `scaffold_government_name`: a new scheme's block (no final line feed) and its fifteen titles. */
export interface GovernmentNameScaffold {
	key: string;
	file: string;
	text: string;
	cells: GovernmentNameCell[];
}

/** `preview_government_name`: the scheme a country resolves to at a date. */
export interface GovernmentNamePreview {
	tag: string;
	rank: number;
	matchedKey: string | null;
	matchedFile: string | null;
	countryName: string | null;
	rulerName: string | null;
	approximate: boolean;
	skipped: string[];
}
