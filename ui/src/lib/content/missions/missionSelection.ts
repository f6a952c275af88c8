// Which series the Missions view offers: those a country receives by the potential answers (with the unsaved
// ones made for it and the possibly received ones the user added), those it possibly receives, and the full
// list grouped by file for "All series".
import { seriesBlockId, seriesId, type ListedSeries, type SeriesEvaluation } from './missionRecords';

export interface CountrySeries {
	/** Every listed series the answers say the country receives, the unsaved series created for it, then the
	 * possibly received ones chosen (marked approximate); in list order. */
	board: ListedSeries[];
	/** The series it possibly receives that are not on its board. */
	possible: ListedSeries[];
}

/** The series of `tag` by its potential answers; `added` holds the block ids of the possibly received ones chosen. */
export function countrySeries(
	listed: readonly ListedSeries[],
	evaluations: readonly SeriesEvaluation[],
	tag: string,
	added: ReadonlySet<string>
): CountrySeries {
	const answers = new Map(evaluations.map((row) => [seriesId(row), row]));
	const board: ListedSeries[] = [];
	const possible: ListedSeries[] = [];
	for (const series of listed) {
		if (series.pending) {
			if (series.forTag === tag) board.push(series);
			continue;
		}
		const answer = answers.get(seriesId(series));
		if (answer?.yes.includes(tag)) board.push(series);
		else if (answer?.unknown.includes(tag)) {
			if (added.has(seriesBlockId(series))) board.push({ ...series, approximate: true });
			else possible.push(series);
		}
	}
	return { board, possible };
}

export interface SeriesGroup {
	file: string;
	series: ListedSeries[];
}

/** "All series": those whose key, file or a mission title holds the text (any case), grouped by file in list order. */
export function seriesGroups(listed: readonly ListedSeries[], query: string): SeriesGroup[] {
	const text = query.trim().toLowerCase();
	const groups = new Map<string, ListedSeries[]>();
	for (const series of listed) {
		const matches =
			text === '' ||
			series.key.toLowerCase().includes(text) ||
			series.file.toLowerCase().includes(text) ||
			(series.missionTitles ?? series.missions.map((mission) => mission.title)).some((title) => title.toLowerCase().includes(text));
		if (!matches) continue;
		const group = groups.get(series.file);
		if (group) group.push(series);
		else groups.set(series.file, [series]);
	}
	return [...groups].map(([file, series]) => ({ file, series }));
}
