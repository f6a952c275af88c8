// The Mechanics view's row: one view for every family, the Ideas entry opening it on the generic idea groups.
import { focusView, mechanicsView as mechanicsOf, plainView } from '$lib/workspace/viewRef';
import { toolEntry } from '$lib/workspace/viewCatalog';
import { viewRow } from '$lib/workspace/viewRow';
import MechanicsWindow from './MechanicsWindow.svelte';

export const mechanicsView = viewRow({
	kind: 'mechanics',
	catalog: toolEntry('Mechanics', 'Game systems', undefined, { extras: [{ label: 'Ideas', view: mechanicsOf('idea_groups') }] }),
	component: MechanicsWindow,
	props: (view, tab) => ({
		family: view.family,
		focusKey: view.focusKey,
		onopenevents: () => tab.open(plainView('events')),
		onopennaming: () => tab.open(focusView('government-names')),
		onfamily: (id: string) => tab.navigate(mechanicsOf(id))
	}),
	menu: [
		{
			section: 'systems',
			place: 8,
			label: 'Ideas…',
			view: mechanicsOf('idea_groups'),
			title: 'Generic idea groups (common/ideas with a category) — national TAG ideas are edited in the country panel'
		},
		{ section: 'systems', place: 9, label: 'Mechanics…', view: mechanicsOf() }
	],
	jumps: { overlay: { mechanics: (family) => mechanicsOf(family) } }
});

declare module '$lib/workspace/viewRef' {
	interface ViewRefKinds {
		mechanics: { kind: 'mechanics'; family?: string; focusKey?: string };
	}
}
