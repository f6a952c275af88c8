// The Events view's row.
import { countryView, plainView } from '$lib/workspace/viewRef';
import { toolEntry } from '$lib/workspace/viewCatalog';
import { viewRow } from '$lib/workspace/viewRow';
import EventsWindow from './EventsWindow.svelte';

export const eventsView = viewRow({
	kind: 'events',
	catalog: toolEntry('Events', 'Game systems'),
	component: EventsWindow,
	props: (_view, tab) => ({ onjumpcountry: (tag: string) => tab.open(countryView(tag)) }),
	menu: [{ section: 'systems', place: 2, label: 'Events…', view: plainView('events') }],
	jumps: { overlay: { events: () => plainView('events') } }
});

declare module '$lib/workspace/viewRef' {
	interface ViewRefKinds {
		events: { kind: 'events' };
	}
}
