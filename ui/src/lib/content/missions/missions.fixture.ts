// Small mission series for the Missions view's tests, numbered as the core lists them.
import { renumberMissions } from './boardChanges';
import { missionRecord, seriesRecord, type ListedSeries, type Mission } from './missionRecords';

/** A mission with its key and the fields given; the series it goes into numbers its paths. */
export const mission = (key: string, fields: Partial<Mission> = {}): Mission => missionRecord([], key, 0, fields);

export function series(key: string, missions: Mission[], fields: Partial<ListedSeries> = {}): ListedSeries {
	const made = seriesRecord(key, 'missions/00_rk_missions.txt', { missions, ...fields });
	renumberMissions(made);
	return made;
}

/** rk_swe_missions of testdata: baltic, navy requiring baltic, trade requiring navy. */
export function sweden(): ListedSeries {
	return series('rk_swe_missions', [
		mission('rk_swe_baltic', { position: 1, hasRequiredBlock: true, icon: 'mission_build_fleet' }),
		mission('rk_swe_navy', { position: 2, requiredMissions: ['rk_swe_baltic'], hasRequiredBlock: true }),
		mission('rk_swe_trade', { position: 3, requiredMissions: ['rk_swe_navy'], hasRequiredBlock: true })
	]);
}
