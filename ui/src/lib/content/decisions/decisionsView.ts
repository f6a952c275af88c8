// The Decisions view's row.
import { countryView, plainView } from '$lib/workspace/viewRef';
import { toolEntry } from '$lib/workspace/viewCatalog';
import { viewRow } from '$lib/workspace/viewRow';
import DecisionsWindow from './DecisionsWindow.svelte';

export const decisionsView = viewRow({
	kind: 'decisions',
	catalog: toolEntry('Decisions', 'Game systems'),
	component: DecisionsWindow,
	props: (_view, tab) => ({ onjumpcountry: (tag: string) => tab.open(countryView(tag)) }),
	menu: [{ section: 'systems', place: 1, label: 'Decisions…', view: plainView('decisions') }],
	jumps: { overlay: { decisions: () => plainView('decisions') } }
});

declare module '$lib/workspace/viewRef' {
	interface ViewRefKinds {
		decisions: { kind: 'decisions' };
	}
}
