// Tests of the province-colours tools driven through press, move, release and click on a small map with a
// fake host: carving a new province, growing and absorbing with Expand, dissolving into chosen neighbours,
// the hints and labels, and what Escape and arming another tool drop.
import { beforeEach, describe, expect, it } from 'vitest';
import { EditQueue, type EditComposite } from '$lib/edits/EditQueue';
import type { Rgb, TypedEdit } from '$lib/edits/typedEdit';
import type { MapPointer } from '../surface/mapTool';
import { NO_VALUE } from '../modes/modeData';
import { CARVE_OUTSIDE_LAND, ProvinceColorTools, type CarvedProvince, type CarveRequest, type ProvinceColorTool } from './provinceColorTools';

/** Province colours by letter; x is a colour of no province, M the carving stroke, N the new province. */
const PALETTE: Record<string, Rgb> = {
	A: [200, 40, 40],
	B: [40, 40, 200],
	C: [90, 90, 90],
	D: [40, 200, 40],
	x: [1, 1, 1],
	M: [255, 0, 255],
	N: [239, 54, 239]
};
const IDS: Record<string, number> = { A: 1, B: 2, C: 3, D: 4, x: 0 };

// 6 × 3; A touches C across the row's wrap.
const MAP = ['AABBCC', 'AABBCC', 'DDBBxx'];
const WIDTH = 6;
const HEIGHT = 3;
/** CSS pixels per map pixel: one map pixel of movement is well past the click slop. */
const SCALE = 20;

/** The pointer over the centre of map pixel (x, y). */
function at(x: number, y: number, shiftKey = false): MapPointer {
	return { x: (x + 0.5) * SCALE, y: (y + 0.5) * SCALE, mapX: x + 0.5, mapY: y + 0.5, shiftKey };
}

function rgbaOf(rows: string[]): Uint8ClampedArray {
	const pixels = new Uint8ClampedArray(WIDTH * HEIGHT * 4);
	rows.join('').split('').forEach((letter, p) => pixels.set([...PALETTE[letter], 255], p * 4));
	return pixels;
}

interface Fixture {
	tools: ProvinceColorTools;
	queue: EditQueue;
	notices: string[];
	carves: CarveRequest[];
	/** The preview as rows of letters. */
	shown(): string[];
	/** What the core answers the next carve; a string rejects with it. */
	answer: CarvedProvince | string;
	brushSize: number;
}

let f: Fixture;

/** A map with the tools made over it, after `pending` was queued. */
function newFixture(pending: EditComposite[] = []): Fixture {
	const queue = new EditQueue();
	for (const composite of pending) queue.push(composite);
	const pixels = new Uint8ClampedArray(WIDTH * HEIGHT * 4);
	const byColor = new Map(Object.entries(PALETTE).map(([letter, rgb]) => [rgb.join(','), letter]));
	const fixture: Fixture = {
		queue,
		notices: [],
		carves: [],
		answer: 'no answer set',
		brushSize: 1,
		shown: () => {
			const letters = Array.from({ length: WIDTH * HEIGHT }, (_, p) => byColor.get(Array.from(pixels.slice(p * 4, p * 4 + 3)).join(',')) ?? '?');
			return Array.from({ length: HEIGHT }, (_, y) => letters.slice(y * WIDTH, (y + 1) * WIDTH).join(''));
		},
		tools: undefined as unknown as ProvinceColorTools
	};
	fixture.tools = new ProvinceColorTools(
		{
			push: (composite) => queue.push(composite),
			pendingEdits: () => queue.serialize(),
			carve: async (request) => {
				fixture.carves.push(request);
				if (typeof fixture.answer === 'string') throw fixture.answer;
				return fixture.answer;
			},
			notice: (text) => fixture.notices.push(text),
			brushSize: () => fixture.brushSize,
			drawPreview: () => {},
			drawSelection: () => {}
		},
		{
			width: WIDTH,
			height: HEIGHT,
			base: rgbaOf(MAP),
			ids: Uint16Array.from(MAP.join('').split(''), (letter) => IDS[letter]),
			pixels,
			raster: new Uint16Array(WIDTH * HEIGHT)
		}
	);
	queue.subscribe(() => fixture.tools.rebuild());
	return fixture;
}

/** A press at the first point, moves over the others, a release at the last. */
function stroke(points: MapPointer[], tools = f.tools): void {
	tools.press(points[0]);
	for (const point of points.slice(1)) tools.drag(point);
	tools.release(points.at(-1)!);
}

