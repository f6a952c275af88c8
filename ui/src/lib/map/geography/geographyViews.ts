// The rows of the area and region views: shown while the map holds the geography (in its areas or regions mode).
import type { IssueJump } from '$lib/kit/validationIssue';
import type { Session } from '$lib/session/sessionContext';
import { projectArgs } from '$lib/workspace/entitySearchProviders';
import { keyedView, type ViewRef } from '$lib/workspace/viewRef';
import { entityEntry, keyCaption } from '$lib/workspace/viewCatalog';
import { viewRow, withSession, type ViewTab } from '$lib/workspace/viewRow';
import AreaPanel from './AreaPanel.svelte';
import RegionPanel from './RegionPanel.svelte';

interface GeographyHost {
	session: Session;
	/** A problem's jump. */
	issue(jump: IssueJump): void;
	/** Clears the map's selected group. */
	clearSelection(): void;
	/** Opens a map-bound view with its map mode. */
	openMapView(view: ViewRef): void;
}

const holdsGeography = (_view: unknown, host: GeographyHost) => host.session.map.geography.working !== null;

/** What the area and region panels take alike. */
function panelProps(tab: ViewTab, host: GeographyHost) {
	return {
		embedded: true,
		queue: host.session.queue,
		get network() {
			return host.session.map.geography.working;
		},
		get issues() {
			return host.session.map.geography.issues;
		},
		onclose: () => tab.close(),
		onjump: (jump: IssueJump) => host.issue(jump),
		ondeleted: () => host.clearSelection()
	};
}

export const areaEntityView = viewRow({
	kind: 'area',
	catalog: entityEntry('Area', keyCaption, {
		placeholder: 'Search areas…',
		load: async (call, project) =>
			((await call<{ areas?: { key: string; name: string; provinces?: number[] }[] }>('get_geo_network', projectArgs(project))).areas ?? []).map(
				(a) => ({ id: a.key, label: a.name, hint: `${a.provinces?.length ?? 0} provinces`, view: keyedView('area', a.key) })
			)
	}),
	component: AreaPanel,
	shows: holdsGeography,
	props: (view, tab, host: GeographyHost) => Object.assign(panelProps(tab, host), { areaKey: view.key }),
	mapMode: (view) => ({ mode: 'areas', select: view.key }),
	jumps: { issue: { area: (id) => keyedView('area', id) } }
});

export const regionEntityView = viewRow({
	kind: 'region',
	catalog: entityEntry('Region', keyCaption, {
		placeholder: 'Search regions…',
		load: async (call, project) =>
			((await call<{ regions?: { key: string; name: string; areas?: string[] }[] }>('get_geo_network', projectArgs(project))).regions ?? []).map(
				(r) => ({ id: r.key, label: r.name, hint: `${r.areas?.length ?? 0} areas`, view: keyedView('region', r.key) })
			)
	}),
	component: RegionPanel,
	shows: holdsGeography,
	props: (view, tab, host: GeographyHost) =>
		withSession(
			host.session,
			Object.assign(panelProps(tab, host), {
				regionKey: view.key,
				onopenarea: (key: string) => host.openMapView(keyedView('area', key))
			})
		),
	mapMode: () => ({ mode: 'regions' })
});

declare module '$lib/workspace/viewRef' {
	interface ViewRefKinds {
		area: { kind: 'area'; key: string };
		region: { kind: 'region'; key: string };
	}
}
