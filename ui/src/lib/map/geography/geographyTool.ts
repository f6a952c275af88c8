// The map tool of the areas and regions modes: the Add and Remove brushes of the selected area or region, the
// create tool that makes a new one from a clicked province, and the colours of the pending memberships.
import type { EditComposite } from '$lib/edits/EditQueue';
import type { TypedEdit } from '$lib/edits/typedEdit';
import type { Invoke } from '$lib/host';
import { strokeLabel } from '../brushes/brushTools';
import { createAreaStep, createRegionStep, newGeoKey, type GeoMode } from './geographyCreate';
import { geographyBrushChanges, geographyBrushRule, type GeographyBrushContext, type GeographyBrushTool } from './geographyBrushRules';
import type { GeographyState } from './geographyState.svelte';
import { BrushCreateTool } from '../surface/brushCreateTool';
import type { MapToolHost } from '../surface/mapTool';
import { NO_VALUE } from '../modes/modeData';
import { isLand } from '../modes/politicalRows';
import type { ProvinceStates } from '../modes/provinceStates';
import { provisionalColor } from './provisionalColor';
import { StrokeBrush } from '../brushes/strokeBrush';
import { createEntityFlow, type CreateEntityFlow } from '../surface/createEntityFlow';

export type GeographyCreateTool = 'area_create' | 'region_create';
export type GeographyToolId = GeographyBrushTool | GeographyCreateTool;

const BRUSHES: Readonly<Record<GeoMode, readonly GeographyBrushTool[]>> = {
	areas: ['area_add', 'area_remove'],
	regions: ['region_add', 'region_remove']
};
const CREATE: Readonly<Record<GeoMode, GeographyCreateTool>> = { areas: 'area_create', regions: 'region_create' };
const DEFAULT_NAME: Readonly<Record<GeoMode, string>> = { areas: 'New Area', regions: 'New Region' };
const NO_AREA = 'That province has no area — assign it to an area first (Areas mode).';

/** The name box of the create tool, at the clicked province. */
export interface PendingCreate {
	province: number;
	x: number;
	y: number;
}

export interface GeographyToolView {
	mode: GeoMode;
	target: string | null;
	tools: GeographyToolId[];
	armed: GeographyToolId | null;
	lead: string;
	size: number;
	cursor: { x: number; y: number } | null;
	scale: number;
	pending: PendingCreate | null;
}

/** What the geography tool gives its brush: the tool keeps the stroke's assignments itself. */
interface GeographyBrushParts {
	offered(): readonly GeographyBrushTool[];
	ready(): boolean;
	label(tool: GeographyBrushTool): string;
	rule(tool: GeographyBrushTool, id: number): { edits: TypedEdit[]; state: string | null } | null;
	changes(tool: GeographyBrushTool, id: number): boolean;
	show(states: Map<number, string | null> | null): void;
	push(composite: EditComposite): void;
	basis(): unknown;
}

/** The shared stroke machinery painting by the geography tool's parts. */
class GeographyBrush extends StrokeBrush<GeographyBrushTool, string | null> {
	readonly #parts: GeographyBrushParts;

	constructor(host: MapToolHost, parts: GeographyBrushParts, size: number) {
		super(host, size);
		this.#parts = parts;
	}

	protected offered(): readonly GeographyBrushTool[] {
		return this.#parts.offered();
	}

	protected ready(): boolean {
		return this.#parts.ready();
	}

	protected label(tool: GeographyBrushTool): string {
		return this.#parts.label(tool);
	}

	protected rule(tool: GeographyBrushTool, id: number): { edits: TypedEdit[]; state: string | null } | null {
		return this.#parts.rule(tool, id);
	}

	protected changes(tool: GeographyBrushTool, id: number): boolean {
		return this.#parts.changes(tool, id);
	}

	protected show(states: Map<number, string | null> | null): void {
		this.#parts.show(states);
	}

	protected push(composite: EditComposite): void {
		this.#parts.push(composite);
	}

	protected basis(): unknown {
		return this.#parts.basis();
	}
}

export class GeographyTool extends BrushCreateTool {
	readonly #geography: GeographyState;
	readonly #invoke: Invoke;
	readonly #brush: GeographyBrush;
	/** The running stroke's assignments: province → area (areas mode) or area → region (regions mode). */
	#assigned = new Map<number | string, string | null>();
	/** The running stroke's key of every province it moved, shown over the working network's. */
	#overrides = new Map<number, string | null>();
	/** The create tool of each mode: the clicked province and the name. */
	readonly #flows: Readonly<Record<GeoMode, CreateEntityFlow<number, { province: number; name: string }>>>;