/** A press and release on the spot. */
function clickAt(pointer: MapPointer): void {
	if (f.tools.press(pointer)) f.tools.release(pointer);
	else f.tools.click(pointer);
}

/** The province bitmap ops of the newest step. */
function lastOps(): unknown[] {
	const edits = f.queue.serialize();
	const edit = edits.at(-1) as Extract<TypedEdit, { kind: 'provinceBmp' }>;
	return edit.ops;
}

/** The core's answer for a carving as province 10 in colour N. */
function carvedAnswer(request: Pick<CarveRequest, 'pixels'>, id = 10, color = PALETTE.N): CarvedProvince {
	return {
		id,
		color,
		name: 'Nordmark',
		area: 'uppland_area',
		edits: [
			{ kind: 'provinceBmp', file: 'map/provinces.bmp', ops: [{ op: 'paint', pixels: request.pixels, color }] },
			{ kind: 'appendText', file: 'map/definition.csv', text: `${id};${color.join(';')};Nordmark;x\n` }
		]
	};
}

beforeEach(() => {
	f = newFixture();
});

describe('New', () => {
	beforeEach(() => f.tools.arm('pc_new'));

	it('paints the stroke magenta, asks for the name at the release, and pushes the core edits as "Add province {}"', async () => {
		f.brushSize = 0;
		stroke([at(0, 0), at(1, 0), at(1, 1)]);
		expect(f.shown()).toEqual(['AMBBCC', 'AMBBCC', 'DDBBxx']);
		expect(f.tools.pendingCarve).toEqual({ x: at(1, 1).x, y: at(1, 1).y, pixels: [1, 7], sourceId: 1 });

		f.answer = carvedAnswer({ pixels: [1, 7] });
		await f.tools.acceptName('Nordmark');
		expect(f.tools.pendingCarve).toBeNull();
		expect(f.carves).toEqual([{ pixels: [1, 7], name: 'Nordmark', sourceId: 1, reserved: [] }]);
		expect(f.queue.undoLabel).toBe('Add province Nordmark');
		expect(f.queue.serialize()).toEqual((f.answer as CarvedProvince).edits);
		expect(f.shown()).toEqual(['ANBBCC', 'ANBBCC', 'DDBBxx']);
		expect(f.tools.provinceAtPixel(1, 1)).toBe(10);
	});

	it('starting outside every province: the magenta goes and the view says why', () => {
		f.brushSize = 0;
		stroke([at(5, 2), at(4, 2)]);
		expect(f.tools.pendingCarve).toBeNull();
		expect(f.shown()).toEqual(MAP);
		expect(f.notices).toEqual([CARVE_OUTSIDE_LAND]);
	});

	it('a press moved 4 CSS pixels paints nothing and asks nothing', () => {
		const start = at(1, 1);
		stroke([start, { ...start, x: start.x + 2, y: start.y + 2 }]);
		expect(f.shown()).toEqual(MAP);
		expect(f.tools.pendingCarve).toBeNull();
	});

	it('paints the disc of radius floor(size), across the right edge onto the left', () => {
		f.brushSize = 1.5;
		stroke([at(0, 1), at(5, 1)]);
		expect(f.shown()).toEqual(['AABBCM', 'MABBMM', 'DDBBxM']);
		expect(f.tools.pendingCarve?.pixels).toEqual([5, 10, 11, 6, 17]);
	});

	it.each<{ name: string; finish: (tools: ProvinceColorTools) => void }>([
		{ name: 'the name prompt is cancelled', finish: (tools) => tools.cancelName() },
		{ name: 'Escape is pressed', finish: (tools) => tools.cancel() },
		{ name: 'another tool is armed', finish: (tools) => tools.arm('pc_expand') }
	])('when $name the carving is dropped and the magenta goes', ({ finish }) => {
		stroke([at(0, 0), at(1, 1)]);
		finish(f.tools);
		expect(f.tools.pendingCarve).toBeNull();
		expect(f.shown()).toEqual(MAP);
		expect(f.queue.dirty).toBe(false);
	});

	it('a failing carve shows the core error, drops the magenta and pushes nothing', async () => {
		f.answer = 'Source province 1 is not in any area; carve from a province that belongs to an area';
		stroke([at(0, 0), at(1, 1)]);
		await f.tools.acceptName('Nordmark');
		expect(f.notices).toEqual([f.answer]);
		expect(f.shown()).toEqual(MAP);
		expect(f.queue.dirty).toBe(false);
	});

	it('a second carving before the save reserves the first one id and colour, until it is undone', async () => {
		f.brushSize = 0;
		f.answer = carvedAnswer({ pixels: [0] });
		stroke([at(1, 0), at(0, 0)]);
		await f.tools.acceptName('Nordmark');

		stroke([at(4, 0), at(5, 0)]);
		await f.tools.acceptName('Second');
		expect(f.carves[1].reserved).toEqual([{ id: 10, color: PALETTE.N }]);

		f.queue.undo();
		f.queue.undo();
		stroke([at(4, 0), at(5, 0)]);
		await f.tools.acceptName('Third');
		expect(f.carves[2].reserved).toEqual([]);
	});

	it('an undone carving disappears from the map; redone, its pixels are picked as the new province again', async () => {
		f.brushSize = 0;
		f.answer = carvedAnswer({ pixels: [0] });
		stroke([at(1, 0), at(0, 0)]);
		await f.tools.acceptName('Nordmark');
		f.queue.undo();
		expect(f.shown()).toEqual(MAP);
		expect(f.tools.provinceAtPixel(0, 0)).toBe(1);
		f.queue.redo();
		expect(f.tools.provinceAtPixel(0, 0)).toBe(10);
	});

	it('tools made again while a carving is pending pick its pixels as the new province', async () => {
		f.brushSize = 0;
		f.answer = carvedAnswer({ pixels: [0] });
		stroke([at(1, 0), at(0, 0)]);
		await f.tools.acceptName('Nordmark');
		const again = newFixture(f.queue.composites);
		expect(again.tools.provinceAtPixel(0, 0)).toBe(10);
	});

	it('a click does nothing', () => {
		clickAt(at(0, 0));
		expect(f.tools.selected).toBe(NO_VALUE);
	});
});

