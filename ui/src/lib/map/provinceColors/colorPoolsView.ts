// The Color pools view's row.
import type { Session } from '$lib/session/sessionContext';
import { plainView } from '$lib/workspace/viewRef';
import { toolEntry } from '$lib/workspace/viewCatalog';
import { viewRow, withSession } from '$lib/workspace/viewRow';
import ColorPoolsWindow from './ColorPoolsWindow.svelte';

export const colorPoolsView = viewRow({
	kind: 'color-pools',
	catalog: toolEntry('Color pools', 'Game systems'),
	component: ColorPoolsWindow,
	props: (_view, _tab, host: { session: Session }) => withSession(host.session, {}),
	menu: [{ section: 'systems', place: 11, label: 'Color Pools…', view: plainView('color-pools') }]
});

declare module '$lib/workspace/viewRef' {
	interface ViewRefKinds {
		'color-pools': { kind: 'color-pools' };
	}
}
