// Tests of the development airbrush: the rate, the mix's shares, lowering's floor, and the step a stroke ends in.
import { describe, expect, it } from 'vitest';
import type { TypedEdit } from '$lib/edits/typedEdit';
import { row } from '../brushes/brushRules.fixture';
import {
	airbrushFrame,
	currentDevelopment,
	devAirbrushChanges,
	DevAirbrushStroke,
	giveDevPoint,
	startDevAirbrush,
	type DevelopmentValues,
	type DevTool
} from './devAirbrush';
import { DEFAULT_DEV_MIX, type DevMix } from './devMix';
import type { PoliticalRow, PoliticalRows } from '../modes/politicalRows';

function rows(...list: PoliticalRow[]): PoliticalRows {
	return new Map(list.map((r) => [r.id, r]));
}

function province(id: number, dev: [number | null, number | null, number | null], overrides: Partial<PoliticalRow> = {}): PoliticalRow {
	return row({ id, file: `history/provinces/${id}.txt`, base_tax: dev[0], base_production: dev[1], base_manpower: dev[2], ...overrides });
}

const NO_PENDING = (): DevelopmentValues | undefined => undefined;

/** Holds the brush still over `disc` for `frames` frames of `seconds` each. */
function hold(stroke: DevAirbrushStroke, disc: number[], frames: number, seconds: number): void {
	for (let i = 0; i < frames; i++) stroke.frame(disc, seconds);
}

const stated = (values: [number, number, number]): DevelopmentValues => ({ values, present: [true, true, true] });

describe('giveDevPoint', () => {
	it.each<{ name: string; mix: DevMix; points: number; alloc: number[] }>([
		{ name: 'thirds give one point to each field in turn', mix: DEFAULT_DEV_MIX, points: 3, alloc: [1, 1, 1] },
		{ name: 'a tie goes to the earlier field', mix: DEFAULT_DEV_MIX, points: 1, alloc: [1, 0, 0] },
		{ name: 'half, quarter, quarter over four points', mix: [0.5, 0.25, 0.25], points: 4, alloc: [2, 1, 1] },
		{ name: 'a zero share gets nothing', mix: [0, 0.5, 0.5], points: 4, alloc: [0, 2, 2] }
	])('$name', ({ mix, points, alloc }) => {
		const state = startDevAirbrush(stated([3, 3, 3]));
		for (let i = 0; i < points; i++) expect(giveDevPoint(state, 'dev_raise', mix)).toBe(true);
		expect(state.alloc).toEqual(alloc);
		expect(state.points).toBe(points);
	});

	it('lowering takes only from a stated field above 1, and stops when none is left', () => {
		const state = startDevAirbrush({ values: [2, 1, 0], present: [true, true, false] });
		expect(giveDevPoint(state, 'dev_lower', DEFAULT_DEV_MIX)).toBe(true);
		expect(state.alloc).toEqual([1, 0, 0]);
		expect(giveDevPoint(state, 'dev_lower', DEFAULT_DEV_MIX)).toBe(false);
		expect(currentDevelopment(state, 'dev_lower')).toEqual({ values: [1, 1, 0], present: [true, true, false] });
	});
});

describe('airbrushFrame', () => {
	it.each<{ name: string; frames: number; seconds: number; points: number }>([
		{ name: 'one frame of 1.5 s gives 3 points', frames: 1, seconds: 1.5, points: 3 },
		{ name: '90 frames of 1/60 s give 3 points despite rounding', frames: 90, seconds: 1 / 60, points: 3 },
		{ name: 'a fraction of a point is carried to the next frame', frames: 3, seconds: 0.2, points: 1 },
		{ name: 'a short frame gives nothing yet', frames: 1, seconds: 0.4, points: 0 }
	])('$name', ({ frames, seconds, points }) => {
		const state = startDevAirbrush(stated([3, 3, 3]));
		for (let i = 0; i < frames; i++) airbrushFrame(state, 'dev_raise', DEFAULT_DEV_MIX, seconds);
		expect(state.points).toBe(points);
	});

	it('drops the carry when no field can take a point', () => {
		const state = startDevAirbrush({ values: [1, 1, 1], present: [true, true, true] });
		expect(airbrushFrame(state, 'dev_lower', DEFAULT_DEV_MIX, 2)).toBe(false);
		expect(state.carry).toBe(0);
	});
});

describe('devAirbrushChanges', () => {
	it.each<{ name: string; tool: DevTool; row: PoliticalRow | undefined; current: DevelopmentValues; changes: boolean }>([
		{ name: 'raising changes any land', tool: 'dev_raise', row: province(1, [1, 1, 1]), current: stated([1, 1, 1]), changes: true },
		{ name: 'lowering changes land with a stated value above 1', tool: 'dev_lower', row: province(1, [1, 2, 1]), current: stated([1, 2, 1]), changes: true },
		{ name: 'lowering leaves land at 1 everywhere', tool: 'dev_lower', row: province(1, [1, 1, 1]), current: stated([1, 1, 1]), changes: false },
		{
			name: 'lowering leaves a value the history does not state',
			tool: 'dev_lower',
			row: province(1, [1, 1, null]),
			current: { values: [1, 1, 5], present: [true, true, false] },
			changes: false
		},
		{ name: 'water never changes', tool: 'dev_raise', row: province(1, [1, 1, 1], { water: true }), current: stated([1, 1, 1]), changes: false },
		{ name: 'wasteland never changes', tool: 'dev_raise', row: province(1, [1, 1, 1], { wasteland: true }), current: stated([1, 1, 1]), changes: false },
		{ name: 'a province without a row never changes', tool: 'dev_raise', row: undefined, current: stated([1, 1, 1]), changes: false }
	])('$name', ({ tool, row, current, changes }) => {
		expect(devAirbrushChanges(tool, row, current)).toBe(changes);
	});
});

