// The Technology view's row.
import { splitGameDate } from '$lib/kit/gameDate';
import type { Session } from '$lib/session/sessionContext';
import { plainView } from '$lib/workspace/viewRef';
import { toolEntry } from '$lib/workspace/viewCatalog';
import { viewRow } from '$lib/workspace/viewRow';
import TechnologyWindow from './TechnologyWindow.svelte';

export const technologyView = viewRow({
	kind: 'technology',
	catalog: toolEntry('Technology', 'Game systems'),
	component: TechnologyWindow,
	props: (_view, _tab, host: { session: Session }) => ({
		get startYear() {
			return String(splitGameDate(host.session.startDate)[0]);
		}
	}),
	menu: [{ section: 'systems', place: 7, label: 'Technology…', view: plainView('technology') }],
	jumps: { overlay: { technology: () => plainView('technology') } }
});

declare module '$lib/workspace/viewRef' {
	interface ViewRefKinds {
		technology: { kind: 'technology' };
	}
}
