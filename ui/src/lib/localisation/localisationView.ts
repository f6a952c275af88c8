// The Localisation view's row.
import { plainView } from '$lib/workspace/viewRef';
import { viewRow } from '$lib/workspace/viewRow';
import LocalisationWindow from './LocalisationWindow.svelte';

export const localisationView = viewRow({
	kind: 'localisation',
	component: LocalisationWindow,
	session: ['installPath', 'modPath', 'queue'],
	props: () => ({}),
	menu: [{ section: 'scripting', place: 3, label: 'Localisation…', view: plainView('localisation') }],
	jumps: { overlay: { localisation: () => plainView('localisation') } }
});
