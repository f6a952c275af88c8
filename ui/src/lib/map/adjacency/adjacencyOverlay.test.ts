// Tests of the overlay's drawing: the style of each kind, and the order and look of plain and marked rows.
import { describe, expect, it } from 'vitest';
import { drawAdjacencies, kindStyle, markedBox, markedRows, type OverlayRow } from './adjacencyOverlay';

/** A 2D context that records each stroke as "colour/width/dash", the starts of its subpaths, and each dot's centre. */
function recorder() {
	const strokes: string[] = [];
	const starts: [number, number][][] = [];
	const dots: [number, number][] = [];
	let path: [number, number][] = [];
	const context = {
		strokeStyle: '',
		fillStyle: '',
		lineWidth: 0,
		lineJoin: '',
		lineCap: '',
		dash: [] as number[],
		setLineDash(dash: number[]) {
			this.dash = dash;
		},
		beginPath() {
			path = [];
		},
		moveTo(x: number, y: number) {
			path.push([x, y]);
		},
		lineTo() {},
		arc(x: number, y: number) {
			dots.push([x, y]);
		},
		fill() {},
		stroke() {
			strokes.push(`${this.strokeStyle}/${this.lineWidth}/${this.dash.join(',')}`);
			starts.push(path);
		}
	};
	return { context: context as unknown as CanvasRenderingContext2D, strokes, starts, dots };
}

const line = (x: number): OverlayRow['line'] => ({
	segment: { a: { x, y: 0 }, b: { x: x + 2, y: 0 } },
	pieces: [{ a: { x, y: 0 }, b: { x: x + 2, y: 0 } }]
});

const HALO = 'rgba(10, 12, 15, 0.6)';
const VIEW = { width: 200, height: 100 };

describe('kindStyle', () => {
	it.each([
		['sea', [7, 5], '#4aa3df'],
		['canal', [], '#e08a3c'],
		['land', [1.5, 4], '#c2cf55'],
		['lake', [11, 4, 2, 4], '#9b7be0'],
		['Sea', [4, 4], '#cfd4db'],
		['toString', [4, 4], '#cfd4db']
	])('%s', (kind, dash, color) => {
		expect(kindStyle(kind)).toEqual({ dash, color });
	});
});

describe('drawAdjacencies', () => {
	const rows: OverlayRow[] = [
		{ kind: 'sea', line: line(0) },
		{ kind: 'canal', line: line(10) },
		{ kind: 'land', line: null },
		{ kind: 'lake', line: line(20) }
	];

	it('draws plain rows in order with a halo under each, skipping rows without a line', () => {
		const { context, strokes, dots } = recorder();
		drawAdjacencies(context, rows, { scale: 1, offsetX: 0, offsetY: 0 }, 100, VIEW);
		expect(strokes).toEqual([
			`${HALO}/3/`,
			'#4aa3df/1.7/7,5',
			`${HALO}/3/`,
			'#e08a3c/1.7/',
			`${HALO}/3/`,
			'#9b7be0/1.7/11,4,2,4'
		]);
		expect(dots).toEqual([]);
	});

	it.each([
		['left of the view', -30, 0, -28, []],
		['right of the view', 220, 0, 222, []],
		['above the view', 0, -20, 2, []],
		['below the view', 0, 120, 2, []],
		['within a halo of the left edge', -7, 0, -9, [[-7, 0]]],
		['across the view', -50, 50, 250, [[-50, 50]]]
	] as const)('strokes a line %s only when it can show', (_, x, y, toX, traced) => {
		const { context, starts } = recorder();
		const segment = { a: { x, y }, b: { x: toX, y } };
		drawAdjacencies(context, [{ kind: 'sea', line: { segment, pieces: [segment] } }], { scale: 1, offsetX: 0, offsetY: 0 }, 1000, VIEW);
		expect(starts).toEqual(traced.length === 0 ? [] : [traced, traced]);
	});

	it('traces only the pieces of a line across the seam that lie in the view', () => {
		const { context, starts } = recorder();
		const pieces = [
			{ a: { x: 190, y: 10 }, b: { x: 200, y: 12 } },
			{ a: { x: -800, y: 12 }, b: { x: -790, y: 14 } }
		];
		drawAdjacencies(context, [{ kind: 'sea', line: { segment: pieces[0], pieces } }], { scale: 1, offsetX: 0, offsetY: 0 }, 1000, VIEW);
		expect(starts[0]).toEqual([[190, 10]]);
	});

	it('marks the hovered and then the selected row, wider and bright, with dots at their ends', () => {
		const { context, strokes, dots } = recorder();
		drawAdjacencies(context, markedRows(rows, 0, 3), { scale: 2, offsetX: 5, offsetY: 1 }, 100, VIEW, true);
		expect(strokes.filter((s) => !s.startsWith('#10141a'))).toEqual([
			`${HALO}/5/`,
			'#ffe08a/2.8/7,5',
			`${HALO}/5/`,
			'#ffe08a/2.8/11,4,2,4'
		]);
		expect(dots).toEqual([
			[5, 1],
			[9, 1],
			[45, 1],
			[49, 1]
		]);
	});

	it('puts the dots of a line across the seam on the map', () => {
		const { context, dots } = recorder();
		const across: OverlayRow = {
			kind: 'sea',
			line: { segment: { a: { x: 1, y: 0 }, b: { x: -1, y: 0 } }, pieces: [] }
		};
		drawAdjacencies(context, markedRows([across], 0, 0), { scale: 1, offsetX: 0, offsetY: 0 }, 10, VIEW, true);
		expect(dots).toEqual([
			[1, 0],
			[9, 0]
		]);
	});
});

describe('markedBox', () => {
	const across: OverlayRow = {
		kind: 'sea',
		// A line across the seam of a 100-pixel map: its pieces run to the edges, its end dots sit on the map.
		line: {
			segment: { a: { x: 95, y: 40 }, b: { x: 104, y: 50 } },
			pieces: [
				{ a: { x: 95, y: 40 }, b: { x: 100, y: 45 } },
				{ a: { x: 0, y: 45 }, b: { x: 4, y: 50 } }
			]
		}
	};
	const rows: OverlayRow[] = [
		{ kind: 'sea', line: line(10) },
		{ kind: 'canal', line: line(50) },
		{ kind: 'land', line: null },
		across,
		{ kind: 'lake', line: { segment: { a: { x: 10, y: 200 }, b: { x: 12, y: 200 } }, pieces: [{ a: { x: 10, y: 200 }, b: { x: 12, y: 200 } }] } }
	];
	const still = { scale: 1, offsetX: 0, offsetY: 20 };

	it.each([
		['nothing marked', null, null, null],
		['a row without a line', 2, null, null],
		['a row outside the view', 4, null, null],
		['the hovered row, its halo and dots around it', 0, null, { left: 2, top: 12, width: 18, height: 16 }],
		['the hovered and the selected row together', 0, 1, { left: 2, top: 12, width: 58, height: 16 }],
		['one row both hovered and selected', 1, 1, { left: 42, top: 12, width: 18, height: 16 }],
		['a row across the seam, clipped to the view', 3, null, { left: 0, top: 52, width: 108, height: 26 }]
	] as const)('%s', (_, hovered, selected, box) => {
		expect(markedBox(markedRows(rows, hovered, selected), still, 100, VIEW)).toEqual(box);
	});

	it('follows the scale and offset of the view', () => {
		expect(markedBox(markedRows(rows, 0, null), { scale: 2, offsetX: 5, offsetY: 1 }, 100, VIEW)).toEqual({ left: 17, top: 0, width: 20, height: 9 });
	});
});
