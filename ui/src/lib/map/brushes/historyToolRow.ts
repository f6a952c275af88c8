// The history modes' tool (political, religion, culture, trade goods): the history brushes and the country creator.
import type { MapToolRow } from '../surface/mapTool';
import BrushTools from './BrushTools.svelte';

export const historyToolRow: MapToolRow = {
	component: BrushTools,
	// The saved files hold the countries created on the map: they are ordinary countries now.
	afterSave: ({ session }) => session.map.pendingCountries.clear()
};
