// The Localisation view's row.
import { plainView } from '$lib/workspace/viewRef';
import { toolEntry } from '$lib/workspace/viewCatalog';
import { viewRow } from '$lib/workspace/viewRow';
import LocalisationWindow from './LocalisationWindow.svelte';

export const localisationView = viewRow({
	kind: 'localisation',
	catalog: toolEntry('Localisation', 'Scripting'),
	component: LocalisationWindow,
	props: () => ({}),
	menu: [{ section: 'scripting', place: 3, label: 'Localisation…', view: plainView('localisation') }],
	jumps: { overlay: { localisation: () => plainView('localisation') } }
});

declare module '$lib/workspace/viewRef' {
	interface ViewRefKinds {
		localisation: { kind: 'localisation' };
	}
}
