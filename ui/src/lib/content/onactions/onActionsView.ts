// The On actions view's row.
import { plainView } from '$lib/workspace/viewRef';
import { toolEntry } from '$lib/workspace/viewCatalog';
import { viewRow } from '$lib/workspace/viewRow';
import OnActionsWindow from './OnActionsWindow.svelte';

export const onActionsView = viewRow({
	kind: 'on-actions',
	catalog: toolEntry('On actions', 'Scripting'),
	component: OnActionsWindow,
	props: () => ({}),
	menu: [{ section: 'scripting', place: 2, label: 'On Actions…', view: plainView('on-actions') }],
	jumps: { overlay: { onactions: () => plainView('on-actions') } }
});

declare module '$lib/workspace/viewRef' {
	interface ViewRefKinds {
		'on-actions': { kind: 'on-actions' };
	}
}
