// How the brushes show on the map's tool bars: each brush's button, which history brushes a bar offers under
// which lead text.
import type { ToolItem } from '$lib/kit/BottomToolbar.svelte';
import type { HistoryBrushTool } from './brushRules';
import { BRUSH_TOOLS, type BrushTool } from './brushTools';
import { modeRecord } from '../modes/modeTable';
import { NO_GOOD } from '../tradeGoods/tradeGoods';

export const BRUSH_ITEMS: Readonly<Partial<Record<BrushTool, Omit<ToolItem, 'id'>>>> = {
	add_province: { label: 'Add', icon: '＋', tooltip: 'Add province (brush) — assign to this country' },
	remove_province: { label: 'Remove', icon: '－', tooltip: 'Remove province (brush) — make uncolonized' },
	hre_add: {
		label: '+HRE',
		icon: '♛',
		tooltip: 'Add to the Holy Roman Empire (brush) — paints hre = yes on land provinces (date-aware)'
	},
	hre_remove: {
		label: '−HRE',
		icon: '♛',
		tooltip: 'Remove from the Holy Roman Empire (brush) — paints hre = no on land provinces (date-aware)'
	},
	occupy: { label: 'Occupy', icon: '▲', tooltip: 'Occupy (brush) — set controller to this country on enemy land in its active wars' },
	restore_control: {
		label: 'Restore',
		icon: '▽',
		tooltip: 'Restore control (brush) — reset controller to owner on occupied land of either side'
	},
	paint_religion: { label: 'Add', icon: '＋', tooltip: 'Paint this religion onto land provinces (brush)' },
	unpaint_religion: { label: 'Remove', icon: '－', tooltip: 'Remove this religion (brush) — province becomes no-religion' },
	paint_culture: { label: 'Add', icon: '＋', tooltip: 'Paint this culture onto land provinces (brush)' },
	unpaint_culture: { label: 'Remove', icon: '－', tooltip: 'Remove this culture (brush) — province becomes no-culture' },
	paint_good: { label: 'Paint', icon: '＋', tooltip: 'Paint this trade good onto land provinces (brush)' },
	tn_add: { label: 'Add', icon: '＋', tooltip: 'Add provinces to this node (brush; steals from other nodes)' },
	tn_remove: { label: 'Remove', icon: '－', tooltip: 'Remove provinces from this node (brush) — becomes node-less' },
	col_add: { label: 'Add', icon: '＋', tooltip: 'Add provinces to this entry (brush; steals from other entries)' },
	col_remove: { label: 'Remove', icon: '－', tooltip: 'Remove provinces (brush) — becomes unassigned' },
	climate_paint: { label: 'Paint', icon: '＋', tooltip: 'Paint the selected climate/winter entry onto land (brush; steals within the slot)' },
	paint_terrain: { label: 'Paint', icon: '＋', tooltip: 'Paint the selected terrain override onto land (brush; steals between override lists)' },
	area_add: { label: 'Add', icon: '＋', tooltip: 'Add provinces to this area (brush; steals from other areas)' },
	area_remove: { label: 'Remove', icon: '－', tooltip: 'Remove provinces from this area (brush) — becomes area-less' },
	region_add: { label: 'Add', icon: '＋', tooltip: 'Add areas to this region (brush; paints whole areas, steals from other regions)' },
	region_remove: { label: 'Remove', icon: '－', tooltip: 'Remove areas from this region (brush) — becomes region-less' },
	dev_raise: { label: 'Raise', icon: '▲', tooltip: 'Raise development (airbrush) — hold & drag over land; ~2 dev/sec' },
	dev_lower: { label: 'Lower', icon: '▼', tooltip: 'Lower development (airbrush) — floors at 1' }
};

/** The tool bar button of a brush. */
export function brushItem(tool: BrushTool): ToolItem {
	const item = BRUSH_ITEMS[tool];
	if (!item) throw new Error(`No tool bar button for the brush ${tool}`);
	return { id: tool, ...item };
}

/**
 * The history brushes of `mode` in tool bar order, for its target (null while none is chosen): the brushes that
 * need a target only with one, occupy and restore_control only while the country is at war.
 */
export function offeredBrushes(mode: string, target: string | null, atWar: boolean): HistoryBrushTool[] {
	if (modeRecord(mode).tools !== 'history') return [];
	return (Object.keys(BRUSH_ITEMS) as BrushTool[]).filter((tool): tool is HistoryBrushTool => {
		const entry = BRUSH_TOOLS[tool];
		if (!entry.modes.includes(mode)) return false;
		if (entry.target !== null && target === null) return false;
		return atWar || (tool !== 'occupy' && tool !== 'restore_control');
	});
}

/** The lead text of a history brush bar; null while no target is chosen. */
export function brushLead(mode: string, target: string | null): string | null {
	if (target === null) return null;
	if (mode !== 'trade_goods') return `Editing ${target}`;
	return target === NO_GOOD ? 'No trade good' : `Painting ${target}`;
}
