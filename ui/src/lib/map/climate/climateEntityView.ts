// The climate view's row: the climate tool's panel, with the climate or the winter mode.
import { viewRow } from '$lib/workspace/viewRow';
import ClimateView from './ClimateView.svelte';

export const climateEntityView = viewRow({
	kind: 'climate',
	component: ClimateView,
	session: [],
	props: () => ({ embedded: true }),
	mapMode: (view) => ({ mode: view.key === 'winter' ? 'winter' : 'climate' })
});
