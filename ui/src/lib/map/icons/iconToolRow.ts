// The icon layer, under the tool of every mode whose row names icons (`ModeRecord.icons`).
import type { MapToolRow } from '../surface/mapTool';
import IconLayer from './IconLayer.svelte';

export const iconToolRow: MapToolRow = { component: IconLayer };
