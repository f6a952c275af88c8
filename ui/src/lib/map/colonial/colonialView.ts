// The colonial view's row: a colonial region or trade company, shown while the map's colonial mode holds its set.
import type { IssueJump } from '$lib/kit/validationIssue';
import type { Session } from '$lib/session/sessionContext';
import { colonialView, mechanicsView, type ColonialKind } from '$lib/workspace/viewRef';
import { entityEntry, keyCaption } from '$lib/workspace/viewCatalog';
import { viewRow, withSession } from '$lib/workspace/viewRow';
import ColonialPanel from './ColonialPanel.svelte';
import type { ColonialState } from './colonialState.svelte';

interface ColonialHost {
	session: Session;
	colonial: ColonialState;
	issue(jump: IssueJump): void;
	clearSelection(): void;
}

export const colonialEntityView = viewRow({
	kind: 'colonial',
	catalog: entityEntry('Colonial region', keyCaption),
	component: ColonialPanel,
	session: ['installPath', 'modPath', 'queue'],
	shows: (view, host: ColonialHost) =>
		host.colonial.working !== null && host.colonial.entryOf(view.colonialKind, view.key) !== undefined,
	props: (view, tab, host: ColonialHost) =>
		withSession(host.session, {
			embedded: true,
			get data() {
				return host.colonial.working;
			},
			get entry() {
				return host.colonial.entryOf(view.colonialKind, view.key);
			},
			get issues() {
				return host.colonial.panelIssues;
			},
			onclose: () => tab.close(),
			onjump: (jump: IssueJump) => host.issue(jump),
			ondeleted: () => host.clearSelection(),
			onopenmechanics: (family: string) => tab.open(mechanicsView(family))
		}),
	mapMode: (view) => ({ mode: view.colonialKind, select: view.key }),
	jumps: {
		issue: {
			colonial_region: (id) => colonialView('colonial_regions', id),
			trade_company: (id) => colonialView('trade_companies', id)
		}
	}
});

declare module '$lib/workspace/viewRef' {
	interface ViewRefKinds {
		colonial: { kind: 'colonial'; colonialKind: ColonialKind; key: string };
	}
}
