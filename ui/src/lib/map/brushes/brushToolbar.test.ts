// Tests of the history brush bars: which brushes each offers for its target, and its lead text.
import { describe, expect, it } from 'vitest';
import { brushLead, offeredBrushes } from './brushToolbar';

describe('offeredBrushes', () => {
	it.each<{ name: string; mode: string; target: string | null; atWar: boolean; tools: string[] }>([
		{ name: 'political with a country at peace', mode: 'political', target: 'AAA', atWar: false, tools: ['add_province', 'remove_province', 'hre_add', 'hre_remove'] },
		{
			name: 'political with a country at war',
			mode: 'political',
			target: 'AAA',
			atWar: true,
			tools: ['add_province', 'remove_province', 'hre_add', 'hre_remove', 'occupy', 'restore_control']
		},
		{ name: 'political without a country: the empire brushes only', mode: 'political', target: null, atWar: true, tools: ['hre_add', 'hre_remove'] },
		{ name: 'religion with a religion', mode: 'religion', target: 'catholic', atWar: false, tools: ['paint_religion', 'unpaint_religion'] },
		{ name: 'culture without a culture', mode: 'culture', target: null, atWar: false, tools: [] },
		{ name: 'trade goods with a good', mode: 'trade_goods', target: 'grain', atWar: false, tools: ['paint_good'] },
		{ name: 'a mode whose brushes live elsewhere', mode: 'areas', target: 'uppland_area', atWar: false, tools: [] }
	])('$name', ({ mode, target, atWar, tools }) => {
		expect(offeredBrushes(mode, target, atWar)).toEqual(tools);
	});
});

describe('brushLead', () => {
	it.each<{ mode: string; target: string | null; lead: string | null }>([
		{ mode: 'political', target: 'SWE', lead: 'Editing SWE' },
		{ mode: 'religion', target: 'catholic', lead: 'Editing catholic' },
		{ mode: 'trade_goods', target: 'grain', lead: 'Painting grain' },
		{ mode: 'trade_goods', target: 'unknown', lead: 'No trade good' },
		{ mode: 'political', target: null, lead: null }
	])('$mode, $target: $lead', ({ mode, target, lead }) => {
		expect(brushLead(mode, target)).toBe(lead);
	});
});
