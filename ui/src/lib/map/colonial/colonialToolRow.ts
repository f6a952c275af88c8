// The colonial regions and trade companies modes' tool: painting and creating sets, over the session's colonial data.
import type { MapToolRow } from '../surface/mapTool';
import ColonialTools from './ColonialTools.svelte';
import { adoptSavedColonial } from './savedColonial';

export const colonialToolRow: MapToolRow = {
	component: ColonialTools,
	shown: (session, mode, side) => session.map.colonial.shown(mode, side),
	afterSave: ({ session, folder, adoptColors }) =>
		void session.map.colonial.afterSave(session.installPath, folder, (fresh) =>
			adoptColors((_mode, data, groupIndex) => adoptSavedColonial(data, groupIndex, fresh))
		)
};
