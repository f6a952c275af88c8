// The map tool of the simple-terrain mode: the effective terrain following the loaded answer and the queue, the
// recolouring and highlight it gives the canvas, hover and click picking a terrain, and the terrain brush.
import type { EditQueue } from '$lib/edits/EditQueue';
import type { Rgb } from '$lib/edits/typedEdit';
import type { ModifierRow } from '$lib/kit/modifierValues';
import type { Invoke } from '$lib/host';
import type { MapToolHost } from '../surface/mapTool';
import { NO_VALUE, type ModeGroup } from '../modes/modeData';
import { PanelBrush } from '../brushes/panelBrush';
import {
	AUTO,
	effectiveTerrain,
	NO_TERRAIN_COLOR,
	pendingOverrideLists,
	pendingOverrides,
	readEffectiveTerrain,
	terrainCounts,
	terrainPaint,
	terrainStrokeLabel,
	type EffectiveTerrain,
	type TerrainCategory,
	type TerrainSource
} from './terrainModel';
import { modifierComposite, pendingCategories } from './terrainModifiers';

type TerrainTool = 'paint_terrain';

/** The hovered land province for the panel's status line. */
export interface TerrainHover {
	id: number;
	terrain: string;
	name: string;
	isOverride: boolean;
}

/** What the panel, the tool bar and the cursor show. */
export interface TerrainView {
	/** Null until the effective terrain loaded (and when it failed): no panel then. */
	categories: TerrainCategory[] | null;
	counts: ReadonlyMap<string, number>;
	selected: string | null;
	hover: TerrainHover | null;
	armed: TerrainTool | null;
	size: number;
	cursor: { x: number; y: number } | null;
	scale: number;
}

export class TerrainBrush extends PanelBrush<TerrainTool, string, string, TerrainHover> {
	#terrain: EffectiveTerrain | null = null;
	/** The mode data's groups, then one for every category they lack. */
	#groups: ModeGroup[] = [];
	#groupIndex = new Map<string, number>();
	#source: TerrainSource | null = null;
	#lists = new Set<string>();
	#categories: TerrainCategory[] | null = null;
	#counts: ReadonlyMap<string, number> = new Map();

	constructor(host: MapToolHost, invoke: Invoke, size: number) {
		super(host, invoke, size, 'paint_terrain');
	}

