// The context flag a workspace window gives everything inside it; panels that find it drop their own frame.
import { getContext, setContext } from 'svelte';

export const WORKSPACE_WINDOW_KEY = 'rk-toolkit-workspace-window';

/** Called by the workspace window during its initialisation. */
export function markWorkspaceWindow(): void {
	setContext(WORKSPACE_WINDOW_KEY, true);
}

/** Called by a widget during its initialisation. */
export function inWorkspaceWindow(): boolean {
	return getContext<boolean | undefined>(WORKSPACE_WINDOW_KEY) === true;
}
