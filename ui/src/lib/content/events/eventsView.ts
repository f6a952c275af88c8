// The Events view's row.
import { countryView, plainView } from '$lib/workspace/viewRef';
import { viewRow } from '$lib/workspace/viewRow';
import EventsWindow from './EventsWindow.svelte';

export const eventsView = viewRow({
	kind: 'events',
	component: EventsWindow,
	session: ['installPath', 'modPath', 'queue', 'date', 'saves'],
	props: (_view, tab) => ({ onjumpcountry: (tag: string) => tab.open(countryView(tag)) }),
	menu: [{ section: 'systems', place: 2, label: 'Events…', view: plainView('events') }],
	jumps: { overlay: { events: () => plainView('events') } }
});
