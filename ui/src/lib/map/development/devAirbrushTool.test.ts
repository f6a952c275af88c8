// Tests of the development airbrush on the canvas, driven by fake animation frames: the rate while the pointer
// stands still, one step per stroke, the floor of lowering, the live repaint and the preview.
import { beforeEach, describe, expect, it } from 'vitest';
import type { EditComposite } from '$lib/edits/EditQueue';
import type { TypedEdit } from '$lib/edits/typedEdit';
import { row } from '../brushes/brushRules.fixture';
import type { DevTool } from './devAirbrush';
import { DevAirbrushTool, type AirbrushControls, type FrameClock } from './devAirbrushTool';
import { DEFAULT_DEV_MIX, type DevMix } from './devMix';
import type { MapPointer, MapToolHost } from '../surface/mapTool';
import type { PoliticalRow } from '../modes/politicalRows';
import type { ProvinceStates } from '../modes/provinceStates';

/** Animation frames 1/60 s apart, run only when the test advances the clock. */
class FakeFrames implements FrameClock {
	time = 1000;
	#next = 1;
	#waiting = new Map<number, () => void>();

	now(): number {
		return this.time;
	}

	requestFrame(callback: () => void): number {
		const handle = this.#next++;
		this.#waiting.set(handle, callback);
		return handle;
	}

	cancelFrame(handle: number): void {
		this.#waiting.delete(handle);
	}

