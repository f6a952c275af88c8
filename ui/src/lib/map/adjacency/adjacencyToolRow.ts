// The provinces mode's tool: the straits-and-canals layer and its editing.
import type { MapToolRow } from '../surface/mapTool';
import AdjacencyTools from './AdjacencyTools.svelte';

export const adjacencyToolRow: MapToolRow = {
	component: AdjacencyTools,
	// Its lines run between the province centres.
	centres: true,
	afterSave: ({ session, folder }) => void session.map.adjacencies.reloadAfterSave(folder)
};
