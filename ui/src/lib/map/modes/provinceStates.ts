// Pending province changes in the shown map mode: each touched province's state after the visible pending
// edits, and the repaint that follows from it (which provinces take which colour, and their new groups).
import { sameRgb, type Rgb, type TypedEdit } from '$lib/edits/typedEdit';
import { gameDateOrdinal } from '$lib/kit/gameDate';
import type { ColorOverrides } from './colorOverrides.svelte';
import { historyProvinceId, readHistoryEdit, type HistoryMutation } from './historyEdit';
import { developmentColor } from './mapColors';
import { NO_VALUE, type ModeData, type ModeStripe } from './modeData';
import { modeRecord } from './modeTable';
import { isLand, type PoliticalRows } from './politicalRows';
import type { OverrideColor } from './recolor';

/** A province whose pending group is unknown or none. */
export const NONE_COLOR: Rgb = [200, 200, 196];
/** The stripe of rebel-held land, and of a controller without a group. */
export const REBEL_STRIPE: Rgb = [80, 80, 80];

export interface PoliticalState {
	family: 'political';
	owner: string | null;
	controller: string | null;
	cores: Set<string>;
	/** What the visible pending edits say of membership in the empire; null when none of them states "hre". */
	hre: boolean | null;
}

/** Religion, culture or trade good: the one key the mode colours by. */
export interface KeyState {
	family: 'key';
	key: string | null;
}

export interface DevelopmentState {
	family: 'development';
	baseTax: number;
	baseProduction: number;
	baseManpower: number;
	/** Whether the history states base tax, production and manpower, in that order. */
	present: [boolean, boolean, boolean];
}

export type ProvinceState = PoliticalState | KeyState | DevelopmentState;

/** Province id → state, for the provinces a visible pending edit touches. */
export type ProvinceStates = Map<number, ProvinceState>;

export interface RepaintContext {
	mode: string;
	data: ModeData;
	/** Group key → group index of the shown mode. */
	groupIndex: Map<string, number>;
	/** Null until loaded. */
	rows: PoliticalRows | null;
	colors: ColorOverrides;
	/** The colours a mode's tool gives keys whose colours live in its own data (a node's in the trade network). */
	keyColors?: ReadonlyMap<string, Rgb>;
}

export interface RepaintPlan {
	/** Province id → its repaint colour. */
	overrides: Map<number, OverrideColor>;
	/** Province id → its pending group index (or `NO_VALUE`), for the provinces whose group a pending edit changes. */
	pendingValues: Map<number, number>;
}

/**
 * Whether a composite dated `date` shows at the view date: undated ones always, dated ones once the view date
 * (the start date without one) reaches them.
 */
export function visibleAt(viewDate: string | null, startDate: string | null): (date: string | undefined) => boolean {
	const at = viewDate ?? startDate;
	if (at === null) return (date) => date === undefined;
	const limit = gameDateOrdinal(at);
	return (date) => date === undefined || gameDateOrdinal(date) <= limit;
}

/** The key of the province's group in the mode data; null when it has none. */
function groupKeyOf(data: ModeData, id: number): string | null {
	const value = id < data.values.length ? data.values[id] : NO_VALUE;
	return value === NO_VALUE ? null : (data.groups[value]?.key ?? null);
}

/** The state of a province no pending edit has touched yet: what a brush starts a province from, too. */
export function initialState(ctx: Pick<RepaintContext, 'mode' | 'data' | 'rows'>, id: number): ProvinceState {
	const row = ctx.rows?.get(id);
	const family = modeRecord(ctx.mode).stateFamily;
	if (family === 'political')
		return { family: 'political', owner: row?.owner ?? null, controller: row?.controller ?? null, cores: new Set(row?.cores ?? []), hre: null };
	if (family === 'development')
		return {
			family: 'development',
			baseTax: row?.base_tax ?? 0,
			baseProduction: row?.base_production ?? 0,
			baseManpower: row?.base_manpower ?? 0,
			present: [row?.base_tax != null, row?.base_production != null, row?.base_manpower != null]
		};
	return { family: 'key', key: groupKeyOf(ctx.data, id) };
}

/** A development value as written: rounded, never below 0, and 0 when it is not a number. */
function developmentValue(text: string): number {
	const value = Number(text.trim());
	return Number.isFinite(value) ? Math.max(0, Math.round(value)) : 0;
}

function applyMutation(state: ProvinceState, { key, value, remove }: HistoryMutation): void {
	switch (state.family) {
		case 'political':
			if (key === 'owner') state.owner = remove ? null : value;
			else if (key === 'controller') state.controller = remove ? null : value;
			else if (key === 'add_core' && !remove) state.cores.add(value);
			else if (key === 'add_core' || key === 'remove_core') state.cores.delete(value);
			else if (key === 'hre') state.hre = !remove && value.trim() === 'yes';
			return;
		case 'key':
			state.key = remove ? null : value;
			return;
		case 'development': {
			const amount = remove ? 0 : developmentValue(value);
			const field = key === 'base_tax' ? 0 : key === 'base_production' ? 1 : 2;
			if (field === 0) state.baseTax = amount;
			else if (field === 1) state.baseProduction = amount;
			else state.baseManpower = amount;
			state.present[field] = !remove;
		}
	}
}

/** The states the visible edits (in queue order) give the provinces they touch in `ctx.mode`. */
export function buildProvinceStates(ctx: RepaintContext, edits: readonly TypedEdit[]): ProvinceStates {
	const states: ProvinceStates = new Map();
	const keys = modeRecord(ctx.mode).historyKeys;
	if (keys.length === 0) return states;
	for (const edit of edits) {
		const read = readHistoryEdit(edit);
		if (read === null) continue;
		const id = historyProvinceId(read.file);
		if (id === null) continue;
		for (const mutation of read.mutations) {
			if (!keys.includes(mutation.key)) continue;
			let state = states.get(id);
			if (state === undefined) {
				state = initialState(ctx, id);
				states.set(id, state);
			}
			applyMutation(state, mutation);
		}
	}
	return states;
}