describe('DevAirbrushStroke', () => {
	const set = (id: number, key: string, value: string): TypedEdit => ({ kind: 'setScalar', file: `history/provinces/${id}.txt`, path: [key], value, quoted: false });
	const insert = (id: number, statement: string): TypedEdit => ({ kind: 'insertStatement', file: `history/provinces/${id}.txt`, blockPath: [], statement });

	it('holding the raise brush still over one province for 1.5 s gives one point to each field', () => {
		const stroke = new DevAirbrushStroke('dev_raise', DEFAULT_DEV_MIX, rows(province(1, [3, 2, 1])), NO_PENDING);
		hold(stroke, [1], 90, 1 / 60);
		expect(stroke.end()).toEqual({
			label: 'Raise development (1 province)',
			edits: [set(1, 'base_tax', '4'), set(1, 'base_production', '3'), set(1, 'base_manpower', '2')]
		});
	});

	it('raising a field the history lacks inserts it', () => {
		const stroke = new DevAirbrushStroke('dev_raise', DEFAULT_DEV_MIX, rows(province(1, [3, 2, null])), NO_PENDING);
		hold(stroke, [1], 1, 1.5);
		expect(stroke.end()?.edits).toEqual([set(1, 'base_tax', '4'), set(1, 'base_production', '3'), insert(1, 'base_manpower = 1')]);
	});

	it('lowering stops at 1 and leaves an absent field alone', () => {
		const stroke = new DevAirbrushStroke('dev_lower', DEFAULT_DEV_MIX, rows(province(1, [2, 1, null])), NO_PENDING);
		hold(stroke, [1], 4, 1);
		expect(stroke.end()).toEqual({ label: 'Lower development (1 province)', edits: [set(1, 'base_tax', '1')] });
	});

	it('counts the provinces over three and keeps the order first touched', () => {
		const stroke = new DevAirbrushStroke('dev_raise', [1, 0, 0], rows(province(1, [1, 1, 1]), province(2, [1, 1, 1]), province(3, [1, 1, 1])), NO_PENDING);
		stroke.frame([2], 0.5);
		stroke.frame([3, 1, 2], 0.5);
		stroke.frame([1, 3], 0.5);
		expect(stroke.end()).toEqual({
			label: 'Raise development (3 provinces)',
			edits: [set(2, 'base_tax', '3'), set(3, 'base_tax', '3'), set(1, 'base_tax', '3')]
		});
	});

	it('starts from pending values over the row', () => {
		const pending = (id: number): DevelopmentValues | undefined => (id === 1 ? { values: [6, 1, 1], present: [true, true, false] } : undefined);
		const stroke = new DevAirbrushStroke('dev_lower', [0, 0, 1], rows(province(1, [2, 2, 2])), pending);
		hold(stroke, [1], 1, 1);
		// base_manpower is not stated once pending edits removed it, so base_tax takes the points.
		expect(stroke.end()?.edits).toEqual([set(1, 'base_tax', '4')]);
	});

	it('reports the frames that gave a point, for the repaint', () => {
		const stroke = new DevAirbrushStroke('dev_raise', DEFAULT_DEV_MIX, rows(province(1, [1, 1, 1])), NO_PENDING);
		expect(stroke.frame([1], 0.25)).toBe(false);
		expect(stroke.frame([1], 0.25)).toBe(true);
		expect(currentDevelopment(stroke.states.get(1)!, 'dev_raise').values).toEqual([2, 1, 1]);
	});

	it.each<{ name: string; rows: PoliticalRows; disc: number[] }>([
		{ name: 'water', rows: rows(province(1, [1, 1, 1], { water: true })), disc: [1] },
		{ name: 'wasteland', rows: rows(province(1, [1, 1, 1], { wasteland: true })), disc: [1] },
		{ name: 'a province without a row', rows: rows(), disc: [1] }
	])('a stroke over $name changes nothing', ({ rows, disc }) => {
		const stroke = new DevAirbrushStroke('dev_raise', DEFAULT_DEV_MIX, rows, NO_PENDING);
		expect(stroke.frame(disc, 3)).toBe(false);
		expect(stroke.states.size).toBe(0);
		expect(stroke.end()).toBeNull();
	});

	it('a lowering stroke over provinces at 1 pushes nothing', () => {
		const stroke = new DevAirbrushStroke('dev_lower', DEFAULT_DEV_MIX, rows(province(1, [1, 1, 1])), NO_PENDING);
		hold(stroke, [1], 3, 1);
		expect(stroke.end()).toBeNull();
	});
});
