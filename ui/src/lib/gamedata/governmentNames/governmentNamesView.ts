// The Government names view's row.
import { focusView } from '$lib/workspace/viewRef';
import { toolEntry } from '$lib/workspace/viewCatalog';
import { viewRow } from '$lib/workspace/viewRow';
import GovernmentNamesWindow from './GovernmentNamesWindow.svelte';

export const governmentNamesView = viewRow({
	kind: 'government-names',
	catalog: toolEntry('Government names', 'Game systems'),
	component: GovernmentNamesWindow,
	props: (view, tab) => ({
		focusKey: view.focusKey ?? null,
		onfocused: () => tab.navigate(focusView('government-names'))
	}),
	menu: [{ section: 'systems', place: 4, label: 'Government names…', view: focusView('government-names') }],
	jumps: { overlay: { govnames: () => focusView('government-names') } }
});

declare module '$lib/workspace/viewRef' {
	interface ViewRefKinds {
		'government-names': { kind: 'government-names'; focusKey?: string };
	}
}