describe('Expand', () => {
	beforeEach(() => f.tools.arm('pc_expand'));

	it('a click selects, a stroke paints the selected colour and pushes "Expand province {}"', () => {
		clickAt(at(2, 0));
		expect(f.tools.selected).toBe(2);
		f.brushSize = 0;
		stroke([at(3, 1), at(4, 1), at(5, 1)]);
		expect(f.shown()).toEqual(['AABBCC', 'AABBBB', 'DDBBxx']);
		expect(f.queue.undoLabel).toBe('Expand province 2');
		expect(lastOps()).toEqual([{ op: 'paint', pixels: [10, 11], color: PALETTE.B }]);
		expect(f.tools.provinceAtPixel(5, 1)).toBe(2);
	});

	it('without a selection a drag paints nothing and selects nothing', () => {
		stroke([at(0, 0), at(3, 0)]);
		expect(f.shown()).toEqual(MAP);
		expect(f.tools.selected).toBe(NO_VALUE);
		expect(f.queue.dirty).toBe(false);
	});

	it('a press moved 4 CSS pixels is a click on the province under it', () => {
		const start = at(4, 0);
		stroke([start, { ...start, x: start.x + 4 }]);
		expect(f.tools.selected).toBe(3);
		expect(f.queue.dirty).toBe(false);
	});

	it('a Shift-click absorbs the whole clicked province as "Absorb province {} into {}"', () => {
		clickAt(at(2, 0));
		clickAt(at(0, 2, true));
		expect(f.queue.undoLabel).toBe('Absorb province 4 into 2');
		expect(lastOps()).toEqual([{ op: 'paint', pixels: [12, 13], color: PALETTE.B }]);
		expect(f.shown()).toEqual(['AABBCC', 'AABBCC', 'BBBBxx']);
		expect(f.tools.selected).toBe(2);
	});

	it.each<{ name: string; clicks: MapPointer[] }>([
		{ name: 'the selected province itself', clicks: [at(2, 0), at(3, 2, true)] },
		{ name: 'outside every province', clicks: [at(2, 0), at(5, 2, true)] }
	])('a Shift-click on $name does nothing', ({ clicks }) => {
		for (const click of clicks) clickAt(click);
		expect(f.queue.dirty).toBe(false);
		expect(f.tools.selected).toBe(2);
	});

	it('a Shift-click without a selection selects', () => {
		clickAt(at(0, 0, true));
		expect(f.tools.selected).toBe(1);
		expect(f.queue.dirty).toBe(false);
	});

	it('a stroke whose pointer leaves the map is dropped', () => {
		clickAt(at(2, 0));
		f.tools.press(at(4, 0));
		f.tools.drag(at(5, 0));
		f.tools.release(null);
		expect(f.shown()).toEqual(MAP);
		expect(f.queue.dirty).toBe(false);
	});
});