function sameStripe(a: Rgb | null, b: Rgb | null): boolean {
	if (a === null || b === null) return a === b;
	return sameRgb(a, b);
}

function withStripe(fill: Rgb, stripe: Rgb | null): OverrideColor {
	return stripe === null ? fill : { fill, stripe };
}

/** The stripe of an occupied province: its controller's colour, or the rebel stripe for rebels and unknown tags. */
function pendingStripe(ctx: RepaintContext, state: PoliticalState): Rgb | null {
	const { owner, controller } = state;
	if (owner === null || controller === null || controller === owner) return null;
	const group = ctx.groupIndex.get(controller);
	if (controller === 'REB' || group === undefined) return REBEL_STRIPE;
	return ctx.colors.country.get(controller) ?? ctx.data.groups[group]?.color ?? REBEL_STRIPE;
}

/** Steps of a categorical mode coloured by one key: the touched provinces, then every province of an overridden key. */
function planKeyRepaint(ctx: RepaintContext, states: ProvinceStates, overrides: ReadonlyMap<string, Rgb>): RepaintPlan {
	const plan: RepaintPlan = { overrides: new Map(), pendingValues: new Map() };
	const { data, groupIndex } = ctx;
	const striped = modeRecord(ctx.mode).stripes;
	const dataStripes = new Map<number, Rgb>(striped ? data.stripes.map((stripe) => [stripe.id, stripe.color]) : []);
	for (const [id, state] of states) {
		const key = state.family === 'political' ? state.owner : state.family === 'key' ? state.key : null;
		const group = key === null ? undefined : groupIndex.get(key);
		const value = group ?? NO_VALUE;
		const old = id < data.values.length ? data.values[id] : NO_VALUE;
		const override = key === null ? undefined : overrides.get(key);
		const stripe = state.family === 'political' ? pendingStripe(ctx, state) : null;
		const stripeChanged = striped && !sameStripe(stripe, dataStripes.get(id) ?? null);
		if (value === old && override === undefined && !stripeChanged) continue;
		plan.pendingValues.set(id, value);
		const fill = value === NO_VALUE ? NONE_COLOR : (override ?? data.groups[value]?.color ?? NONE_COLOR);
		plan.overrides.set(id, withStripe(fill, stripe));
	}
	// Later keys of the same group yield to the first, as a province is repainted once.
	const groupColors = new Map<number, Rgb>();
	for (const [key, color] of overrides) {
		const group = groupIndex.get(key);
		if (group !== undefined && !groupColors.has(group)) groupColors.set(group, color);
	}
	if (groupColors.size === 0) return plan;
	for (let id = 0; id < data.values.length; id++) {
		if (plan.overrides.has(id)) continue;
		const color = groupColors.get(plan.pendingValues.get(id) ?? data.values[id]);
		if (color !== undefined) plan.overrides.set(id, withStripe(color, dataStripes.get(id) ?? null));
	}
	return plan;
}

const NO_OVERRIDES: Map<string, Rgb> = new Map();

/** The repaint of the shown mode for these states and the colour overrides. */
export function planRepaint(ctx: RepaintContext, states: ProvinceStates): RepaintPlan {
	const repaint = modeRecord(ctx.mode).repaint;
	if (repaint?.kind === 'key') return planKeyRepaint(ctx, states, repaint.overrides === null ? (ctx.keyColors ?? NO_OVERRIDES) : ctx.colors[repaint.overrides]);
	const plan: RepaintPlan = { overrides: new Map(), pendingValues: new Map() };
	if (repaint?.kind !== 'development') return plan;
	for (const [id, state] of states) {
		if (state.family !== 'development' || !isLand(ctx.rows?.get(id))) continue;
		plan.overrides.set(id, developmentColor(state.baseTax + state.baseProduction + state.baseManpower));
	}
	return plan;
}

/** The occupation stripes after a save: a repainted province keeps the stripe it was repainted with, or none. */
function savedStripes(stripes: readonly ModeStripe[], overrides: Map<number, OverrideColor>): ModeStripe[] {
	const kept = stripes.filter((stripe) => !overrides.has(stripe.id));
	for (const [id, override] of overrides) if (!Array.isArray(override)) kept.push({ id, color: [...override.stripe] });
	return kept;
}

/**
 * After a save: the mode data takes in the repaint (new group values, occupation stripes, overridden group
 * colours) so that it names what the map now shows.
 */
export function commitSavedRepaint(ctx: RepaintContext, plan: RepaintPlan): void {
	const { repaint, stripes } = modeRecord(ctx.mode);
	if (repaint?.kind !== 'key') return;
	const { values, groups } = ctx.data;
	for (const [id, value] of plan.pendingValues) if (id < values.length) values[id] = value;
	const overrideFamily = repaint.overrides;
	if (overrideFamily === null) return;
	if (stripes) ctx.data.stripes = savedStripes(ctx.data.stripes, plan.overrides);
	writeGroupColors(groups, ctx.groupIndex, ctx.colors[overrideFamily]);
}

/** Gives the group of each key its colour, so that the legend and the hover name the colour the map shows. */
export function writeGroupColors(groups: ModeData['groups'], groupIndex: Map<string, number>, colors: Map<string, Rgb>): void {
	for (const [key, color] of colors) {
		const group = groupIndex.get(key);
		if (group !== undefined && groups[group] !== undefined) groups[group].color = [...color];
	}
}
