// Tests of the province bitmap preview: the core's shared table of paint and dissolve cases, the colour table,
// the ids read back from colours, a province's colour and neighbours, the carving disc and the selection overlay.
import { describe, expect, it } from 'vitest';
// The core's tests read the same table of cases.
import sharedCases from '../../../../../testdata/map/bmp_cases.json';
import type { BmpOp, Rgb, TypedEdit } from '$lib/edits/typedEdit';
import { NO_VALUE } from '../modes/modeData';
import {
	applyBmpOps,
	borderingProvinces,
	buildColorTable,
	carvingDisc,
	colorIndex,
	deriveRaster,
	fillSelectionOverlay,
	provinceColor,
	provincePixels,
	rebuildPreview,
	type RgbaImage
} from './provinceColorPreview';

interface BmpCase {
	name: string;
	image: string[];
	ops: BmpOp[];
	expected?: string[];
	error?: string;
}

const shared = sharedCases as unknown as { palette: Record<string, Rgb>; cases: BmpCase[] };

/** An image drawn as rows of palette letters; alpha 255 unless given. */
function drawnImage(rows: string[], palette: Record<string, Rgb>, alpha = 255): RgbaImage {
	const width = rows[0].length;
	const pixels = new Uint8ClampedArray(width * rows.length * 4);
	rows.join('').split('').forEach((letter, p) => pixels.set([...palette[letter], alpha], p * 4));
	return { width, height: rows.length, pixels };
}

/** The image as rows of palette letters ("?" for a colour not in the palette). */
function rowsOf(image: RgbaImage, palette: Record<string, Rgb>): string[] {
	const byColor = new Map(Object.entries(palette).map(([letter, rgb]) => [rgb.join(','), letter]));
	const letters = Array.from({ length: image.width * image.height }, (_, p) => byColor.get(Array.from(image.pixels.slice(p * 4, p * 4 + 3)).join(',')) ?? '?');
	return Array.from({ length: image.height }, (_, y) => letters.slice(y * image.width, (y + 1) * image.width).join(''));
}

describe('applyBmpOps gives the pixels the core writes', () => {
	it.each(shared.cases.filter((c) => c.expected))('$name', ({ image, ops, expected }) => {
		const preview = drawnImage(image, shared.palette);
		applyBmpOps(preview, ops);
		expect(rowsOf(preview, shared.palette)).toEqual(expected);
	});

	it.each(shared.cases.filter((c) => c.error))('$name: the refused dissolve changes nothing, the rest applies', ({ image, ops }) => {
		const preview = drawnImage(image, shared.palette);
		const before = drawnImage(image, shared.palette);
		applyBmpOps(before, ops.filter((op) => op.op !== 'dissolve' || op.into.length > 0));
		applyBmpOps(preview, ops);
		expect(preview.pixels).toEqual(before.pixels);
	});
});

const PALETTE: Record<string, Rgb> = { A: [200, 40, 40], B: [40, 40, 200], C: [90, 90, 90], D: [40, 200, 40] };

describe('applyBmpOps on an RGBA image', () => {
	it('keeps the alpha of the pixels it recolours', () => {
		const image = drawnImage(['AD', 'BB'], PALETTE, 77);
		applyBmpOps(image, [
			{ op: 'paint', pixels: [0], color: PALETTE.C },
			{ op: 'dissolve', from: PALETTE.D, into: [PALETTE.B] }
		]);
		expect(rowsOf(image, PALETTE)).toEqual(['CB', 'BB']);
		expect([image.pixels[3], image.pixels[7]]).toEqual([77, 77]);
	});

	it('dissolving A into the targets chosen as C, B gives an enclave touching neither to C', () => {
		// The enclave of A at the right sits inside D, which is no target.
		const image = drawnImage(['CAABDDD', 'CAABDAD', 'CCCBDDD'], PALETTE);
		applyBmpOps(image, [{ op: 'dissolve', from: PALETTE.A, into: [PALETTE.C, PALETTE.B] }]);
		expect(rowsOf(image, PALETTE)).toEqual(['CCBBDDD', 'CCBBDCD', 'CCCBDDD']);
	});
});

