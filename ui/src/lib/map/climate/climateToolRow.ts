// The climate and winter modes' tool: the climate brush and its panel.
import type { MapToolRow } from '../surface/mapTool';
import ClimateTools from './ClimateTools.svelte';

export const climateToolRow: MapToolRow = { component: ClimateTools };
