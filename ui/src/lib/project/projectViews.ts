// The rows of Find in Project and Project changes.
import { toolEntry } from '$lib/workspace/viewCatalog';
import { viewRow } from '$lib/workspace/viewRow';
import FindInProjectWindow from './FindInProjectWindow.svelte';
import type { FindRoute } from './hitRoute';
import ProjectChangesWindow from './ProjectChangesWindow.svelte';

export const searchView = viewRow({
	kind: 'search',
	catalog: toolEntry('Search', 'Workspace', { w: 760, h: 560 }),
	component: FindInProjectWindow,
	props: (_view, tab, host: { route(route: FindRoute): void }) => ({
		onroute: (route: FindRoute) => host.route(route),
		onclose: () => tab.close()
	})
});

export const projectChangesView = viewRow({
	kind: 'project-changes',
	catalog: toolEntry('Project changes', 'Workspace'),
	component: ProjectChangesWindow,
	props: (_view, tab) => ({ onclose: () => tab.close() })
});

declare module '$lib/workspace/viewRef' {
	interface ViewRefKinds {
		search: { kind: 'search' };
		'project-changes': { kind: 'project-changes' };
	}
}
