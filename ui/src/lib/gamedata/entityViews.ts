// The rows of the entity views: a province, a country, a culture and a religion. A colour chosen in the
// culture or religion view shows on the map at once.
import type { Color } from '$lib/kit/colorValue';
import type { ColorFamily, PageColorOverrides } from '$lib/map/modes/colorOverrides.svelte';
import type { Session } from '$lib/session/sessionContext';
import { countryView, focusView, keyedView, mechanicsView, missionsView, plainView, provinceView } from '$lib/workspace/viewRef';
import { projectArgs, type EntitySearchProvider } from '$lib/workspace/entitySearchProviders';
import { entityEntry, keyCaption } from '$lib/workspace/viewCatalog';
import { viewRow, type ViewTab } from '$lib/workspace/viewRow';
import CountryPanel from './CountryPanel.svelte';
import CulturePanel from './CulturePanel.svelte';
import ProvincePanel from './ProvincePanel.svelte';
import ReligionPanel from './ReligionPanel.svelte';

interface EntityHost {
	readonly session: Session;
	/** Centres the map on a province, zoomed in. */
	zoomToProvince(id: number): void;
	/** Clears the map's selected group. */
	clearSelection(): void;
	/** Switches the map to a mode. */
	mapMode(mode: string): void;
	/** Renders the map again from the files and settings when it shows `mode`. */
	refreshMode(mode: string): void;
}

/** The links every entity view opens as new tabs. */
function links(tab: ViewTab) {
	return {
		onopencountry: (tag: string) => tab.open(countryView(tag)),
		onopenprovince: (id: number) => tab.open(provinceView(id)),
		onopenculture: (key: string) => tab.open(keyedView('culture', key)),
		onopenmechanics: (family: string, focusKey?: string) => tab.open(mechanicsView(family, focusKey))
	};
}

/** Religions and cultures: keyed entities whose hint is their group's name. */
function groupedEntities(placeholder: string, command: string, kind: 'religion' | 'culture'): EntitySearchProvider {
	return {
		placeholder,
		load: async (call, project) =>
			(await call<{ key: string; name: string; group_name?: string | null }[]>(command, projectArgs(project))).map((entry) => ({
				id: entry.key,
				label: entry.name,
				hint: entry.group_name ?? '',
				view: keyedView(kind, entry.key)
			}))
	};
}

function colorFor(mapColors: PageColorOverrides, family: ColorFamily) {
	return (key: string, color: Color) => mapColors.set(family, key, [color.r, color.g, color.b]);
}

export const provinceEntityView = viewRow({
	kind: 'province',
	catalog: entityEntry('Province', (v) => `Province #${'id' in v ? v.id : ''}`, {
		placeholder: 'Search provinces by name or id…',
		load: async (call, project) =>
			(await call<{ id: number; name: string }[]>('list_provinces', projectArgs(project))).map((p) => ({
				id: String(p.id),
				label: p.name,
				hint: `#${p.id}`,
				view: provinceView(p.id)
			}))
	}),
	component: ProvincePanel,
	props: (view, tab, host: EntityHost) => {
		const { onopencountry, onopenculture } = links(tab);
		return {
			embedded: true,
			id: view.id,
			contentTab: view.tab,
			onclose: () => tab.close(),
			onopencountry,
			onopenculture,
			onzoomtoprovince: (id: number) => host.zoomToProvince(id)
		};
	},
	jumps: { issue: { province: (id) => provinceView(Number(id)) } }
});

export const countryEntityView = viewRow({
	kind: 'country',
	catalog: entityEntry('Country', (v) => ('tag' in v && v.tag !== undefined ? v.tag : ''), {
		placeholder: 'Search countries…',
		load: async (call, project) =>
			(await call<{ tag: string; name: string }[]>('list_countries', projectArgs(project))).map((c) => ({
				id: c.tag,
				label: c.name,
				hint: c.tag,
				view: countryView(c.tag)
			}))
	}),
	component: CountryPanel,
	props: (view, tab, host: EntityHost) => {
		const { onopencountry, onopenprovince, onopenculture, onopenmechanics } = links(tab);
		const { pendingCountries } = host.session.map;
		return {
			embedded: true,
			tag: view.tag,
			get seed() {
				return pendingCountries.get(view.tag) ?? null;
			},
			contentTab: view.tab,
			onclose: () => tab.close(),
			ondeleted: () => host.clearSelection(),
			onopencountry,
			onopenprovince,
			onopenculture,
			onopengovernmentnames: (focusKey?: string) => tab.open(focusView('government-names', focusKey)),
			onopenestates: (focusKey?: string) => tab.open(focusView('estates', focusKey)),
			onopenmechanics: (family: string) => onopenmechanics(family),
			onopenmissions: (tag: string) => tab.open(missionsView(tag)),
			onopenevents: () => tab.open(plainView('events')),
			onopendecisions: () => tab.open(plainView('decisions')),
			onzoomtoprovince: (id: number) => host.zoomToProvince(id)
		};
	},
	jumps: { issue: { country: (id) => countryView(id) } }
});

export const cultureEntityView = viewRow({
	kind: 'culture',
	catalog: entityEntry('Culture', keyCaption, groupedEntities('Search cultures…', 'list_cultures', 'culture')),
	component: CulturePanel,
	props: (view, tab, host: EntityHost) => {
		const { onopencountry, onopenprovince } = links(tab);
		const mapColors = host.session.map.colorOverrides;
		return {
			cultureKey: view.key,
			oncolor: colorFor(mapColors, 'culture'),
			oncolorcleared: (key: string) => {
				mapColors.set('culture', key, null);
				host.refreshMode('culture');
			},
			onjumpcountry: onopencountry,
			onjumpprovince: onopenprovince,
			onclose: () => tab.close()
		};
	}
});

export const religionEntityView = viewRow({
	kind: 'religion',
	catalog: entityEntry('Religion', keyCaption, groupedEntities('Search religions…', 'list_religions', 'religion')),
	component: ReligionPanel,
	props: (view, tab, host: EntityHost) => {
		const { onopencountry, onopenprovince, onopenmechanics } = links(tab);
		return {
			religionKey: view.key,
			oncolor: colorFor(host.session.map.colorOverrides, 'religion'),
			onshowmap: () => host.mapMode('religion'),
			onjumpcountry: onopencountry,
			onjumpprovince: onopenprovince,
			onopenmechanics,
			onclose: () => tab.close()
		};
	}
});

declare module '$lib/workspace/viewRef' {
	interface ViewRefKinds {
		province: { kind: 'province'; id: number; tab?: string };
		country: { kind: 'country'; tag: string; tab?: string };
		culture: { kind: 'culture'; key: string };
		religion: { kind: 'religion'; key: string };
	}
}
