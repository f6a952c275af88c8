// The adjacency view's row: a row of the adjacency table, shown while the map's working rows hold it.
import { projectArgs } from '$lib/workspace/entitySearchProviders';
import { entityEntry } from '$lib/workspace/viewCatalog';
import { adjacencyView } from '$lib/workspace/viewRef';
import { viewRow } from '$lib/workspace/viewRow';
import AdjacencyPanel from './AdjacencyPanel.svelte';
import type { Session } from '$lib/session/sessionContext';

/** A strait or canal is known by its comment, or by the provinces it joins when it has none. */
export function adjacencyLabel(row: { from: number; to: number; comment: string }): string {
	const comment = (row.comment ?? '').trim();
	return comment !== '' ? comment : `${row.from} → ${row.to}`;
}

export const adjacencyEntityView = viewRow({
	kind: 'adjacency',
	catalog: entityEntry('Adjacency', (v) => `Adjacency ${'index' in v ? v.index + 1 : ''}`, {
		placeholder: 'Search straits and canals…',
		load: async (call, project) =>
			((await call<{ rows?: { from: number; to: number; kind: string; comment: string }[] }>('get_adjacencies', projectArgs(project))).rows ?? []).map(
				(row, index) => ({ id: String(index), label: adjacencyLabel(row), hint: row.kind ?? '', view: adjacencyView(index) })
			)
	}),
	component: AdjacencyPanel,
	shows: (view, host: { session: Session }) => host.session.map.adjacencies.rows[view.index] !== undefined,
	props: (view, tab, host: { session: Session }) => ({
		embedded: true,
		model: host.session.map.adjacencies,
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
