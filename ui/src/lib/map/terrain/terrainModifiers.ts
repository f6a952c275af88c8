// The modifiers of a terrain category of map/terrain.txt: the editor's rows, the edits a commit of them makes
// against the category as loaded, the pending edits read back, and the panel's summary line.
import type { EditComposite } from '$lib/edits/EditQueue';
import type { TypedEdit } from '$lib/edits/typedEdit';
import type { KnownModifier, ModifierRow } from '$lib/kit/modifierValues';
import { TERRAIN_FILE, type TerrainCategory } from './terrainModel';

type ModifierField = 'movementCost' | 'defence' | 'localDefensiveness' | 'localDevelopmentCost' | 'supplyLimit' | 'allowedNumOfBuildings' | 'nationDesignerCostMultiplier';

/** The modifiers the editor knows, in the rows' order, with the category field each is read into. */
export const TERRAIN_MODIFIERS: readonly (KnownModifier & { field: ModifierField })[] = [
	{ key: 'movement_cost', label: 'Movement cost', kind: 'flat', field: 'movementCost' },
	{ key: 'defence', label: 'Defence', kind: 'flat', field: 'defence' },
	{ key: 'local_defensiveness', label: 'Local defensiveness', kind: 'percent', field: 'localDefensiveness' },
	{ key: 'local_development_cost', label: 'Local development cost', kind: 'percent', field: 'localDevelopmentCost' },
	{ key: 'supply_limit', label: 'Supply limit', kind: 'flat', field: 'supplyLimit' },
	{ key: 'allowed_num_of_buildings', label: 'Allowed buildings', kind: 'flat', field: 'allowedNumOfBuildings' },
	{ key: 'nation_designer_cost_multiplier', label: 'Nation designer cost ×', kind: 'flat', field: 'nationDesignerCostMultiplier' }
];

const BY_KEY = new Map(TERRAIN_MODIFIERS.map((modifier) => [modifier.key, modifier]));

/** The editor's rows of a category: one per known modifier it has, in the known order. */
export function categoryRows(category: TerrainCategory): ModifierRow[] {
	return TERRAIN_MODIFIERS.filter((m) => category[m.field] !== null).map((m) => ({ key: m.key, value: String(category[m.field]) }));
}

function finite(text: string): number | null {
	const number = text.trim() === '' ? NaN : Number(text);
	return Number.isFinite(number) ? number : null;
}

/**
 * The step a commit of `rows` for `loaded` (the category without pending edits) pushes: one coalescing step per
 * category, so typing into one category's editor keeps one undo step.
 */
export function modifierComposite(loaded: TerrainCategory, rows: readonly ModifierRow[]): EditComposite {
	const block = ['categories', loaded.key];
	const edits: TypedEdit[] = [];
	const given = new Map(rows.map((row) => [row.key, row.value]));
	for (const modifier of TERRAIN_MODIFIERS) {
		const before = loaded[modifier.field];
		if (!given.has(modifier.key) && before !== null) edits.push({ kind: 'removeStatement', file: TERRAIN_FILE, blockPath: block, key: modifier.key });
	}
	for (const [key, value] of given) {
		const modifier = BY_KEY.get(key);
		const before = modifier === undefined ? null : loaded[modifier.field];
		if (before === null) edits.push({ kind: 'insertStatement', file: TERRAIN_FILE, blockPath: block, statement: `${key} = ${value}` });
		else if (finite(value) !== before) edits.push({ kind: 'setScalar', file: TERRAIN_FILE, path: [...block, key], value, quoted: false });
	}
	return { label: `Edit ${loaded.key} terrain`, edits, coalesceKey: `terrainmod:${loaded.key}` };
}

/** The categories with the pending modifier edits applied. */
export function pendingCategories(categories: readonly TerrainCategory[], edits: readonly TypedEdit[]): TerrainCategory[] {
	const shown = new Map(categories.map((category) => [category.key, { ...category }]));
	const set = (key: string | undefined, modifierKey: string, text: string | null) => {
		const category = key === undefined ? undefined : shown.get(key);
		const modifier = BY_KEY.get(modifierKey);
		if (category !== undefined && modifier !== undefined) category[modifier.field] = text === null ? null : finite(text);
	};
	const inCategory = (path: readonly string[], length: number) => path.length === length && path[0] === 'categories';
	for (const edit of edits) {
		if (edit.kind === 'setScalar' && edit.file === TERRAIN_FILE && inCategory(edit.path, 3)) set(edit.path[1], edit.path[2], edit.value);
		else if (edit.kind === 'insertStatement' && edit.file === TERRAIN_FILE && inCategory(edit.blockPath, 2)) {
			const at = edit.statement.indexOf('=');
			if (at > 0) set(edit.blockPath[1], edit.statement.slice(0, at).trim(), edit.statement.slice(at + 1).trim());
		} else if (edit.kind === 'removeStatement' && edit.file === TERRAIN_FILE && inCategory(edit.blockPath, 2)) set(edit.blockPath[1], edit.key, null);
	}
	return categories.map((category) => shown.get(category.key)!);
}

const signed = (value: number) => (value > 0 ? `+${value}` : String(value));
const percent = (value: number) => `${signed(Math.round(value * 100))}%`;

/** The panel's line of a category's main modifiers; "" when it has none. */
export function modifierSummary(category: TerrainCategory): string {
	const parts: string[] = [];
	if (category.movementCost !== null) parts.push(`Move ×${category.movementCost}`);
	const nonZero = (value: number | null, text: (value: number) => string) => {
		if (value !== null && value !== 0) parts.push(text(value));
	};
	nonZero(category.defence, (v) => `Def ${signed(v)}`);
	nonZero(category.localDefensiveness, (v) => `Fort ${percent(v)}`);
	nonZero(category.localDevelopmentCost, (v) => `Dev ${percent(v)}`);
	nonZero(category.supplyLimit, (v) => `Supply ${signed(v)}`);
	nonZero(category.allowedNumOfBuildings, (v) => `Bld ${signed(v)}`);
	return parts.join(' · ');
}
