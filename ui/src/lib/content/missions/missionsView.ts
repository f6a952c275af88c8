// The Missions view's row.
import { missionsView as missionsOf } from '$lib/workspace/viewRef';
import { toolEntry } from '$lib/workspace/viewCatalog';
import { viewRow } from '$lib/workspace/viewRow';
import MissionsWindow from './MissionsWindow.svelte';

export const missionsView = viewRow({
	kind: 'missions',
	catalog: toolEntry('Missions', 'Game systems'),
	component: MissionsWindow,
	props: (view) => ({ tag: view.tag }),
	menu: [{ section: 'systems', place: 3, label: 'Missions…', view: missionsOf() }],
	jumps: { overlay: { missions: () => missionsOf() } }
});

declare module '$lib/workspace/viewRef' {
	interface ViewRefKinds {
		missions: { kind: 'missions'; tag?: string };
	}
}