	/** Runs the frames of `seconds` at 60 frames a second. */
	advance(seconds: number): void {
		for (let frame = 0; frame < Math.round(seconds * 60); frame++) {
			this.time += 1000 / 60;
			const due = [...this.#waiting.values()];
			this.#waiting.clear();
			for (const callback of due) callback();
		}
	}

	get running(): boolean {
		return this.#waiting.size > 0;
	}
}

// A 6 × 2 map: provinces 1, 2 and 3 side by side, two pixels each; 3 is the sea.
const RASTER = { width: 6, height: 2, ids: new Uint16Array([1, 1, 2, 2, 3, 3, 1, 1, 2, 2, 3, 3]) };

function province(id: number, dev: [number | null, number | null, number | null], overrides: Partial<PoliticalRow> = {}): PoliticalRow {
	return row({ id, file: `history/provinces/${id}.txt`, base_tax: dev[0], base_production: dev[1], base_manpower: dev[2], ...overrides });
}

/** The host's side as the airbrush uses it, recording what it is given. */
interface Recorded {
	host: MapToolHost;
	pushed: EditComposite[];
	shown: (ProvinceStates | null)[];
	selections: ReadonlySet<number>[];
}

function fakeHost(rows: PoliticalRow[], states: ProvinceStates = new Map()): Recorded {
	const recorded: Omit<Recorded, 'host'> = { pushed: [], shown: [], selections: [] };
	const host = {
		raster: RASTER,
		rows: new Map(rows.map((r) => [r.id, r])),
		states,
		transform: { scale: 1, offsetX: 0, offsetY: 0 },
		pushStroke: (composite: EditComposite) => recorded.pushed.push(composite),
		showStrokeStates: (extra: ProvinceStates | null) => recorded.shown.push(extra),
		setToolSelection: (ids: ReadonlySet<number>) => recorded.selections.push(ids)
	} as unknown as MapToolHost;
	return { host, ...recorded };
}

/** The tool bar's side, writable so that disarming and resizing show. */
type FakeControls = { -readonly [K in keyof AirbrushControls]: AirbrushControls[K] } & { cursor: unknown };

function controls(armed: DevTool | null, mix: DevMix = DEFAULT_DEV_MIX, size = 1): FakeControls {
	return {
		armed,
		size,
		mix,
		cursor: null,
		disarm() {
			this.armed = null;
		},
		resize(step) {
			this.size += step;
		},
		moveCursor(point) {
			this.cursor = point;
		}
	};
}

/** The pointer over map pixel (x, y)'s centre; canvas and map points are the same at scale 1. */
function at(x: number, y = 0): MapPointer {
	return { x: x + 0.5, y: y + 0.5, mapX: x + 0.5, mapY: y + 0.5, shiftKey: false };
}

const set = (id: number, key: string, value: string): TypedEdit => ({ kind: 'setScalar', file: `history/provinces/${id}.txt`, path: [key], value, quoted: false });
const insert = (id: number, statement: string): TypedEdit => ({ kind: 'insertStatement', file: `history/provinces/${id}.txt`, blockPath: [], statement });

let frames: FakeFrames;

beforeEach(() => {
	frames = new FakeFrames();
});

describe('DevAirbrushTool strokes', () => {
	it('holding still for 1.5 s over one province gives it one point in each field', () => {
		const { host, pushed } = fakeHost([province(1, [3, 2, null])]);
		const tool = new DevAirbrushTool(host, controls('dev_raise'), frames);
		expect(tool.press(at(0))).toBe(true);
		frames.advance(1.5);
		tool.release(at(0));
		expect(pushed).toEqual([
			{ label: 'Raise development (1 province)', edits: [set(1, 'base_tax', '4'), set(1, 'base_production', '3'), insert(1, 'base_manpower = 1')] }
		]);
		expect(frames.running).toBe(false);
	});

	it('a stroke over three provinces pushes one step counting them', () => {
		const { host, pushed } = fakeHost([province(1, [1, 1, 1]), province(2, [1, 1, 1]), province(4, [1, 1, 1])]);
		const wide = { width: 3, height: 1, ids: new Uint16Array([1, 2, 4]) };
		Object.assign(host, { raster: wide });
		const tool = new DevAirbrushTool(host, controls('dev_raise'), frames);
		tool.press(at(0));
		frames.advance(0.5);
		tool.drag(at(1));
		frames.advance(0.5);
		tool.drag(at(2));
		frames.advance(0.5);
		tool.release(at(2));
		expect(pushed.map((step) => step.label)).toEqual(['Raise development (3 provinces)']);
		expect(pushed[0].edits).toEqual([set(1, 'base_tax', '2'), set(2, 'base_tax', '2'), set(4, 'base_tax', '2')]);
	});

	it('lowering floors every field at 1 however long it is held', () => {
		const { host, pushed } = fakeHost([province(1, [3, 1, 2])]);
		const tool = new DevAirbrushTool(host, controls('dev_lower'), frames);
		tool.press(at(0));
		frames.advance(5);
		tool.release(at(0));
		expect(pushed).toEqual([{ label: 'Lower development (1 province)', edits: [set(1, 'base_tax', '1'), set(1, 'base_manpower', '1')] }]);
	});

	it.each<{ name: string; end: (tool: DevAirbrushTool) => void }>([
		{ name: 'a cancelled pointer', end: (tool) => tool.release(null) },
		{ name: 'Escape', end: (tool) => tool.cancel() },
		{ name: 'the tool going with its mode', end: (tool) => tool.dispose() }
	])('$name ends the stroke as a release does', ({ end }) => {
		const { host, pushed, shown } = fakeHost([province(1, [1, 1, 1])]);
		const tool = new DevAirbrushTool(host, controls('dev_raise'), frames);
		tool.press(at(0));
		frames.advance(0.5);
		end(tool);
		frames.advance(1);
		expect(pushed.map((step) => step.label)).toEqual(['Raise development (1 province)']);
		expect(shown.at(-1)).toBeNull();
	});

	it('over the sea it changes nothing and pushes nothing', () => {
		const { host, pushed, shown } = fakeHost([province(3, [1, 1, 1], { water: true })]);
		const tool = new DevAirbrushTool(host, controls('dev_raise'), frames);
		tool.press(at(4));
		frames.advance(2);
		tool.release(at(4));
		expect(pushed).toEqual([]);
		expect(shown).toEqual([]);
	});

	it('repaints the stroke’s current values as points arrive', () => {
		const { host, shown } = fakeHost([province(1, [3, 2, 1])]);
		const tool = new DevAirbrushTool(host, controls('dev_raise'), frames);
		tool.press(at(0));
		frames.advance(0.4);
		expect(shown).toEqual([]);
		frames.advance(0.1);
		expect(shown).toEqual([new Map([[1, { family: 'development', baseTax: 4, baseProduction: 2, baseManpower: 1, present: [true, true, true] }]])]);
	});

	it('starts from the pending values of a province', () => {
		const pending: ProvinceStates = new Map([[1, { family: 'development', baseTax: 7, baseProduction: 1, baseManpower: 1, present: [true, true, false] }]]);
		const { host, pushed } = fakeHost([province(1, [3, 3, 3])], pending);
		const tool = new DevAirbrushTool(host, controls('dev_raise', [1, 0, 0]), frames);
		tool.press(at(0));
		frames.advance(0.5);
		tool.release(at(0));
		expect(pushed[0].edits).toEqual([set(1, 'base_tax', '8')]);
	});

	it('takes no press while disarmed', () => {
		const { host } = fakeHost([province(1, [1, 1, 1])]);
		const tool = new DevAirbrushTool(host, controls(null), frames);
		expect(tool.press(at(0))).toBe(false);
		expect(tool.cancel()).toBe(false);
		expect(frames.running).toBe(false);
	});
});

describe('DevAirbrushTool preview', () => {
	it.each<{ name: string; tool: DevTool; rows: PoliticalRow[]; marked: number[] }>([
		{ name: 'raising marks the land under the brush', tool: 'dev_raise', rows: [province(1, [1, 1, 1]), province(2, [1, 1, 1]), province(3, [0, 0, 0], { water: true })], marked: [1, 2] },
		{ name: 'lowering marks only land with a value above 1', tool: 'dev_lower', rows: [province(1, [1, 1, 1]), province(2, [1, 2, 1])], marked: [2] }
	])('$name', ({ tool, rows, marked }) => {
		const { host, selections } = fakeHost(rows);
		// A 6-pixel brush at the map's centre covers all three provinces.
		const brush = new DevAirbrushTool(host, controls(tool, DEFAULT_DEV_MIX, 6), frames);
		brush.hover({ ...at(3), mapX: 3, mapY: 1 });
		expect([...selections.at(-1)!].sort()).toEqual(marked);
	});

	it('is cleared by a press, recomputed after the release with the stroke’s values, and cleared by Escape', () => {
		const { host, selections } = fakeHost([province(1, [2, 1, 1])]);
		const brush = new DevAirbrushTool(host, controls('dev_lower'), frames);
		brush.hover(at(0));
		expect([...selections.at(-1)!]).toEqual([1]);
		brush.press(at(0));
		expect(selections.at(-1)!.size).toBe(0);
		frames.advance(1);
		brush.release(at(0));
		// Lowered to 1 everywhere, the province takes no more.
		expect(selections.at(-1)!.size).toBe(0);
		brush.hover(at(1));
		expect(brush.cancel()).toBe(true);
		expect(brush.brushArmed()).toBe(false);
		expect(selections.at(-1)!.size).toBe(0);
	});

	it('a move that marks the same provinces asks for no new highlight', () => {
		const { host, selections } = fakeHost([province(1, [1, 1, 1])]);
		const brush = new DevAirbrushTool(host, controls('dev_raise'), frames);
		brush.hover(at(0));
		brush.hover({ ...at(0), mapX: 1.2 });
		brush.hover(at(0, 1));
		expect(selections).toEqual([new Set([1])]);
	});

	it('a resize recomputes it at the resting pointer', () => {
		const { host, selections } = fakeHost([province(1, [1, 1, 1]), province(2, [1, 1, 1])]);
		const brush = new DevAirbrushTool(host, controls('dev_raise', DEFAULT_DEV_MIX, 1), frames);
		brush.hover({ ...at(1), mapX: 1.9, mapY: 1 });
		expect([...selections.at(-1)!]).toEqual([1]);
		brush.brushStep(1);
		expect([...selections.at(-1)!].sort()).toEqual([1, 2]);
	});
});