describe('rebuildPreview', () => {
	it('starts from the base and applies only the province bitmap edits, in queue order', () => {
		const base = drawnImage(['AAAA'], PALETTE).pixels;
		const out = drawnImage(['CCCC'], PALETTE);
		const edits: TypedEdit[] = [
			{ kind: 'provinceBmp', file: 'map/provinces.bmp', ops: [{ op: 'paint', pixels: [0, 1], color: PALETTE.B }] },
			{ kind: 'provinceBmp', file: 'map/terrain.bmp', ops: [{ op: 'paint', pixels: [2], color: PALETTE.D }] },
			{ kind: 'appendText', file: 'map/definition.csv', text: '10;1;2;3;X;x\n' },
			{ kind: 'provinceBmp', file: 'map/provinces.bmp', ops: [{ op: 'paint', pixels: [1, 3], color: PALETTE.C }] }
		];
		rebuildPreview(out, base, edits);
		expect(rowsOf(out, PALETTE)).toEqual(['BCAC']);
	});
});

describe('the colour table and the ids read back', () => {
	// Province 1 is A, province 2 is B; C is a colour of no province (raster 0).
	const base = drawnImage(['ABC', 'ABB'], PALETTE);
	const ids = new Uint16Array([1, 2, 0, 1, 2, 2]);

	it('maps each base colour to its id, leaves a colour of no province and unknown colours at 65535', () => {
		const table = buildColorTable(base.pixels, ids, []);
		expect([table[colorIndex(PALETTE.A)], table[colorIndex(PALETTE.B)], table[colorIndex(PALETTE.C)], table[colorIndex(PALETTE.D)]]).toEqual([
			1,
			2,
			NO_VALUE,
			NO_VALUE
		]);
	});

	it('is refilled on every build: a colour known before is unknown after', () => {
		buildColorTable(base.pixels, ids, [{ id: 9, color: [1, 2, 3] }]);
		const table = buildColorTable(base.pixels, ids, []);
		expect(table[colorIndex([1, 2, 3])]).toBe(NO_VALUE);
	});

	it('reads a carved colour as its id and a repainted pixel as the province of its new colour', () => {
		const table = buildColorTable(base.pixels, ids, [{ id: 12, color: PALETTE.D }]);
		const preview = drawnImage(['ABC', 'ABB'], PALETTE);
		applyBmpOps(preview, [
			{ op: 'paint', pixels: [4], color: PALETTE.D },
			{ op: 'paint', pixels: [5], color: PALETTE.A }
		]);
		const raster = new Uint16Array(6);
		deriveRaster(preview.pixels, table, raster);
		expect(Array.from(raster)).toEqual([1, 2, NO_VALUE, 1, 12, 1]);
	});
});

describe('a province on the derived raster', () => {
	// 4 × 3: province 5 wraps from the right edge to the left; 7 lies below it; 65535 is no province.
	const raster = new Uint16Array([5, 6, 6, 5, 7, 6, NO_VALUE, 7, 7, 7, 7, 7]);
	const pixels = drawnImage(['DAAB', 'CAAC', 'CCCC'], PALETTE).pixels;

	it.each<{ id: number; bordering: number[] }>([
		{ id: 5, bordering: [6, 7] },
		{ id: 6, bordering: [5, 7] },
		{ id: 7, bordering: [5, 6] },
		{ id: 8, bordering: [] }
	])('province $id borders $bordering (left and right across the wrap, up, down)', ({ id, bordering }) => {
		expect([...borderingProvinces(raster, 4, 3, id)].sort()).toEqual(bordering);
	});

	it.each<{ id: number; color: Rgb | null; pixels: number[] }>([
		{ id: 5, color: PALETTE.D, pixels: [0, 3] },
		{ id: 7, color: PALETTE.C, pixels: [4, 7, 8, 9, 10, 11] },
		{ id: 8, color: null, pixels: [] }
	])('province $id has the colour of its first pixel and its pixels in order', ({ id, color, pixels: expected }) => {
		expect(provinceColor(pixels, raster, id)).toEqual(color);
		expect(provincePixels(raster, id)).toEqual(expected);
	});
});

