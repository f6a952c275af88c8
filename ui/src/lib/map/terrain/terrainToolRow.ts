// The simple-terrain mode's tool: the terrain brush and its panel.
import type { MapToolRow } from '../surface/mapTool';
import TerrainTools from './TerrainTools.svelte';

export const terrainToolRow: MapToolRow = { component: TerrainTools };
