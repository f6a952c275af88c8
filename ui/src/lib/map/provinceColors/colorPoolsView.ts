// The Color pools view's row.
import type { Session } from '$lib/session/sessionContext';
import { plainView } from '$lib/workspace/viewRef';
import { viewRow, withSession } from '$lib/workspace/viewRow';
import ColorPoolsWindow from './ColorPoolsWindow.svelte';

export const colorPoolsView = viewRow({
	kind: 'color-pools',
	component: ColorPoolsWindow,
	session: ['installPath', 'modPath', 'queue'],
	props: (_view, _tab, host: { session: Session }) => withSession(host.session, {}),
	menu: [{ section: 'systems', place: 11, label: 'Color Pools…', view: plainView('color-pools') }]
});
