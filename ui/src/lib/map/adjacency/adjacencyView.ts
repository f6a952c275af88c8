// The adjacency view's row: a row of the adjacency table, shown while the map's working rows hold it.
import { entityEntry } from '$lib/workspace/viewCatalog';
import { viewRow } from '$lib/workspace/viewRow';
import AdjacencyPanel from './AdjacencyPanel.svelte';
import type { AdjacencyModel } from './adjacencyModel.svelte';

export const adjacencyEntityView = viewRow({
	kind: 'adjacency',
	catalog: entityEntry('Adjacency', (v) => `Adjacency ${'index' in v ? v.index + 1 : ''}`),
	component: AdjacencyPanel,
	session: [],
	shows: (view, host: { adjacencies: AdjacencyModel }) => host.adjacencies.rows[view.index] !== undefined,
	props: (view, tab, host: { adjacencies: AdjacencyModel }) => ({
		embedded: true,
		model: host.adjacencies,
		index: view.index,
		onclose: () => tab.close()
	}),
	mapMode: () => ({ mode: 'provinces' })
});

declare module '$lib/workspace/viewRef' {
	interface ViewRefKinds {
		adjacency: { kind: 'adjacency'; index: number };
	}
}
