// The climate view's row: the climate tool's panel, with the climate or the winter mode.
import type { EntityItem } from '$lib/workspace/entitySearchProviders';
import { entityEntry } from '$lib/workspace/viewCatalog';
import { climateView, type ClimateKey } from '$lib/workspace/viewRef';
import { viewRow } from '$lib/workspace/viewRow';
import ClimateView from './ClimateView.svelte';

const CLIMATE_ITEMS: EntityItem[] = [
	{ id: 'climate', label: 'Climate zones', hint: 'tropical · arid · arctic', view: climateView('climate') },
	{ id: 'winter', label: 'Winter severity', hint: 'mild · normal · severe', view: climateView('winter') }
];

export const climateEntityView = viewRow({
	kind: 'climate',
	catalog: entityEntry('Climate', () => 'Climate', {
		placeholder: 'Search climate slots…',
		load: async () => CLIMATE_ITEMS.map((item) => ({ ...item }))
	}),
	component: ClimateView,
	props: () => ({ embedded: true }),
	mapMode: (view) => ({ mode: view.key === 'winter' ? 'winter' : 'climate' })
});

declare module '$lib/workspace/viewRef' {
	interface ViewRefKinds {
		climate: { kind: 'climate'; key: ClimateKey };
	}
}
