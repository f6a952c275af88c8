// Tests of the view each map mode opens for a selected group.
import { describe, expect, it } from 'vitest';
import { colonialView, countryView, keyedView, provinceView, type ViewRef } from '$lib/workspace/viewRef';
import { groupView } from './groupViews';

describe('groupView', () => {
	it.each<{ mode: string; key: string; view: ViewRef | null }>([
		{ mode: 'political', key: 'SWE', view: countryView('SWE') },
		{ mode: 'religion', key: 'catholic', view: keyedView('religion', 'catholic') },
		{ mode: 'culture', key: 'swedish', view: keyedView('culture', 'swedish') },
		{ mode: 'trade_nodes', key: 'baltic_sea', view: keyedView('trade-node', 'baltic_sea') },
		{ mode: 'areas', key: 'svealand_area', view: keyedView('area', 'svealand_area') },
		{ mode: 'regions', key: 'scandinavia_region', view: keyedView('region', 'scandinavia_region') },
		{ mode: 'colonial_regions', key: 'colonial_alaska', view: colonialView('colonial_regions', 'colonial_alaska') },
		{ mode: 'trade_companies', key: 'trade_company_a', view: colonialView('trade_companies', 'trade_company_a') },
		{ mode: 'provinces', key: '12', view: provinceView(12) },
		{ mode: 'provinces', key: 'x', view: null },
		{ mode: 'provinces', key: '12a', view: null },
		{ mode: 'provinces', key: '', view: null },
		{ mode: 'trade_goods', key: 'grain', view: null },
		{ mode: 'toString', key: 'x', view: null }
	])('$mode "$key"', ({ mode, key, view }) => {
		expect(groupView(mode, key)).toEqual(view);
	});
});
