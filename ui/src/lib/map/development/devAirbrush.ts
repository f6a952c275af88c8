// The development airbrush: points poured into the provinces under it at a fixed rate while it is held, shared
// among the three development fields by the mix, and the edits the stroke ends in.
import type { EditComposite } from '$lib/edits/EditQueue';
import type { TypedEdit } from '$lib/edits/typedEdit';
import { setOrInsert } from '$lib/history/topLevelEdit';
import { countedStrokeLabel } from '../brushes/brushTools';
import type { DevMix } from './devMix';
import { isLand, type PoliticalRow, type PoliticalRows } from '../modes/politicalRows';
import type { DevelopmentState, ProvinceState } from '../modes/provinceStates';

/** The fields in the order a tie is decided in. */
export const DEV_FIELDS = ['base_tax', 'base_production', 'base_manpower'] as const;

export type DevTriple<T> = [T, T, T];

export type DevTool = 'dev_raise' | 'dev_lower';

/** A province's three development values, and whether its history states each. */
export interface DevelopmentValues {
	values: DevTriple<number>;
	present: DevTriple<boolean>;
}

export interface DevAirbrushState {
	/** The values before the stroke. */
	base: DevTriple<number>;
	present: DevTriple<boolean>;
	/** Points given to each field in this stroke. */
	alloc: DevTriple<number>;
	points: number;
	/** The fraction of a point not given yet. */
	carry: number;
}

/** Points per second per province. */
const RATE = 2;

// Frame times are fractions that do not add up exactly: 90 frames of 1/60 s must still give 3 points.
const CARRY_TOLERANCE = 1e-9;

function directionOf(tool: DevTool): 1 | -1 {
	return tool === 'dev_raise' ? 1 : -1;
}

/** The political row's values; a null value counts as 0 and not stated. */
export function developmentFromRow(row: PoliticalRow): DevelopmentValues {
	const fields = [row.base_tax, row.base_production, row.base_manpower];
	return {
		values: fields.map((value) => value ?? 0) as DevTriple<number>,
		present: fields.map((value) => value !== null) as DevTriple<boolean>
	};
}

/** A pending state's development values; undefined for a province pending edits give none. */
export function pendingDevelopment(state: ProvinceState | undefined): DevelopmentValues | undefined {
	if (state?.family !== 'development') return undefined;
	return { values: [state.baseTax, state.baseProduction, state.baseManpower], present: [...state.present] };
}

/** The values as the repaint reads a province's state. */
export function developmentState({ values, present }: DevelopmentValues): DevelopmentState {
	return { family: 'development', baseTax: values[0], baseProduction: values[1], baseManpower: values[2], present: [...present] };
}

export function startDevAirbrush(start: DevelopmentValues): DevAirbrushState {
	return { base: [...start.values], present: [...start.present], alloc: [0, 0, 0], points: 0, carry: 0 };
}

/**
 * Gives one point to the field furthest behind its share of the mix; lowering never takes a field below 1 nor
 * touches one the history does not state. False when no field can take it.
 */
export function giveDevPoint(state: DevAirbrushState, tool: DevTool, mix: DevMix): boolean {
	const n = state.points + 1;
	let chosen = -1;
	let best = -Infinity;
	for (let field = 0; field < 3; field++) {
		const open = tool === 'dev_raise' || (state.present[field] && state.base[field] - state.alloc[field] > 1);
		const score = mix[field] * n - state.alloc[field];
		if (open && score > best) {
			chosen = field;
			best = score;
		}
	}
	if (chosen < 0) return false;
	state.alloc[chosen]++;
	state.points = n;
	return true;
}

/** One frame of `seconds` under the brush; true when the province received a point. */
export function airbrushFrame(state: DevAirbrushState, tool: DevTool, mix: DevMix, seconds: number): boolean {
	let given = false;
	state.carry += RATE * seconds;
	while (state.carry >= 1 - CARRY_TOLERANCE) {
		if (!giveDevPoint(state, tool, mix)) {
			state.carry = 0;
			break;
		}
		state.carry -= 1;
		given = true;
	}
	return given;
}

