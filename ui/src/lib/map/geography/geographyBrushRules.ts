// What the area and region brushes do to one province: whether it changes and the list edits that move the
// province between areas, or its whole area between regions.
import type { TypedEdit } from '$lib/edits/typedEdit';
import type { BrushTool } from '../brushes/brushTools';
import type { GeoMemberships, GeoNetwork } from './geographyModel';

export type GeographyBrushTool = Extract<BrushTool, 'area_add' | 'area_remove' | 'region_add' | 'region_remove'>;

/** What a stroke reads: the working network, its memberships and the stroke's own assignments so far. */
export interface GeographyBrushContext {
	network: GeoNetwork;
	memberships: GeoMemberships;
	/** Areas mode: province → area; regions mode: area → region. Null: none. */
	assigned: ReadonlyMap<number | string, string | null>;
}

export interface GeographyBrushChange {
	edits: TypedEdit[];
	/** The key every province the change moves gets for the rest of the stroke. */
	state: string | null;
	/** Those provinces: the one painted, or every province of its area for a region brush. */
	provinces: readonly number[];
}

function adds(tool: GeographyBrushTool): boolean {
	return tool === 'area_add' || tool === 'region_add';
}

/** The area or region a stroke of `tool` moves: the province itself, or its area; null for a province without one. */
function subject(tool: GeographyBrushTool, id: number, ctx: GeographyBrushContext): { item: number | string; current: string | null } | null {
	const pick = (item: number | string, saved: string | null) => ({ item, current: ctx.assigned.has(item) ? (ctx.assigned.get(item) ?? null) : saved });
	if (tool === 'area_add' || tool === 'area_remove') return pick(id, ctx.memberships.provinceArea.get(id) ?? null);
	const area = ctx.memberships.provinceArea.get(id);
	return area === undefined ? null : pick(area, ctx.memberships.areaRegion.get(area) ?? null);
}

/** Whether painting the province would change it: the preview's test. */
export function geographyBrushChanges(tool: GeographyBrushTool, target: string, id: number, ctx: GeographyBrushContext): boolean {
	const at = subject(tool, id, ctx);
	return at !== null && (adds(tool) ? at.current !== target : at.current === target);
}

/** The change of painting province `id` with `tool` on `target`; null when nothing changes. */
export function geographyBrushRule(tool: GeographyBrushTool, target: string, id: number, ctx: GeographyBrushContext): GeographyBrushChange | null {
	const at = subject(tool, id, ctx);
	if (at === null || !geographyBrushChanges(tool, target, id, ctx)) return null;
	const areas = tool === 'area_add' || tool === 'area_remove';
	const file = areas ? ctx.network.area_file : ctx.network.region_file;
	const path = (key: string) => (areas ? [key] : [key, 'areas']);
	const itemId = String(at.item);
	const provinces = areas ? [id] : (ctx.network.areas.find((area) => area.key === at.item)?.provinces ?? [id]);
	if (!adds(tool)) return { edits: [{ kind: 'removeId', file, listPath: path(target), id: itemId }], state: null, provinces };
	const edit: TypedEdit =
		at.current === null
			? { kind: 'addId', file, listPath: path(target), id: itemId }
			: { kind: 'listMove', fromFile: file, fromPath: path(at.current), toFile: file, toPath: path(target), id: itemId };
	return { edits: [edit], state: target, provinces };
}
