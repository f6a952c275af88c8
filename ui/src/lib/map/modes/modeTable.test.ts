import { describe, expect, it } from 'vitest';
// Written by the build from the core's answer to list_map_modes.
import listed from '../../../../../build/map_modes.json?raw';
import type { ModeFacts } from './modeFacts';
import { modeIds, modeRecord } from './modeTable';

/** The modes the core answers, in its order. */
const CORE: readonly ModeFacts[] = JSON.parse(listed);
const MODES = CORE.map((mode) => mode.id);

const WITHOUT_ROWS = ['provinces', 'terrain', 'heightmap', 'province_colors'];
const OWN_CLICKS = ['trade_nodes', 'climate', 'winter', 'simple_terrain', 'trade_goods', 'development'];
const OWN_HOVER = ['climate', 'winter'];
const UNDATED_NOTE = ['areas', 'regions', 'climate', 'winter', 'simple_terrain', 'trade_nodes'];
const HISTORY_KEYS: Record<string, string[]> = {
	political: ['owner', 'controller', 'add_core', 'remove_core', 'hre'],
	religion: ['religion'],
	culture: ['culture'],
	trade_goods: ['trade_goods'],
	development: ['base_tax', 'base_production', 'base_manpower']
};
const REPAINTS: Record<string, unknown> = {
	political: { kind: 'key', overrides: 'country' },
	religion: { kind: 'key', overrides: 'religion' },
	culture: { kind: 'key', overrides: 'culture' },
	trade_goods: { kind: 'key', overrides: 'tradeGood' },
	trade_nodes: { kind: 'key', overrides: null },
	areas: { kind: 'key', overrides: null },
	regions: { kind: 'key', overrides: null },
	colonial_regions: { kind: 'key', overrides: null },
	trade_companies: { kind: 'key', overrides: null },
	development: { kind: 'development' }
};
const TOOLS: Record<string, string> = {
	political: 'history',
	religion: 'history',
	culture: 'history',
	trade_goods: 'history',
	development: 'development',
	climate: 'climate',
	winter: 'climate',
	simple_terrain: 'terrain',
	province_colors: 'provinceColors',
	areas: 'geography',
	regions: 'geography',
	provinces: 'adjacency',
	trade_nodes: 'trade',
	colonial_regions: 'colonial',
	trade_companies: 'colonial'
};
const ICONS: Record<string, string> = { trade_goods: 'tradeGoods', development: 'development', trade_nodes: 'tradeNodes' };
const STATE_FAMILIES: Record<string, string> = { political: 'political', development: 'development' };
const SIDE_LOADS: Record<string, string[]> = {
	development: ['iconAtlas'],
	culture: ['cultureColors'],
	trade_nodes: ['tradeNetwork', 'iconAtlas', 'tradeDetails'],
	areas: ['geoNetwork', 'issues'],
	regions: ['geoNetwork', 'issues'],
	colonial_regions: ['colonialData', 'issues'],
	trade_companies: ['colonialData', 'issues'],
	trade_goods: ['tradeGoods', 'iconAtlas'],
	climate: ['climate'],
	winter: ['climate'],
	simple_terrain: ['effectiveTerrain']
};

describe('each mode keeps what the map did with it', () => {
	it('every mode of the core has a row, and every row is a mode of the core', () => {
		expect(MODES).toContain('political');
		expect(modeIds().sort()).toEqual([...MODES].sort());
	});

	it.each([...MODES, 'no_such_mode'])('%s', (id) => {
		const record = modeRecord(id);
		expect({
			rows: record.rows,
			ownClicks: record.ownClicks,
			ownHover: record.ownHover,
			hoverProvince: record.hoverProvince,
			historyKeys: record.historyKeys,
			stateFamily: record.stateFamily,
			repaint: record.repaint,
			baseKeys: record.baseKeys,
			members: record.members,
			stripes: record.stripes,
			tools: record.tools,
			icons: record.icons,
			sideLoads: record.sideLoads.map((load) => load.name),
			undatedNote: record.undatedNote
		}).toEqual({
			rows: !WITHOUT_ROWS.includes(id),
			ownClicks: OWN_CLICKS.includes(id),
			ownHover: OWN_HOVER.includes(id),
			hoverProvince: id === 'development',
			historyKeys: HISTORY_KEYS[id] ?? [],
			stateFamily: STATE_FAMILIES[id] ?? 'key',
			repaint: REPAINTS[id] ?? null,
			baseKeys: id === 'trade_goods',
			members: id === 'political',
			stripes: id === 'political',
			tools: TOOLS[id] ?? null,
			icons: ICONS[id] ?? null,
			sideLoads: SIDE_LOADS[id] ?? [],
			undatedNote: UNDATED_NOTE.includes(id)
		});
	});
});

// The core's facts and the UI's behaviour of a mode fit together.
it.each(CORE)('$id: a mode repainted by key is indexed, and one with user colours loads them', (facts) => {
	const record = modeRecord(facts.id);
	if (record.repaint?.kind === 'key') expect(facts.indexed).toBe(true);
	expect(record.sideLoads.some((load) => load.name === 'cultureColors')).toBe(facts.userColors);
});

it.each([
	{ mode: 'trade_nodes', hint: 'Click and drag to paint membership. [ / ] resize · Esc cancels' },
	{ mode: 'colonial_regions', hint: 'Click and drag to paint provinces into this entry. [ / ] resize · Esc cancels' },
	{ mode: 'trade_companies', hint: 'Click and drag to paint provinces into this entry. [ / ] resize · Esc cancels' },
	{ mode: 'areas', hint: 'Click and drag to paint provinces into this area. [ / ] resize · Esc cancels' },
	{ mode: 'regions', hint: 'Click and drag to paint whole areas into this region. [ / ] resize · Esc cancels' },
	{ mode: 'development', hint: 'Hold and drag to airbrush development. [ / ] resize · Esc cancels' },
	{ mode: 'climate', hint: 'Click and drag to paint. [ / ] resize · Esc cancels' },
	{ mode: 'political', hint: 'Click and drag to paint. [ / ] resize · Esc cancels' }
])('$mode: the hint of an armed brush', ({ mode, hint }) => {
	expect(modeRecord(mode).brushHint).toBe(hint);
});

it('a name on the object prototype is no mode', () => {
	expect(modeRecord('constructor')).toBe(modeRecord('no_such_mode'));
});
