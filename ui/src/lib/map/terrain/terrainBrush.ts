// The map tool of the simple-terrain mode: the effective terrain following the loaded answer and the queue, the
// recolouring and highlight it gives the canvas, hover and click picking a terrain, and the terrain brush.
import type { EditQueue } from '$lib/edits/EditQueue';
import type { Rgb } from '$lib/edits/typedEdit';
import type { ModifierRow } from '$lib/kit/modifierValues';
import { fillProvinceHighlight } from '../surface/highlight';
import type { Invoke } from '$lib/host';
import type { MapPointer, MapToolHost } from '../surface/mapTool';
import { NO_VALUE, type ModeGroup } from '../modes/modeData';
import { isLand } from '../modes/politicalRows';
import { StrokeBrush } from '../brushes/strokeBrush';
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

export class TerrainBrush extends StrokeBrush<TerrainTool, string> {
	readonly #invoke: Invoke;
	#terrain: EffectiveTerrain | null = null;
	/** The mode data's groups, then one for every category they lack. */
	#groups: ModeGroup[] = [];
	#groupIndex = new Map<string, number>();
	#source: TerrainSource | null = null;
	#lists = new Set<string>();
	#categories: TerrainCategory[] | null = null;
	#counts: ReadonlyMap<string, number> = new Map();
	#selected: string | null = null;
	#hover: TerrainHover | null = null;
	#strokeStates: Map<number, string> | null = null;
	/** The override lists created in the running stroke. */
	#created = new Set<string>();

	constructor(host: MapToolHost, invoke: Invoke, size: number) {
		super(host, size);
		this.#invoke = invoke;
	}

