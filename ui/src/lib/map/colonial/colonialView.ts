// The colonial view's row: a colonial region or trade company, shown while the map's colonial mode holds its set.
import type { IssueJump } from '$lib/kit/validationIssue';
import type { Session } from '$lib/session/sessionContext';
import { projectArgs, type EntityItem, type ProviderInvoke, type ProjectPaths } from '$lib/workspace/entitySearchProviders';
import { colonialView, mechanicsView, type ColonialKind } from '$lib/workspace/viewRef';
import { entityEntry, keyCaption } from '$lib/workspace/viewCatalog';
import { viewRow, withSession } from '$lib/workspace/viewRow';
import ColonialPanel from './ColonialPanel.svelte';

interface ColonialHost {
	session: Session;
	issue(jump: IssueJump): void;
	clearSelection(): void;
}

const COLONIAL_HINTS: Record<ColonialKind, string> = { colonial_regions: 'Colonial region', trade_companies: 'Trade company' };

/** The launcher's list: the colonial regions, then the trade companies. */
async function colonialEntries(call: ProviderInvoke, project: ProjectPaths): Promise<EntityItem[]> {
	const kinds: ColonialKind[] = ['colonial_regions', 'trade_companies'];
	const answers = await Promise.all(
		kinds.map((kind) => call<{ entries?: { key: string; name: string }[] }>('get_colonial_data', { kind, ...projectArgs(project) }))
	);
	return kinds.flatMap((kind, i) =>
		(answers[i].entries ?? []).map((entry) => ({
			id: `${kind}:${entry.key}`,
			label: entry.name,
			hint: COLONIAL_HINTS[kind],
			view: colonialView(kind, entry.key)
		}))
	);
}

export const colonialEntityView = viewRow({
	kind: 'colonial',
	catalog: entityEntry('Colonial region', keyCaption, {
		placeholder: 'Search colonial regions and trade companies…',
		load: colonialEntries
	}),
	component: ColonialPanel,
	shows: (view, host: ColonialHost) =>
		host.session.map.colonial.working !== null && host.session.map.colonial.entryOf(view.colonialKind, view.key) !== undefined,
	props: (view, tab, host: ColonialHost) =>
		withSession(host.session, {
			embedded: true,
			get data() {
				return host.session.map.colonial.working;
			},
			get entry() {
				return host.session.map.colonial.entryOf(view.colonialKind, view.key);
			},
			get issues() {
				return host.session.map.colonial.panelIssues;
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
