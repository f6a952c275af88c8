// Tests of where a Find in Project hit leads, by the file it is in.
import { describe, expect, it } from 'vitest';
import { familyFolders, hitRoute, type HitRoute } from './hitRoute';

const families = familyFolders([
	{ id: 'policies', dir: 'common/policies' },
	{ id: 'no_folder', dir: '' },
	{ id: 'odd_defines', dir: 'common/defines' }
]);

describe('hitRoute', () => {
	it.each<[string, HitRoute]>([
		['history/provinces/151 - Constantinople.txt', { kind: 'province', id: 151 }],
		['history/provinces/151-Constantinople.txt', { kind: 'province', id: 151 }],
		['history/provinces/151 — Constantinople.txt', { kind: 'province', id: 151 }],
		['history\\provinces\\7 - X.txt', { kind: 'province', id: 7 }],
		['history/provinces/151.txt', { kind: 'preview' }],
		['old/history/provinces/3 - Y.txt', { kind: 'province', id: 3 }],
		['oldhistory/provinces/3 - Y.txt', { kind: 'preview' }],
		['history/countries/swe - Sweden.txt', { kind: 'country', tag: 'SWE' }],
		['history/countries/D01 - Dummy.txt', { kind: 'country', tag: 'D01' }],
		['history/countries/SWED - Sweden.txt', { kind: 'preview' }],
		['common/religions/00_religion.txt', { kind: 'mode', mode: 'religion' }],
		['common/cultures/00_cultures.txt', { kind: 'mode', mode: 'culture' }],
		['common/tradenodes/00_tradenodes.txt', { kind: 'mode', mode: 'trade_nodes' }],
		['common/tradegoods/00_tradegoods.txt', { kind: 'mode', mode: 'trade_goods' }],
		['common/colonial_regions/00.txt', { kind: 'mode', mode: 'colonial_regions' }],
		['common/trade_companies/00.txt', { kind: 'mode', mode: 'trade_companies' }],
		['common/estates/00.txt', { kind: 'overlay', overlay: 'estates' }],
		['common/estate_privileges/00.txt', { kind: 'overlay', overlay: 'estates' }],
		['common/estate_agendas/00.txt', { kind: 'overlay', overlay: 'estates' }],
		['common/estate_crown_land/00.txt', { kind: 'overlay', overlay: 'estates' }],
		['common/estates_preload/00.txt', { kind: 'overlay', overlay: 'estates' }],
		['common/rebel_types/00.txt', { kind: 'overlay', overlay: 'rebels' }],
		['common/technologies/adm.txt', { kind: 'overlay', overlay: 'technology' }],
		['common/units/x.txt', { kind: 'overlay', overlay: 'technology' }],
		['common/government_names/00.txt', { kind: 'overlay', overlay: 'govnames' }],
		['common/scripted_triggers/00.txt', { kind: 'overlay', overlay: 'scripted' }],
		['common/scripted_effects/00.txt', { kind: 'overlay', overlay: 'scripted' }],
		['common/on_actions/00.txt', { kind: 'overlay', overlay: 'onactions' }],
		['common/imperial_reforms/00.txt', { kind: 'overlay', overlay: 'empires' }],
		['common/imperial_incidents/00.txt', { kind: 'overlay', overlay: 'empires' }],
		['common/decrees/00.txt', { kind: 'overlay', overlay: 'empires' }],
		['common/policies/00.txt', { kind: 'overlay', overlay: 'mechanics', family: 'policies' }],
		// A family's folder comes before the defines rule.
		['common/defines/00.lua', { kind: 'overlay', overlay: 'mechanics', family: 'odd_defines' }],
		['common/defines.lua', { kind: 'overlay', overlay: 'defines' }],
		['common/defines.lua.bak', { kind: 'preview' }],
		// Only the first common/F/ counts: the folder names no rule, so the later rules are tried.
		['common/ideas/common/religions/x.txt', { kind: 'preview' }],
		['common/ideas/events/x.txt', { kind: 'overlay', overlay: 'events' }],
		['decisions/x.txt', { kind: 'overlay', overlay: 'decisions' }],
		['events/x.txt', { kind: 'overlay', overlay: 'events' }],
		['missions/x.txt', { kind: 'overlay', overlay: 'missions' }],
		['localisation/x_l_english.yml', { kind: 'overlay', overlay: 'localisation' }],
		['localisation/replace/X_L_ENGLISH.YML', { kind: 'overlay', overlay: 'localisation' }],
		['localisation/readme.txt', { kind: 'preview' }],
		['map/area.txt', { kind: 'mode', mode: 'areas' }],
		['map/region.txt', { kind: 'mode', mode: 'regions' }],
		['map/superregion.txt', { kind: 'mode', mode: 'regions' }],
		['map/climate.txt', { kind: 'mode', mode: 'climate' }],
		['map/terrain.txt', { kind: 'mode', mode: 'simple_terrain' }],
		['map/adjacencies.csv', { kind: 'mode', mode: 'provinces' }],
		['map/definition.csv', { kind: 'mode', mode: 'provinces' }],
		['map/default.map', { kind: 'mode', mode: 'provinces' }],
		['map/continent.txt', { kind: 'mode', mode: 'provinces' }],
		['map/positions.txt', { kind: 'preview' }],
		['interface/x.gfx', { kind: 'preview' }],
		['descriptor.mod', { kind: 'preview' }]
	])('%s routes to %o', (file, route) => {
		expect(hitRoute(file, families)).toEqual(route);
	});

	it('without families a family folder is previewed', () => {
		expect(hitRoute('common/policies/00.txt', new Map())).toEqual({ kind: 'preview' });
	});
});
