// The launcher's entity searches: for each entity kind, its search field's placeholder and how the list of
// that kind's entities is loaded from the open project.
import type { ViewKind, ViewRef, ColonialKind } from './viewRef';
import { adjacencyView, climateView, colonialView, countryView, keyedView, provinceView } from './viewRef';

export interface EntityItem {
	id: string;
	label: string;
	/** Shown under the label; empty for none. */
	hint: string;
	view: ViewRef;
}

export type ProviderInvoke = <T>(command: string, args: Record<string, unknown>) => Promise<T>;

export interface ProjectPaths {
	installPath: string;
	modPath: string | null;
}

export interface EntitySearchProvider {
	placeholder: string;
	/** Rejects with the command's error text. */
	load: (call: ProviderInvoke, project: ProjectPaths) => Promise<EntityItem[]>;
}

interface Named {
	key: string;
	name: string;
}

export interface AdjacencyRow {
	from: number;
	to: number;
	kind: string;
	comment: string;
}

/** A strait or canal is known by its comment, or by the provinces it joins when it has none. */
export function adjacencyLabel(row: Pick<AdjacencyRow, 'from' | 'to' | 'comment'>): string {
	const comment = (row.comment ?? '').trim();
	return comment !== '' ? comment : `${row.from} → ${row.to}`;
}

const args = (project: ProjectPaths) => ({ installPath: project.installPath, modPath: project.modPath });

const COLONIAL_HINTS: Record<ColonialKind, string> = { colonial_regions: 'Colonial region', trade_companies: 'Trade company' };

async function colonialEntries(call: ProviderInvoke, project: ProjectPaths): Promise<EntityItem[]> {
	const kinds: ColonialKind[] = ['colonial_regions', 'trade_companies'];
	const answers = await Promise.all(kinds.map((kind) => call<{ entries?: Named[] }>('get_colonial_data', { kind, ...args(project) })));
	return kinds.flatMap((kind, i) =>
		(answers[i].entries ?? []).map((entry) => ({
			id: `${kind}:${entry.key}`,
			label: entry.name,
			hint: COLONIAL_HINTS[kind],
			view: colonialView(kind, entry.key)
		}))
	);
}

/** Religions and cultures: keyed entities whose hint is their group's name. */
function groupedEntities(placeholder: string, command: string, kind: 'religion' | 'culture'): EntitySearchProvider {
	return {
		placeholder,
		load: async (call, project) =>
			(await call<(Named & { group_name?: string | null })[]>(command, args(project))).map((entry) => ({
				id: entry.key,
				label: entry.name,
				hint: entry.group_name ?? '',
				view: keyedView(kind, entry.key)
			}))
	};
}

const CLIMATE_ITEMS: EntityItem[] = [
	{ id: 'climate', label: 'Climate zones', hint: 'tropical · arid · arctic', view: climateView('climate') },
	{ id: 'winter', label: 'Winter severity', hint: 'mild · normal · severe', view: climateView('winter') }
];

export const ENTITY_SEARCH_PROVIDERS: Partial<Record<ViewKind, EntitySearchProvider>> = {
	country: {
		placeholder: 'Search countries…',
		load: async (call, project) =>
			(await call<{ tag: string; name: string }[]>('list_countries', args(project))).map((c) => ({
				id: c.tag,
				label: c.name,
				hint: c.tag,
				view: countryView(c.tag)
			}))
	},
	province: {
		placeholder: 'Search provinces by name or id…',
		load: async (call, project) =>
			(await call<{ id: number; name: string }[]>('list_provinces', args(project))).map((p) => ({
				id: String(p.id),
				label: p.name,
				hint: `#${p.id}`,
				view: provinceView(p.id)
			}))
	},
	religion: groupedEntities('Search religions…', 'list_religions', 'religion'),
	culture: groupedEntities('Search cultures…', 'list_cultures', 'culture'),
	'trade-node': {
		placeholder: 'Search trade nodes…',
		load: async (call, project) =>
			((await call<{ nodes?: (Named & { members?: number[] })[] }>('get_trade_network', args(project))).nodes ?? []).map((n) => ({
				id: n.key,
				label: n.name,
				hint: `${n.members?.length ?? 0} provinces`,
				view: keyedView('trade-node', n.key)
			}))
	},
	area: {
		placeholder: 'Search areas…',
		load: async (call, project) =>
			((await call<{ areas?: (Named & { provinces?: number[] })[] }>('get_geo_network', args(project))).areas ?? []).map((a) => ({
				id: a.key,
				label: a.name,
				hint: `${a.provinces?.length ?? 0} provinces`,
				view: keyedView('area', a.key)
			}))
	},
	region: {
		placeholder: 'Search regions…',
		load: async (call, project) =>
			((await call<{ regions?: (Named & { areas?: string[] })[] }>('get_geo_network', args(project))).regions ?? []).map((r) => ({
				id: r.key,
				label: r.name,
				hint: `${r.areas?.length ?? 0} areas`,
				view: keyedView('region', r.key)
			}))
	},
	colonial: { placeholder: 'Search colonial regions and trade companies…', load: colonialEntries },
	adjacency: {
		placeholder: 'Search straits and canals…',
		load: async (call, project) =>
			((await call<{ rows?: AdjacencyRow[] }>('get_adjacencies', args(project))).rows ?? []).map((row, index) => ({
				id: String(index),
				label: adjacencyLabel(row),
				hint: row.kind ?? '',
				view: adjacencyView(index)
			}))
	},
	climate: { placeholder: 'Search climate slots…', load: async () => CLIMATE_ITEMS.map((item) => ({ ...item })) }
};

export function searchProviderOf(kind: ViewKind): EntitySearchProvider | undefined {
	return ENTITY_SEARCH_PROVIDERS[kind];
}
