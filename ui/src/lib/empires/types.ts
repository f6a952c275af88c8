// The records the empire commands answer, as the core writes them.

/** `get_hre_members`: the provinces inside the empire at the view date. */
export interface HreMembers {
	provinceCount: number;
	/** Ascending, no repeats. */
	provinceIds: number[];
	date: string;
}

export interface ElectorCountry {
	tag: string;
	name: string;
}

/** A country that has a history file, so it could be made an elector. */
export interface ElectorCandidate {
	tag: string;
	name: string;
	/** "history/countries/" and the file name as listed. */
	historyFile: string;
}

/** `get_hre_electors`: electors ordered by tag, candidates by name. */
export interface HreElectors {
	electors: ElectorCountry[];
	candidates: ElectorCandidate[];
}

/** One succession of an emperor. */
export interface EmperorEntry {
	/** The dated block's key as written; "1444.11.11" for the undated statement. */
	date: string;
	/** As written; empty or only "-" is a vacancy. */
	tag: string;
	name: string;
	file: string;
	/** Among the blocks of that file with the same key text. */
	occurrenceIndex: number;
	postSelected: boolean;
	validTag: boolean;
	isSubject: boolean;
	/** The entry of the file's undated statement, edited where it stands rather than in a dated block. */
	undated: boolean;
}

export type EmpireKind = 'hre' | 'celestial';

/** `get_emperor_timeline`. */
export interface EmperorTimeline {
	kind: string;
	emperorKey: string;
	/** Where new successions go. */
	writeFile: string;
	writeFileExists: boolean;
	entries: EmperorEntry[];
	date: string;
	current: string | null;
	currentName: string | null;
}