describe('Dissolve', () => {
	beforeEach(() => f.tools.arm('pc_dissolve'));

	it('leaves presses to the map, so it pans', () => {
		expect(f.tools.press(at(0, 0))).toBe(false);
	});

	it('divides the selected province among the targets in the order chosen, the first taking what none reaches', () => {
		clickAt(at(0, 0));
		clickAt(at(4, 0));
		clickAt(at(2, 0));
		expect(f.tools.targets).toEqual([3, 2]);
		expect(f.tools.dissolveLabel).toBe('Dissolve into 2');
		f.tools.dissolve();
		expect(f.queue.undoLabel).toBe('Dissolve province 1 into 2');
		expect(lastOps()).toEqual([{ op: 'dissolve', from: PALETTE.A, into: [PALETTE.C, PALETTE.B] }]);
		expect(f.shown()).toEqual(['CBBBCC', 'CBBBCC', 'DDBBxx']);
		expect(f.tools.selected).toBe(NO_VALUE);
		expect(f.tools.dissolveLabel).toBeNull();
	});

	it.each<{ name: string; clicks: MapPointer[]; selected: number; targets: number[] }>([
		{ name: 'a bordering province clicked twice is no target', clicks: [at(0, 0), at(2, 0), at(2, 1)], selected: 1, targets: [] },
		{ name: 'only the second of two is a target after the first is clicked again', clicks: [at(0, 0), at(2, 0), at(2, 0), at(0, 2)], selected: 1, targets: [4] },
		{ name: 'the selected province clicked again clears the selection', clicks: [at(0, 0), at(2, 0), at(1, 1)], selected: NO_VALUE, targets: [] },
		{ name: 'a province not bordering the selection selects it instead', clicks: [at(4, 0), at(0, 2)], selected: 4, targets: [] },
		{ name: 'a click outside every province is ignored', clicks: [at(0, 0), at(2, 0), at(5, 2)], selected: 1, targets: [2] }
	])('$name', ({ clicks, selected, targets }) => {
		for (const click of clicks) clickAt(click);
		expect(f.tools.selected).toBe(selected);
		expect(f.tools.targets).toEqual(targets);
	});

	it('with no target chosen the button pushes nothing', () => {
		clickAt(at(0, 0));
		expect(f.tools.dissolveLabel).toBe('Dissolve into 0');
		f.tools.dissolve();
		expect(f.queue.dirty).toBe(false);
	});
});

describe('hints', () => {
	it.each<{ tool: ProvinceColorTool; click?: MapPointer; hint: string }>([
		{ tool: 'pc_new', hint: 'Drag over land to carve a new province · Esc cancels' },
		{ tool: 'pc_expand', hint: 'Click the province to expand · Esc cancels' },
		{ tool: 'pc_expand', click: at(2, 0), hint: 'Drag to grow province 2; Shift-click a neighbour to absorb it whole · Esc' },
		{ tool: 'pc_dissolve', hint: 'Click the province to dissolve · Esc cancels' },
		{ tool: 'pc_dissolve', click: at(2, 0), hint: 'Click bordering provinces to divide province 2 among them (0 chosen) · Esc' }
	])('$tool with a click on $click.mapX: $hint', ({ tool, click, hint }) => {
		f.tools.arm(tool);
		if (click) clickAt(click);
		expect(f.tools.hint).toBe(hint);
	});

	it('none while no tool is armed', () => {
		expect(f.tools.hint).toBeNull();
	});
});

describe('Escape and arming', () => {
	it('Escape drops the selection and disarms; with nothing on it has nothing to cancel', () => {
		f.tools.arm('pc_dissolve');
		clickAt(at(0, 0));
		expect(f.tools.cancel()).toBe(true);
		expect([f.tools.armed, f.tools.selected]).toEqual([null, NO_VALUE]);
		expect(f.tools.cancel()).toBe(false);
	});

	it('arming another tool drops the selection', () => {
		f.tools.arm('pc_expand');
		clickAt(at(0, 0));
		f.tools.arm('pc_dissolve');
		expect(f.tools.selected).toBe(NO_VALUE);
		expect(f.tools.armed).toBe('pc_dissolve');
	});

	it('no tool armed takes no press and no click', () => {
		expect(f.tools.press(at(0, 0))).toBe(false);
		expect(f.tools.click(at(0, 0))).toBe(false);
	});
});
