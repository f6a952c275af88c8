// The Estates view's row.
import { countryView, focusView } from '$lib/workspace/viewRef';
import { toolEntry } from '$lib/workspace/viewCatalog';
import { viewRow } from '$lib/workspace/viewRow';
import EstatesWindow from './EstatesWindow.svelte';

export const estatesView = viewRow({
	kind: 'estates',
	catalog: toolEntry('Estates', 'Game systems', { w: 920, h: 680 }),
	component: EstatesWindow,
	props: (view, tab) => ({
		focusKey: view.focusKey ?? null,
		onfocused: () => tab.navigate(focusView('estates')),
		onopencountry: (tag: string) => tab.open(countryView(tag))
	}),
	menu: [{ section: 'systems', place: 5, label: 'Estates…', view: focusView('estates') }],
	jumps: { overlay: { estates: () => focusView('estates') } }
});

declare module '$lib/workspace/viewRef' {
	interface ViewRefKinds {
		estates: { kind: 'estates'; focusKey?: string };
	}
}
