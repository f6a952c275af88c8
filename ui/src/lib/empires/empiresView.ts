// The Empires view's row.
import { plainView } from '$lib/workspace/viewRef';
import { toolEntry } from '$lib/workspace/viewCatalog';
import { viewRow } from '$lib/workspace/viewRow';
import EmpiresWindow from './EmpiresWindow.svelte';

interface EmpiresHost {
	/** Marks provinces on the political map; null clears them. */
	highlightMembers(ids: number[] | null): void;
	/** Switches the map to a mode. */
	mapMode(mode: string): void;
}

export const empiresView = viewRow({
	kind: 'empires',
	catalog: toolEntry('Empires', 'Game systems'),
	component: EmpiresWindow,
	props: (_view, tab, host: EmpiresHost) => ({
		onhighlightmembers: (ids: number[] | null) => host.highlightMembers(ids),
		onopenevents: () => tab.open(plainView('events')),
		onopenreligion: () => host.mapMode('religion')
	}),
	menu: [{ section: 'systems', place: 10, label: 'Empires…', view: plainView('empires') }],
	jumps: { overlay: { empires: () => plainView('empires') } }
});

declare module '$lib/workspace/viewRef' {
	interface ViewRefKinds {
		empires: { kind: 'empires' };
	}
}