	get #queue(): EditQueue {
		return this.host.queue;
	}

	view(): TerrainView {
		return {
			categories: this.#categories,
			counts: this.#counts,
			selected: this.target,
			hover: this.hovered,
			armed: this.armed,
			size: this.size,
			cursor: this.cursor,
			scale: this.host.transform.scale
		};
	}

	/** Selects a terrain (AUTO for the eraser); the selected one again, or null, clears the selection. */
	select(key: string | null): void {
		this.pick(key);
	}

	/** The saved overrides become the mode's values and the terrain as loaded, until it is read again. */
	saved(): void {
		const terrain = this.#terrain;
		const source = this.#source;
		const data = this.host.modeData;
		if (terrain === null || source === null || data === null) return;
		const overridden = new Map(source.overridden);
		for (const id of source.pending.keys()) {
			const now = effectiveTerrain(source, id);
			if (id < data.values.length) data.values[id] = now.terrain === null ? NO_VALUE : (this.#groupIndex.get(now.terrain) ?? NO_VALUE);
			overridden.set(id, now.isOverride);
		}
		const provinces = terrain.provinces.map((p) => ({ ...p, isOverride: overridden.get(p.id) ?? p.isOverride }));
		const categories = pendingCategories(terrain.categories, this.host.queue.serialize()).map((c) => ({
			...c,
			hasOverrideBlock: c.hasOverrideBlock || this.#lists.has(c.key)
		}));
		// No rebuild here: the queue letting the saved steps go rebuilds over the values just set.
		this.#terrain = { provinces, categories };
		this.reread('get_effective_terrain', readEffectiveTerrain, (fresh) => {
			this.#terrain = fresh;
			this.rebuild();
		});
	}

	/** Queues the editor's rows for a category, against the category as loaded. */
	commitModifiers(key: string, rows: readonly ModifierRow[]): void {
		const loaded = this.#terrain?.categories.find((category) => category.key === key);
		if (loaded !== undefined) this.#queue.push(modifierComposite(loaded, rows));
	}

	// ---- what the brush gives

	protected load(): void {
		this.#terrain = readEffectiveTerrain(this.host.sideData('effectiveTerrain'));
		// The mode data gains a group for every category it lacks, so painted provinces have one to show in.
		const groups = this.host.modeData?.groups ?? [];
		const known = new Set(groups.map((group) => group.key));
		for (const category of this.#terrain?.categories ?? []) {
			if (!known.has(category.key)) groups.push({ key: category.key, label: category.name, color: category.color });
		}
		this.#groups = groups;
		this.#groupIndex = new Map(groups.map((group, i) => [group.key, i]));
	}

	protected rebuildModel(): void {
		const terrain = this.#terrain;
		const data = this.host.modeData;
		if (terrain === null || data === null) {
			this.#source = null;
			this.#categories = null;
			this.#counts = new Map();
			return;
		}
		const edits = this.#queue.serialize();
		const groups = data.groups;
		this.#source = {
			pending: pendingOverrides(edits),
			auto: new Map(terrain.provinces.filter((p) => p.autoTerrain !== null).map((p) => [p.id, p.autoTerrain!])),
			overridden: new Map(terrain.provinces.map((p) => [p.id, p.isOverride])),
			groupKey: (id) => (id < data.values.length ? (groups[data.values[id]]?.key ?? null) : null)
		};
		this.#lists = pendingOverrideLists(edits);
		this.#categories = pendingCategories(terrain.categories, edits);
		this.#counts = terrainCounts(this.#source, data.values.length);
	}

	/** The pending overrides, rebuilt from the queue. */
	protected model(): TerrainSource | null {
		return this.#source;
	}

	protected label(): string {
		return terrainStrokeLabel(this.target!);
	}

	protected paint(target: string, id: number, pending: string | undefined, created: Set<string>) {
		const source = this.#source!;
		const hasList = (key: string) => this.#lists.has(key) || this.#terrain?.categories.find((c) => c.key === key)?.hasOverrideBlock === true;
		return terrainPaint(source, target, id, pending ?? source.pending.get(id), hasList, created);
	}

	/** Every province whose pending override moves it to another group than the mode data gives it. */
	protected recolor(): void {
		const source = this.#source;
		const data = this.host.modeData;
		if (source === null || data === null) {
			this.host.setToolOverrides(null);
			return;
		}
		const overrides = new Map<number, Rgb>();
		const changed = new Set([...source.pending.keys(), ...(this.strokeStates?.keys() ?? [])]);
		for (const id of changed) {
			const { terrain } = this.#effective(id);
			const group = terrain === null ? undefined : this.#groupIndex.get(terrain);
			const before = id < data.values.length ? data.values[id] : NO_VALUE;
			if (group === before) continue;
			overrides.set(id, group === undefined ? NO_TERRAIN_COLOR : this.#groups[group].color);
		}
		this.host.setToolOverrides(overrides);
	}

	/** The clicked province's terrain; its terrain when already selected clears the selection, as its panel row does. */
	protected pickAt(id: number): string | null {
		return this.#effective(id).terrain;
	}

	protected hoverAt(id: number): TerrainHover {
		const { terrain, isOverride } = this.#effective(id);
		const group = terrain === null ? undefined : this.#groups[this.#groupIndex.get(terrain) ?? -1];
		return { id, terrain: terrain ?? '', name: group?.label ?? terrain ?? '—', isOverride };
	}

	protected sameHover(a: TerrainHover, b: TerrainHover): boolean {
		return a.id === b.id && a.terrain === b.terrain;
	}

	/** The eraser's provinces are not highlighted: Auto is no terrain of its own. */
	protected targetMatch(target: string) {
		return target === AUTO ? null : this.#terrainIs(target);
	}

	protected hoverMatch(hovered: TerrainHover) {
		return hovered.terrain ? this.#terrainIs(hovered.terrain) : null;
	}

	// ---- inside

	/** The province's terrain, the running stroke's change first. */
	#effective(id: number) {
		return effectiveTerrain(this.#source!, id, this.strokeStates?.get(id) ?? this.#source!.pending.get(id));
	}

	#terrainIs(key: string) {
		return (id: number) => this.#effective(id).terrain === key;
	}
}
