// The rows of Find in Project and Project changes.
import { viewRow } from '$lib/workspace/viewRow';
import FindInProjectWindow from './FindInProjectWindow.svelte';
import type { FindRoute } from './hitRoute';
import ProjectChangesWindow from './ProjectChangesWindow.svelte';

export const searchView = viewRow({
	kind: 'search',
	component: FindInProjectWindow,
	session: ['installPath', 'modPath'],
	props: (_view, tab, host: { route(route: FindRoute): void }) => ({
		onroute: (route: FindRoute) => host.route(route),
		onclose: () => tab.close()
	})
});

export const projectChangesView = viewRow({
	kind: 'project-changes',
	component: ProjectChangesWindow,
	session: ['installPath', 'modPath'],
	props: (_view, tab) => ({ onclose: () => tab.close() })
});
