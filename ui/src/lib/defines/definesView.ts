// The Defines view's row.
import { plainView } from '$lib/workspace/viewRef';
import { toolEntry } from '$lib/workspace/viewCatalog';
import { viewRow } from '$lib/workspace/viewRow';
import DefinesWindow from './DefinesWindow.svelte';

export const definesView = viewRow({
	kind: 'defines',
	catalog: toolEntry('Defines', 'Scripting'),
	component: DefinesWindow,
	props: () => ({}),
	menu: [{ section: 'scripting', place: 4, label: 'Defines…', view: plainView('defines') }],
	jumps: { overlay: { defines: () => plainView('defines') } }
});

declare module '$lib/workspace/viewRef' {
	interface ViewRefKinds {
		defines: { kind: 'defines' };
	}
}
