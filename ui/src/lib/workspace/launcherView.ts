// The new tab's row: the catalogue of views, its picks opened through the editor's hook.
import ViewLauncher from './ViewLauncher.svelte';
import type { ViewRef } from './viewRef';
import { toolEntry } from './viewCatalog';
import { viewRow } from './viewRow';
import type { Workspace } from './workspace.svelte';

interface LauncherHost {
	workspace: Workspace;
	/** The catalogue's open hook: a map-bound view first shows its map mode. */
	launcherOpen(view: ViewRef, open: () => void): void;
}

export const launcherView = viewRow({
	kind: 'new-tab',
	catalog: toolEntry('New tab', undefined, { w: 680, h: 520 }, { singleton: false }),
	component: ViewLauncher,
	props: (_view, tab, host: LauncherHost) => ({
		workspace: host.workspace,
		tabId: tab.id,
		onopen: (view: ViewRef, open: () => void) => host.launcherOpen(view, open)
	})
});

declare module '$lib/workspace/viewRef' {
	interface ViewRefKinds {
		'new-tab': { kind: 'new-tab' };
	}
}
