// The province-colours mode's tool: carving provinces out of the province map.
import type { MapToolRow } from '../surface/mapTool';
import ProvinceColorTools from './ProvinceColorTools.svelte';

export const provinceColorsToolRow: MapToolRow = { component: ProvinceColorTools };
