// The map's brush tools: the mode each belongs to, the target a stroke needs, and the label of the step a stroke
// pushes ("{}" stands for the target's key, or for the number of provinces in the development airbrush's).

export type BrushTool =
	| 'add_province'
	| 'remove_province'
	| 'occupy'
	| 'restore_control'
	| 'hre_add'
	| 'hre_remove'
	| 'paint_religion'
	| 'unpaint_religion'
	| 'paint_culture'
	| 'unpaint_culture'
	| 'paint_good'
	| 'tn_add'
	| 'tn_remove'
	| 'col_add'
	| 'col_remove'
	| 'area_add'
	| 'area_remove'
	| 'region_add'
	| 'region_remove'
	| 'climate_paint'
	| 'paint_terrain'
	| 'dev_raise'
	| 'dev_lower';

/** What must be chosen before a stroke can start; null when nothing is needed. */
export type BrushTargetKind =
	| 'country'
	| 'religion'
	| 'culture'
	| 'trade_good'
	| 'trade_node'
	| 'colonial_entry'
	| 'area'
	| 'region'
	| 'climate_entry'
	| 'terrain'
	| null;

export interface BrushToolEntry {
	/** The map modes that offer the tool. */
	modes: readonly string[];
	target: BrushTargetKind;
	label: string;
	/** The label for a count of 1, where the label counts provinces. */
	labelOne?: string;
}

export const BRUSH_TOOLS: Readonly<Record<BrushTool, BrushToolEntry>> = {
	add_province: { modes: ['political'], target: 'country', label: 'Add provinces to {}' },
	remove_province: { modes: ['political'], target: 'country', label: 'Remove provinces from {}' },
	occupy: { modes: ['political'], target: 'country', label: 'Occupy provinces as {}' },
	restore_control: { modes: ['political'], target: 'country', label: 'Restore control to owners' },
	hre_add: { modes: ['political'], target: null, label: 'Add provinces to the HRE' },
	hre_remove: { modes: ['political'], target: null, label: 'Remove provinces from the HRE' },
	paint_religion: { modes: ['religion'], target: 'religion', label: 'Paint {}' },
	unpaint_religion: { modes: ['religion'], target: 'religion', label: 'Remove {} from provinces' },
	paint_culture: { modes: ['culture'], target: 'culture', label: 'Paint {}' },
	unpaint_culture: { modes: ['culture'], target: 'culture', label: 'Remove {} from provinces' },
	paint_good: { modes: ['trade_goods'], target: 'trade_good', label: 'Paint {}' },
	tn_add: { modes: ['trade_nodes'], target: 'trade_node', label: 'Add provinces to {}' },
	tn_remove: { modes: ['trade_nodes'], target: 'trade_node', label: 'Remove provinces from {}' },
	col_add: { modes: ['colonial_regions', 'trade_companies'], target: 'colonial_entry', label: 'Add provinces to {}' },
	col_remove: { modes: ['colonial_regions', 'trade_companies'], target: 'colonial_entry', label: 'Remove provinces from {}' },
	area_add: { modes: ['areas'], target: 'area', label: 'Add provinces to {}' },
	area_remove: { modes: ['areas'], target: 'area', label: 'Remove provinces from {}' },
	region_add: { modes: ['regions'], target: 'region', label: 'Add areas to {}' },
	region_remove: { modes: ['regions'], target: 'region', label: 'Remove areas from {}' },
	climate_paint: { modes: ['climate', 'winter'], target: 'climate_entry', label: 'Paint {}' },
	paint_terrain: { modes: ['simple_terrain'], target: 'terrain', label: 'Paint terrain {}' },
	dev_raise: { modes: ['development'], target: null, label: 'Raise development ({} provinces)', labelOne: 'Raise development ({} province)' },
	dev_lower: { modes: ['development'], target: null, label: 'Lower development ({} provinces)', labelOne: 'Lower development ({} province)' }
};

export function isBrushTool(tool: string): tool is BrushTool {
	return Object.hasOwn(BRUSH_TOOLS, tool);
}

/** The label of a stroke of `tool` on the target `key`. */
export function strokeLabel(tool: BrushTool, key: string): string {
	return BRUSH_TOOLS[tool].label.replace('{}', key);
}

/** The label of a stroke of `tool` that changed `count` provinces. */
export function countedStrokeLabel(tool: BrushTool, count: number): string {
	const entry = BRUSH_TOOLS[tool];
	return (count === 1 ? (entry.labelOne ?? entry.label) : entry.label).replace('{}', String(count));
}
