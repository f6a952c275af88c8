// The climate view's row: the climate tool's panel, with the climate or the winter mode.
import type { ClimateKey } from '$lib/workspace/viewRef';
import { entityEntry } from '$lib/workspace/viewCatalog';
import { viewRow } from '$lib/workspace/viewRow';
import ClimateView from './ClimateView.svelte';

export const climateEntityView = viewRow({
	kind: 'climate',
	catalog: entityEntry('Climate', () => 'Climate'),
	component: ClimateView,
	session: [],
	props: () => ({ embedded: true }),
	mapMode: (view) => ({ mode: view.key === 'winter' ? 'winter' : 'climate' })
});

declare module '$lib/workspace/viewRef' {
	interface ViewRefKinds {
		climate: { kind: 'climate'; key: ClimateKey };
	}
}