/** The province's values as the stroke has them so far. */
export function currentDevelopment(state: DevAirbrushState, tool: DevTool): DevelopmentValues {
	const s = directionOf(tool);
	return {
		values: state.base.map((value, field) => value + s * state.alloc[field]) as DevTriple<number>,
		present: state.present.map((present, field) => present || state.alloc[field] > 0) as DevTriple<boolean>
	};
}

/** Whether the resting airbrush would change the province: raising any land, lowering land with a stated value above 1. */
export function devAirbrushChanges(tool: DevTool, row: PoliticalRow | undefined, current: DevelopmentValues): boolean {
	if (!isLand(row)) return false;
	return tool === 'dev_raise' || current.values.some((value, field) => current.present[field] && value > 1);
}

/**
 * The provinces of the disc the resting airbrush would change, each read from its pending values, else its row:
 * the preview under the brush.
 */
export function devAirbrushPreview(
	tool: DevTool,
	disc: Iterable<number>,
	rows: PoliticalRows,
	pending: (id: number) => DevelopmentValues | undefined
): Set<number> {
	const changed = new Set<number>();
	for (const id of disc) {
		const row = rows.get(id);
		if (row === undefined) continue;
		if (devAirbrushChanges(tool, row, pending(id) ?? developmentFromRow(row))) changed.add(id);
	}
	return changed;
}

/** One airbrush stroke: the states of the provinces it touched, in the order first touched. */
export class DevAirbrushStroke {
	readonly tool: DevTool;
	readonly states = new Map<number, DevAirbrushState>();
	/** The history file of each touched province: its row's, as only provinces with a row are touched. */
	readonly #files = new Map<number, string>();
	readonly #mix: DevMix;
	readonly #rows: PoliticalRows;
	readonly #pending: (id: number) => DevelopmentValues | undefined;

	/** `pending`: the province's pending development values, when pending edits give it any. */
	constructor(tool: DevTool, mix: DevMix, rows: PoliticalRows, pending: (id: number) => DevelopmentValues | undefined) {
		this.tool = tool;
		this.#mix = mix;
		this.#rows = rows;
		this.#pending = pending;
	}

	/** One frame of `seconds` over the disc's provinces; true when any of them received a point (then repaint). */
	frame(disc: Iterable<number>, seconds: number): boolean {
		let given = false;
		for (const id of disc) {
			const row = this.#rows.get(id);
			if (row === undefined || !isLand(row)) continue;
			let state = this.states.get(id);
			if (state === undefined) {
				state = startDevAirbrush(this.#pending(id) ?? developmentFromRow(row));
				this.states.set(id, state);
				this.#files.set(id, row.file);
			}
			if (airbrushFrame(state, this.tool, this.#mix, seconds)) given = true;
		}
		return given;
	}

	/** The touched provinces' values so far, as the repaint reads them. */
	shownStates(): Map<number, DevelopmentState> {
		const shown = new Map<number, DevelopmentState>();
		for (const [id, state] of this.states) shown.set(id, developmentState(currentDevelopment(state, this.tool)));
		return shown;
	}

	/** The step to push (through the date routing), labelled with the number of provinces changed; null when none was. */
	end(): EditComposite | null {
		const s = directionOf(this.tool);
		const edits: TypedEdit[] = [];
		let provinces = 0;
		for (const [id, state] of this.states) {
			const file = this.#files.get(id) ?? '';
			const before = edits.length;
			DEV_FIELDS.forEach((key, field) => {
				if (state.alloc[field] === 0) return;
				const value = Math.max(1, state.base[field] + s * state.alloc[field]);
				edits.push(setOrInsert(file, key, String(value), state.present[field]));
			});
			if (edits.length > before) provinces++;
		}
		return edits.length === 0 ? null : { label: countedStrokeLabel(this.tool, provinces), edits };
	}
}
