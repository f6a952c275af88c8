// The simple-terrain mode's provinces as the pending edits leave them: each province's override from
// map/terrain.txt, its effective terrain, the counts per terrain and the terrain brush's edits.
import type { Rgb, TypedEdit } from '$lib/edits/typedEdit';

export const TERRAIN_FILE = 'map/terrain.txt';
/** The pending override of a province whose override was removed: it falls back to its auto terrain. */
export const AUTO = '__auto__';
/** The colour of a terrain without a group in the mode data. */
export const NO_TERRAIN_COLOR: Rgb = [200, 200, 196];
const OVERRIDE_STATEMENT = 'terrain_override = { }';

export interface TerrainProvince {
	id: number;
	terrain: string;
	isOverride: boolean;
	autoTerrain: string | null;
	isWater: boolean;
}

export interface TerrainCategory {
	key: string;
	name: string;
	color: Rgb;
	isWater: boolean;
	hasOverrideBlock: boolean;
	movementCost: number | null;
	defence: number | null;
	localDefensiveness: number | null;
	localDevelopmentCost: number | null;
	supplyLimit: number | null;
	allowedNumOfBuildings: number | null;
	nationDesignerCostMultiplier: number | null;
}

/** The answer of `get_effective_terrain`. */
export interface EffectiveTerrain {
	provinces: TerrainProvince[];
	categories: TerrainCategory[];
}

/** The answer as an `EffectiveTerrain`; null when it is not one. */
export function readEffectiveTerrain(answer: unknown): EffectiveTerrain | null {
	if (typeof answer !== 'object' || answer === null) return null;
	const { provinces, categories } = answer as Record<string, unknown>;
	if (!Array.isArray(provinces) || !Array.isArray(categories)) return null;
	if (!provinces.every((p) => Number.isInteger(p?.id) && typeof p?.terrain === 'string')) return null;
	if (!categories.every((c) => typeof c?.key === 'string' && Array.isArray(c?.color))) return null;
	return { provinces, categories };
}

/** The category of an override list path ["categories", c, "terrain_override"]; null for another path. */
function overrideCategory(path: readonly string[]): string | null {
	return path.length === 3 && path[0] === 'categories' && path[2] === 'terrain_override' ? path[1] : null;
}

function parseId(text: string): number | null {
	return /^\d+$/.test(text) ? Number(text) : null;
}

/** Province id → the category its pending edits override it with, or AUTO for a removed override. */
export function pendingOverrides(edits: readonly TypedEdit[]): Map<number, string> {
	const pending = new Map<number, string>();
	for (const edit of edits) {
		if (edit.kind === 'addId' || edit.kind === 'removeId') {
			const category = edit.file === TERRAIN_FILE ? overrideCategory(edit.listPath) : null;
			const id = parseId(edit.id);
			if (category !== null && id !== null) pending.set(id, edit.kind === 'addId' ? category : AUTO);
		} else if (edit.kind === 'listMove') {
			const id = parseId(edit.id);
			if (id === null) continue;
			if (edit.toFile === TERRAIN_FILE) {
				const category = overrideCategory(edit.toPath);
				if (category !== null) pending.set(id, category);
			} else if (edit.fromFile === TERRAIN_FILE && overrideCategory(edit.fromPath) !== null) pending.set(id, AUTO);
		}
	}
	return pending;
}

/** The categories whose override list a pending edit creates. */
export function pendingOverrideLists(edits: readonly TypedEdit[]): Set<string> {
	const lists = new Set<string>();
	for (const edit of edits) {
		if (edit.kind !== 'insertStatement' || edit.file !== TERRAIN_FILE || edit.statement !== OVERRIDE_STATEMENT) continue;
		if (edit.blockPath.length === 2 && edit.blockPath[0] === 'categories') lists.add(edit.blockPath[1]);
	}
	return lists;
}

/** What the terrain of one province is read from. */
export interface TerrainSource {
	/** Province id → its pending override (AUTO for a removed one). */
	pending: ReadonlyMap<number, string>;
	/** Province id → the terrain map's class, only non-null ones. */
	auto: ReadonlyMap<number, string>;
	/** Province id → whether the loaded terrain comes from an override list. */
	overridden: ReadonlyMap<number, boolean>;
	/** The key of the province's group in the mode data; null for none. */
	groupKey: (id: number) => string | null;
}

/** The province's effective terrain and whether an override list gives it. */
export function effectiveTerrain(source: TerrainSource, id: number, pending = source.pending.get(id)): { terrain: string | null; isOverride: boolean } {
	if (pending === AUTO) return { terrain: source.auto.get(id) ?? null, isOverride: false };
	if (pending !== undefined) return { terrain: pending, isOverride: true };
	return { terrain: source.groupKey(id), isOverride: source.overridden.get(id) ?? false };
}

/** Terrain key → the number of provinces below `length` it is the effective terrain of. */
export function terrainCounts(source: TerrainSource, length: number): Map<string, number> {
	const counts = new Map<string, number>();
	for (let id = 0; id < length; id++) {
		const { terrain } = effectiveTerrain(source, id);
		if (terrain !== null) counts.set(terrain, (counts.get(terrain) ?? 0) + 1);
	}
	return counts;
}

/** The terrain brush's target: a category key, or AUTO to remove overrides. */
export type TerrainTarget = string;

/** The stroke's label. */
export function terrainStrokeLabel(target: TerrainTarget): string {
	return `Paint terrain ${target === AUTO ? 'Auto' : target}`;
}

/**
 * The change of province `id` (a land province) when painted with `target`; null when it stays. `hasList` tells
 * whether a category has its override list (loaded, pending or created in this stroke); a creation is added
 * to `created`.
 */
export function terrainPaint(
	source: TerrainSource,
	target: TerrainTarget,
	id: number,
	pending: string | undefined,
	hasList: (category: string) => boolean,
	created: Set<string>
): { edits: TypedEdit[]; state: string } | null {
	const now = effectiveTerrain(source, id, pending);
	const text = String(id);
	const from = now.isOverride && now.terrain !== null ? ['categories', now.terrain, 'terrain_override'] : null;
	if (target === AUTO) {
		if (from === null) return null;
		return { edits: [{ kind: 'removeId', file: TERRAIN_FILE, listPath: from, id: text }], state: AUTO };
	}
	if (now.isOverride && now.terrain === target) return null;
	const edits: TypedEdit[] = [];
	if (!hasList(target) && !created.has(target)) {
		created.add(target);
		edits.push({ kind: 'insertStatement', file: TERRAIN_FILE, blockPath: ['categories', target], statement: OVERRIDE_STATEMENT });
	}
	const to = ['categories', target, 'terrain_override'];
	edits.push(
		from === null
			? { kind: 'addId', file: TERRAIN_FILE, listPath: to, id: text }
			: { kind: 'listMove', fromFile: TERRAIN_FILE, fromPath: from, toFile: TERRAIN_FILE, toPath: to, id: text }
	);
	return { edits, state: target };
}
