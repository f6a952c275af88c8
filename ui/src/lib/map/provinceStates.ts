// Pending province changes in the shown map mode: each touched province's state after the visible pending
// edits, and the repaint that follows from it (which provinces take which colour, and their new groups).
import type { Rgb, TypedEdit } from '$lib/edits/typedEdit';
import type { ModeData } from './modeData';
import type { PoliticalRows } from './politicalRows';
import type { OverrideColor } from './recolor';

/** A province whose pending group is unknown or none. */
export const NONE_COLOR: Rgb = [200, 200, 196];
/** The stripe of rebel-held land, and of a controller without a group. */
export const REBEL_STRIPE: Rgb = [80, 80, 80];

/** Colours set in the panels before saving, by key. */
export interface ColorOverrides {
	country: Map<string, Rgb>;
	religion: Map<string, Rgb>;
	culture: Map<string, Rgb>;
	tradeGood: Map<string, Rgb>;
}

export function emptyColorOverrides(): ColorOverrides {
	return { country: new Map(), religion: new Map(), culture: new Map(), tradeGood: new Map() };
}

export interface PoliticalState {
	family: 'political';
	owner: string | null;
	controller: string | null;
	cores: Set<string>;
	hre: boolean;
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
	void viewDate;
	void startDate;
	throw new Error('not built yet');
}

/** The states the visible edits (in queue order) give the provinces they touch in `ctx.mode`. */
export function buildProvinceStates(ctx: RepaintContext, edits: readonly TypedEdit[]): ProvinceStates {
	void ctx;
	void edits;
	throw new Error('not built yet');
}

/** The repaint of the shown mode for these states and the colour overrides. */
export function planRepaint(ctx: RepaintContext, states: ProvinceStates): RepaintPlan {
	void ctx;
	void states;
	throw new Error('not built yet');
}

/**
 * After a save: the mode data takes in the repaint (new group values, overridden group colours) so that it
 * names what the map now shows; then the saved country, religion and trade-good overrides are dropped.
 */
export function commitSavedRepaint(ctx: RepaintContext, plan: RepaintPlan): void {
	void ctx;
	void plan;
	throw new Error('not built yet');
}
