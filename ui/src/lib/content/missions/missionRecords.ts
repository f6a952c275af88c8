// The series rows of `get_mission_series`, one series with its missions from `get_series_missions`, the potential answers of `evaluate_series_potential` as the
// Missions view holds them, and the file and icon of new series and missions.
import type { BlockPath } from '$lib/edits/typedEdit';

export const MISSIONS_FILE = 'missions/zz_rktoolkit_missions.txt';
export const NEW_MISSION_ICON = 'mission_build_up_to_force_limit';
/** The icon picker offers the sprites whose names begin with this. */
export const MISSION_ICON_PREFIX = 'mission_';

export interface Mission {
	key: string;
	icon: string | null;
	position: number | null;
	ordinal: number;
	effectivePosition: number;
	requiredMissions: string[];
	completedBy: string | null;
	title: string;
	titleKey: string;
	descKey: string;
	titleLoc: string | null;
	descLoc: string | null;
	path: BlockPath;
	triggerPath: BlockPath;
	effectPath: BlockPath;
	provincesPath: BlockPath;
	requiredPath: BlockPath;
	hasTrigger: boolean;
	hasEffect: boolean;
	hasProvinces: boolean;
	hasRequiredBlock: boolean;
	/** Added on the board and not saved yet. */
	pending?: boolean;
}

export interface MissionSeries {
	key: string;
	file: string;
	origin: 'mod' | 'base';
	slot: number | null;
	generic: boolean;
	ai: boolean;
	hasCountryShield: boolean;
	hasPotential: boolean;
	path: BlockPath;
	potentialPath: BlockPath;
	missions: Mission[];
}

/** One row of `get_mission_series`: a series without its missions, with their titles for the search. */
export interface SeriesRow extends Omit<MissionSeries, 'missions'> {
	missionTitles: string[];
}

/** A series as the view lists and shows it. */
export interface ListedSeries extends MissionSeries {
	/** Listed from its row: its missions are asked for when it is put on the board. */
	partial?: boolean;
	/** The missions' titles of a row, which the list searches before the missions are read. */
	missionTitles?: string[];
	/** Created in the view and not saved yet. */
	pending?: boolean;
	/** The country it was created for. */
	forTag?: string;
	/** Put on the board from "Possibly received". */
	approximate?: boolean;
}

export interface SeriesEvaluation {
	key: string;
	file: string;
	yes: string[];
	unknown: string[];
	unevaluated: string[];
}

/** A row as the list holds it, its missions not read yet. */
export function listedRow(row: SeriesRow): ListedSeries {
	return { ...row, missions: [], partial: true };
}

/** Series are matched by file and key. */
export function seriesId(series: { file: string; key: string }): string {
	return `${series.file}\u0000${series.key}`;
}

/** One series block: its file and its element, which tell two blocks of one key apart. */
export function seriesBlockId(series: { file: string; path: BlockPath }): string {
	return `${series.file}\u0000${series.path[0] ?? ''}`;
}

/** Mission `key` at `ordinal` in the series at `seriesPath`, as a file without localisation lists it; `fields` replace the rest. */
export function missionRecord(seriesPath: BlockPath, key: string, ordinal: number, fields: Partial<Mission> = {}): Mission {
	const path = [...seriesPath, key];
	const position = fields.position ?? null;
	return {
		key,
		icon: null,
		position,
		ordinal,
		effectivePosition: position ?? ordinal,
		requiredMissions: [],
		completedBy: null,
		title: key,
		titleKey: `${key}_title`,
		descKey: `${key}_desc`,
		titleLoc: null,
		descLoc: null,
		path,
		triggerPath: [...path, 'trigger'],
		effectPath: [...path, 'effect'],
		provincesPath: [...path, 'provinces_to_highlight'],
		requiredPath: [...path, 'required_missions'],
		hasTrigger: false,
		hasEffect: false,
		hasProvinces: false,
		hasRequiredBlock: false,
		...fields
	};
}

/** Series `key`, the first block of its key in `file`, without missions unless `fields` give them. */
export function seriesRecord(key: string, file: string, fields: Partial<ListedSeries> = {}): ListedSeries {
	return {
		key,
		file,
		origin: 'base',
		slot: 1,
		generic: false,
		ai: true,
		hasCountryShield: true,
		hasPotential: true,
		path: [key],
		potentialPath: [key, 'potential'],
		missions: [],
		...fields
	};
}
