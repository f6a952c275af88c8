// The development mode's tool: the airbrushes and their mix.
import type { MapToolRow } from '../surface/mapTool';
import DevelopmentTools from './DevelopmentTools.svelte';

export const developmentToolRow: MapToolRow = { component: DevelopmentTools };
