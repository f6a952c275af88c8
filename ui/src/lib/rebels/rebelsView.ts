// The Rebels view's row.
import { plainView, provinceView } from '$lib/workspace/viewRef';
import { toolEntry } from '$lib/workspace/viewCatalog';
import { viewRow } from '$lib/workspace/viewRow';
import RebelsWindow from './RebelsWindow.svelte';

export const rebelsView = viewRow({
	kind: 'rebels',
	catalog: toolEntry('Rebels', 'Game systems'),
	component: RebelsWindow,
	props: (_view, tab) => ({ onopenprovince: (id: number) => tab.open(provinceView(id)) }),
	menu: [{ section: 'systems', place: 6, label: 'Rebels…', view: plainView('rebels') }],
	jumps: { overlay: { rebels: () => plainView('rebels') } }
});

declare module '$lib/workspace/viewRef' {
	interface ViewRefKinds {
		rebels: { kind: 'rebels' };
	}
}
