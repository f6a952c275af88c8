// The Scripted definitions view's row.
import { focusView } from '$lib/workspace/viewRef';
import { toolEntry } from '$lib/workspace/viewCatalog';
import { viewRow } from '$lib/workspace/viewRow';
import ScriptedOverlay from './ScriptedOverlay.svelte';

export const scriptedView = viewRow({
	kind: 'scripted',
	catalog: toolEntry('Scripted definitions', 'Scripting'),
	component: ScriptedOverlay,
	props: (view) => ({ focusName: view.focusKey }),
	menu: [{ section: 'scripting', place: 1, label: 'Scripted Triggers/Effects…', view: focusView('scripted') }],
	jumps: { overlay: { scripted: () => focusView('scripted') } }
});

declare module '$lib/workspace/viewRef' {
	interface ViewRefKinds {
		scripted: { kind: 'scripted'; focusKey?: string };
	}
}
