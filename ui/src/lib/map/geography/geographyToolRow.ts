// The areas and regions modes' tool: painting and creating areas and regions, over the session's geography.
import type { MapToolRow } from '../surface/mapTool';
import type { GeoMode } from './geographyCreate';
import GeographyTools from './GeographyTools.svelte';
import { adoptSavedGeography } from './savedGeography';

export const geographyToolRow: MapToolRow = {
	component: GeographyTools,
	shown: (session, mode, side) => session.map.geography.shown(mode, side),
	// The saved network names the areas or regions now: new ones take the core's colour at once.
	afterSave: ({ session, folder, date, adoptColors }) =>
		void session.map.geography.afterSave(session.installPath, folder, date, (network) =>
			adoptColors((mode, data, groupIndex) => adoptSavedGeography(mode as GeoMode, data, groupIndex, network))
		)
};
