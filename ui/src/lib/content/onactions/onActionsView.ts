// The On actions view's row.
import { plainView } from '$lib/workspace/viewRef';
import { viewRow } from '$lib/workspace/viewRow';
import OnActionsWindow from './OnActionsWindow.svelte';

export const onActionsView = viewRow({
	kind: 'on-actions',
	component: OnActionsWindow,
	session: ['installPath', 'modPath', 'queue', 'saves'],
	props: () => ({}),
	menu: [{ section: 'scripting', place: 2, label: 'On Actions…', view: plainView('on-actions') }],
	jumps: { overlay: { onactions: () => plainView('on-actions') } }
});