	constructor(host: MapToolHost, geography: GeographyState, invoke: Invoke, size: number) {
		super(host);
		this.#geography = geography;
		this.#invoke = invoke;
		const flow = (mode: GeoMode) =>
			createEntityFlow({ tool: CREATE[mode], defaultName: DEFAULT_NAME[mode], args: (province: number, name: string) => ({ province, name }) });
		this.#flows = { areas: flow('areas'), regions: flow('regions') };
		this.#brush = new GeographyBrush(
			host,
			{
				offered: () => (this.target === null ? [] : BRUSHES[this.mode]),
				ready: () => this.target !== null && this.#context() !== null,
				label: (tool) => {
					// Called once as a stroke starts: its assignments start empty.
					this.#assigned = new Map();
					this.#overrides = new Map();
					return strokeLabel(tool, this.target ?? '');
				},
				rule: (tool, id) => this.#paint(tool, id),
				changes: (tool, id) => {
					const ctx = this.#context();
					return ctx !== null && this.target !== null && isLand(host.rows?.get(id)) && geographyBrushChanges(tool, this.target, id, ctx);
				},
				show: (states) => {
					if (states === null) {
						this.#assigned = new Map();
						this.#overrides = new Map();
					}
					this.repaint();
				},
				// Geography files have no dated history: the step is not routed by the view date.
				push: (composite) => host.queue.push(composite),
				basis: () => geography.working
			},
			size
		);
		this.#brush.changed.subscribe(() => this.changed.notify());
	}

	get mode(): GeoMode {
		return this.host.mode === 'regions' ? 'regions' : 'areas';
	}

	protected get strokes(): GeographyBrush {
		return this.#brush;
	}

	protected get flow(): CreateEntityFlow<number, { province: number; name: string }> {
		return this.#flows[this.mode];
	}

	protected get createTool(): string {
		return CREATE[this.mode];
	}

	view(): GeographyToolView {
		const target = this.target;
		const named = this.flow.target;
		return {
			mode: this.mode,
			target,
			tools: target === null ? [CREATE[this.mode]] : [...BRUSHES[this.mode]],
			armed: this.armedTool() as GeographyToolId | null,
			lead: target === null ? (this.mode === 'areas' ? 'Areas' : 'Regions') : `Editing ${target}`,
			size: this.#brush.size,
			cursor: this.#brush.cursor,
			scale: this.host.transform.scale,
			pending: named === null ? null : { province: named.item, x: named.x, y: named.y }
		};
	}

	/** Repaints every province whose key in the working network (or the running stroke) differs from the mode data's. */
	repaint(): void {
		const host = this.host;
		const data = host.modeData;
		const memberships = this.#geography.memberships;
		if (data === null || memberships === null) {
			host.showModeStates(null);
			return;
		}
		const map = this.mode === 'areas' ? memberships.provinceArea : memberships.provinceRegion;
		const states: ProvinceStates = new Map();
		for (let id = 0; id < data.values.length; id++) {
			const value = data.values[id];
			const shown = value === NO_VALUE ? null : (data.groups[value]?.key ?? null);
			const key = this.#overrides.has(id) ? (this.#overrides.get(id) ?? null) : (map.get(id) ?? null);
			if (key !== shown) states.set(id, { family: 'key', key });
		}
		host.showModeStates(states);
	}

	/** The name box was accepted: the new area or region is queued and selected. */
	async accept(name: string): Promise<void> {
		const base = this.#geography.base;
		const working = this.#geography.working;
		const memberships = this.#geography.memberships;
		const data = this.host.modeData;
		if (this.flow.target === null || base === null || working === null || memberships === null || data === null) return;
		const mode = this.mode;
		const pending = this.flow.accept(name.trim())!;
		this.flow.reset();
		this.changed.notify();
		const shownName = pending.name;
		const area = memberships.provinceArea.get(pending.province) ?? null;
		if (mode === 'regions' && area === null) {
			this.host.notice(NO_AREA);
			return;
		}
		const key = newGeoKey(mode, shownName, new Set(data.groups.map((group) => group.key)), base, working);
		let text: string;
		try {
			text =
				mode === 'areas'
					? await this.#invoke<string>('scaffold_area_block', { key, provinces: [pending.province] })
					: await this.#invoke<string>('scaffold_region_block', { key, firstArea: area });
		} catch (error) {
			this.host.notice(String(error));
			return;
		}
		const step = mode === 'areas' ? createAreaStep(working, pending.province, area, key, shownName, text) : createRegionStep(working, area!, key, shownName, text);
		this.host.queue.push(step);
		this.host.addGroup({ key, label: shownName, color: provisionalColor(key) });
		this.changed.notify();
	}

	// ---- inside

	#context(): GeographyBrushContext | null {
		const network = this.#geography.working;
		const memberships = this.#geography.memberships;
		return network && memberships ? { network, memberships, assigned: this.#assigned } : null;
	}

	#paint(tool: GeographyBrushTool, id: number): { edits: TypedEdit[]; state: string | null } | null {
		const ctx = this.#context();
		const target = this.target;
		if (ctx === null || target === null || !isLand(this.host.rows?.get(id))) return null;
		const change = geographyBrushRule(tool, target, id, ctx);
		if (change === null) return null;
		const item = this.mode === 'areas' ? id : ctx.memberships.provinceArea.get(id)!;
		this.#assigned.set(item, change.state);
		for (const province of change.provinces) this.#overrides.set(province, change.state);
		return { edits: change.edits, state: change.state };
	}
}
