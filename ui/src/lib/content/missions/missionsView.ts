// The Missions view's row.
import { missionsView as missionsOf } from '$lib/workspace/viewRef';
import { viewRow } from '$lib/workspace/viewRow';
import MissionsWindow from './MissionsWindow.svelte';

export const missionsView = viewRow({
	kind: 'missions',
	component: MissionsWindow,
	session: ['installPath', 'modPath', 'queue', 'date', 'saves'],
	props: (view) => ({ tag: view.tag }),
	menu: [{ section: 'systems', place: 3, label: 'Missions…', view: missionsOf() }],
	jumps: { overlay: { missions: () => missionsOf() } }
});