	get #queue(): EditQueue {
		return this.host.queue;
	}

	/** Takes the effective terrain the mode loaded and follows the queue; returns the end of it. */
	start(): () => void {
		this.#terrain = readEffectiveTerrain(this.host.sideData('effectiveTerrain'));
		// The mode data gains a group for every category it lacks, so painted provinces have one to show in.
		const groups = this.host.modeData?.groups ?? [];
		const known = new Set(groups.map((group) => group.key));
		for (const category of this.#terrain?.categories ?? []) {
			if (!known.has(category.key)) groups.push({ key: category.key, label: category.name, color: category.color });
		}
		this.#groups = groups;
		this.#groupIndex = new Map(groups.map((group, i) => [group.key, i]));
		this.#rebuild();
		const stopQueue = this.#queue.subscribe(() => this.#rebuild());
		this.#refreshHighlight();
		return () => {
			stopQueue();
			this.host.setToolHighlight(null);
			this.host.setToolOverrides(null);
		};
	}

	view(): TerrainView {
		return {
			categories: this.#categories,
			counts: this.#counts,
			selected: this.#selected,
			hover: this.#hover,
			armed: this.armed,
			size: this.size,
			cursor: this.cursor,
			scale: this.host.transform.scale
		};
	}

	/** Selects a terrain (AUTO for the eraser); the selected one again, or null, clears the selection. */
	select(key: string | null): void {
		this.#selected = key === this.#selected ? null : key;
		if (this.#selected === null) this.arm(null);
		this.#refreshHighlight();
		this.changed.notify();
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
		this.#terrain = { provinces, categories };
		const reading = this.#terrain;
		const { installPath, modPath } = this.host;
		this.#invoke<unknown>('get_effective_terrain', { installPath, modPath }).then(
			(answer) => {
				const fresh = readEffectiveTerrain(answer);
				if (fresh === null || this.#terrain !== reading) return;
				this.#terrain = fresh;
				this.#rebuild();
			},
			() => {}
		);
	}

	/** Queues the editor's rows for a category, against the category as loaded. */
	commitModifiers(key: string, rows: readonly ModifierRow[]): void {
		const loaded = this.#terrain?.categories.find((category) => category.key === key);
		if (loaded !== undefined) this.#queue.push(modifierComposite(loaded, rows));
	}



	// ---- the map tool




	hover(pointer: MapPointer): boolean {
		super.hover(pointer);
		const id = this.armed === null ? this.#landAt(pointer) : NO_VALUE;
		const hover = id === NO_VALUE || this.#source === null ? null : this.#hoverOf(id);
		if (hover?.id !== this.#hover?.id || hover?.terrain !== this.#hover?.terrain) {
			this.#hover = hover;
			this.#refreshHighlight();
			this.changed.notify();
		}
		return true;
	}

	click(pointer: MapPointer): boolean {
		const id = this.#landAt(pointer);
		if (id !== NO_VALUE && this.#source !== null) {
			const { terrain } = this.#effective(id);
			if (terrain !== null) this.select(terrain);
		}
		return true;
	}

	leave(): void {
		super.leave();
		if (this.#hover !== null) {
			this.#hover = null;
			this.#refreshHighlight();
			this.changed.notify();
		}
	}

	cancel(): boolean {
		if (super.cancel()) return true;
		if (this.#selected === null) return false;
		this.select(null);
		return true;
	}



	// ---- the brush's rule and test

	protected offered(): TerrainTool[] {
		return this.#selected !== null && this.#source !== null ? ['paint_terrain'] : [];
	}

	protected ready(): boolean {
		return this.#selected !== null && this.#source !== null;
	}

	protected begin(): void {
		this.#created = new Set();
	}

	protected label(): string {
		return terrainStrokeLabel(this.#selected!);
	}

	protected rule(_: TerrainTool, id: number, pending: string | undefined) {
		return this.#paint(id, pending, this.#created);
	}

	protected changes(_: TerrainTool, id: number, pending: string | undefined): boolean {
		return this.#paint(id, pending, new Set()) !== null;
	}

	protected show(states: Map<number, string> | null): void {
		this.#strokeStates = states;
		this.#recolor();
	}

	/** The pending overrides are rebuilt from the queue as soon as a step is pushed. */
	protected basis(): unknown {
		return this.#source;
	}

	// ---- inside

	#rebuild(): void {
		const terrain = this.#terrain;
		const data = this.host.modeData;
		if (terrain === null || data === null) {
			this.#source = null;
			this.#categories = null;
			this.#counts = new Map();
		} else {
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
		if (this.#source === null && this.armed !== null) this.arm(null);
		this.#recolor();
		this.#refreshHighlight();
		this.changed.notify();
	}

	/** The province's terrain, the running stroke's change first. */
	#effective(id: number) {
		return effectiveTerrain(this.#source!, id, this.#strokeStates?.get(id) ?? this.#source!.pending.get(id));
	}

	#hoverOf(id: number): TerrainHover {
		const { terrain, isOverride } = this.#effective(id);
		const group = terrain === null ? undefined : this.#groups[this.#groupIndex.get(terrain) ?? -1];
		return { id, terrain: terrain ?? '', name: group?.label ?? terrain ?? '—', isOverride };
	}

	#paint(id: number, pending: string | undefined, created: Set<string>) {
		const source = this.#source;
		const target = this.#selected;
		if (source === null || target === null || !isLand(this.host.rows?.get(id))) return null;
		const hasList = (key: string) => this.#lists.has(key) || this.#terrain?.categories.find((c) => c.key === key)?.hasOverrideBlock === true;
		return terrainPaint(source, target, id, pending ?? source.pending.get(id), hasList, created);
	}

	/** Every province whose pending override moves it to another group than the mode data gives it. */
	#recolor(): void {
		const source = this.#source;
		const data = this.host.modeData;
		if (source === null || data === null) {
			this.host.setToolOverrides(null);
			return;
		}
		const overrides = new Map<number, Rgb>();
		const changed = new Set([...source.pending.keys(), ...(this.#strokeStates?.keys() ?? [])]);
		for (const id of changed) {
			const { terrain } = this.#effective(id);
			const group = terrain === null ? undefined : this.#groupIndex.get(terrain);
			const before = id < data.values.length ? data.values[id] : NO_VALUE;
			if (group === before) continue;
			overrides.set(id, group === undefined ? NO_TERRAIN_COLOR : this.#groups[group].color);
		}
		this.host.setToolOverrides(overrides);
	}

	#refreshHighlight(): void {
		this.host.setToolHighlight((table, toolSelection) => {
			const source = this.#source;
			const selected = this.#selected;
			const hovered = this.#hover?.terrain;
			const land = (id: number) => isLand(this.host.rows?.get(id));
			const terrainIs = (key: string) => (id: number) => land(id) && this.#effective(id).terrain === key;
			return fillProvinceHighlight(table, {
				length: this.host.modeData?.values.length ?? 0,
				toolSelection,
				selected: source === null || selected === null || selected === AUTO ? null : terrainIs(selected),
				hovered: source === null || !hovered ? null : terrainIs(hovered)
			});
		});
	}

	#landAt(pointer: MapPointer): number {
		const id = this.host.provinceAt(pointer.x, pointer.y);
		return id !== NO_VALUE && isLand(this.host.rows?.get(id)) ? id : NO_VALUE;
	}
}