describe('carvingDisc', () => {
	it('of size 12 is the 441 pixels with dx² + dy² ≤ 144', () => {
		const { pixels, rects } = carvingDisc(50, 50, 12, 100, 100);
		expect(new Set(pixels).size).toBe(441);
		expect(pixels).toContain(50 * 100 + 62);
		expect(pixels).not.toContain(41 * 100 + 41);
		expect(rects).toEqual([{ left: 38, top: 38, right: 63, bottom: 63 }]);
	});

	/** The disc on a small map drawn as rows: "#" inside, "." outside. */
	function drawn(cx: number, cy: number, size: number, width: number, height: number): string[] {
		const inside = new Set(carvingDisc(cx, cy, size, width, height).pixels);
		return Array.from({ length: height }, (_, y) => Array.from({ length: width }, (_, x) => (inside.has(y * width + x) ? '#' : '.')).join(''));
	}

	it.each<{ name: string; cx: number; cy: number; size: number; rows: string[] }>([
		{ name: 'a fractional size is cut to its whole radius', cx: 2, cy: 1, size: 1.9, rows: ['..#...', '.###..', '..#...'] },
		{ name: 'at the right edge the columns continue at the left', cx: 5, cy: 1, size: 1, rows: ['.....#', '#...##', '.....#'] },
		{ name: 'at the left edge they continue at the right', cx: 0, cy: 1, size: 1, rows: ['#.....', '##...#', '#.....'] },
		{ name: 'at the top the rows above the map are cut off', cx: 2, cy: 0, size: 1, rows: ['.###..', '..#...', '......'] }
	])('$name', ({ cx, cy, size, rows }) => {
		expect(drawn(cx, cy, size, 6, 3)).toEqual(rows);
	});

	it.each<{ name: string; cx: number; rects: { left: number; right: number }[] }>([
		{ name: 'inside the map one rectangle', cx: 5, rects: [{ left: 3, right: 8 }] },
		{ name: 'across the right edge two', cx: 9, rects: [{ left: 7, right: 10 }, { left: 0, right: 2 }] },
		{ name: 'across the left edge two', cx: 0, rects: [{ left: 8, right: 10 }, { left: 0, right: 3 }] }
	])('covers its pixels with rectangles: $name', ({ cx, rects }) => {
		const disc = carvingDisc(cx, 5, 2, 10, 10);
		expect(disc.rects).toEqual(rects.map((r) => ({ ...r, top: 3, bottom: 8 })));
		const covered = (p: number) => disc.rects.some((r) => p % 10 >= r.left && p % 10 < r.right && Math.floor(p / 10) >= r.top && Math.floor(p / 10) < r.bottom);
		expect(disc.pixels.every(covered)).toBe(true);
	});

	it('gives nothing for a point below the map', () => {
		expect(carvingDisc(3, 9, 2, 6, 3)).toEqual({ pixels: [], rects: [] });
	});
});

describe('fillSelectionOverlay', () => {
	it('paints the selected province and the targets at alpha 120 and clears every other pixel', () => {
		const out = new Uint32Array(5).fill(0xffffffff);
		fillSelectionOverlay(out, new Uint16Array([1, 2, 3, NO_VALUE, 2]), 2, new Set([3, NO_VALUE]));
		const bytes = new Uint8Array(out.buffer);
		expect(Array.from(bytes.slice(0, 4))).toEqual([0, 0, 0, 0]);
		expect(Array.from(bytes.slice(4, 8))).toEqual([255, 120, 60, 120]);
		expect(Array.from(bytes.slice(8, 12))).toEqual([80, 200, 120, 120]);
		expect(Array.from(bytes.slice(12, 20))).toEqual([0, 0, 0, 0, 255, 120, 60, 120]);
	});
});
