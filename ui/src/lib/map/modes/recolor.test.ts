// Tests of the province repaint: plain and striped colours, darkened borders, kept border lines, untouched pixels and
// alpha; a repaint of the changed provinces only ends as a whole repaint would.
import { describe, expect, it } from 'vitest';
import type { Rgb } from '$lib/edits/typedEdit';
import { provinceBoxes } from '../surface/provinceBoxes';
import { overrideColorAt, paintOverrides, repaintChanged, type OverrideColor } from './recolor';

const RED: Rgb = [200, 40, 10];
const BLUE: Rgb = [10, 60, 200];
const STRIPED: OverrideColor = { fill: RED, stripe: BLUE };

describe('overrideColorAt', () => {
	it.each<{ name: string; override: OverrideColor; d: number; width: number; color: Rgb }>([
		{ name: 'a plain colour anywhere', override: [1, 2, 3], d: 123, width: 16, color: [1, 2, 3] },
		{ name: 'fill at x 0, y 0', override: STRIPED, d: 0, width: 16, color: RED },
		{ name: 'fill at x 7, y 0', override: STRIPED, d: 7, width: 16, color: RED },
		{ name: 'stripe at x 8, y 0', override: STRIPED, d: 8, width: 16, color: BLUE },
		{ name: 'stripe at x 7, y 1 (bands run diagonally)', override: STRIPED, d: 16 + 7, width: 16, color: BLUE },
		{ name: 'fill again at x 16, y 0', override: STRIPED, d: 16, width: 20, color: RED },
		{ name: 'fill at x 0, y 16', override: STRIPED, d: 16 * 4, width: 4, color: RED }
	])('$name', ({ override, d, width, color }) => {
		expect(overrideColorAt(override, d, width)).toEqual(color);
	});
});

/** An RGBA image of `pixels` pixels, every pixel `rgb` with alpha 255. */
function image(pixels: number, rgb: Rgb): Uint8ClampedArray {
	const data = new Uint8ClampedArray(pixels * 4);
	for (let i = 0; i < pixels; i++) data.set([...rgb, 255], i * 4);
	return data;
}

function pixel(data: Uint8ClampedArray, d: number): number[] {
	return Array.from(data.subarray(d * 4, d * 4 + 4));
}

describe('paintOverrides', () => {
	// 3 × 3: province 1 in the left column and the top row, province 2 in the lower right 2 × 2.
	//   1 1 1
	//   1 2 2
	//   1 2 2
	const ids = new Uint16Array([1, 1, 1, 1, 2, 2, 1, 2, 2]);

	it.each<{ name: string; d: number; pristine: Rgb; painted: number[]; color?: Rgb }>([
		{ name: 'an inner pixel takes the colour', d: 8, pristine: [50, 50, 50], painted: [200, 40, 10, 255] },
		{ name: 'a border on the left is darkened', d: 7, pristine: [50, 50, 50], painted: [172, 34, 8, 255] },
		{ name: 'a border above is darkened', d: 5, pristine: [50, 50, 50], painted: [172, 34, 8, 255] },
		{ name: 'a border pixel of the border colour is kept', d: 4, pristine: [96, 96, 94], painted: [96, 96, 94, 255] },
		{ name: 'a border pixel near the border colour is darkened', d: 4, pristine: [96, 96, 95], painted: [172, 34, 8, 255] },
		{ name: 'darkening drops the fraction of every channel', d: 4, pristine: [50, 50, 50], color: [10, 10, 10], painted: [8, 8, 8, 255] }
	])('$name', ({ d, pristine, painted, color = RED }) => {
		const before = image(ids.length, pristine);
		const out = before.slice();
		paintOverrides(out, before, ids, 3, new Map([[2, color]]));
		expect(pixel(out, d)).toEqual(painted);
	});

	it.each<{ name: string; pristine: Rgb; out: Rgb; painted: number[] }>([
		{ name: 'keeps a border that is the border colour in the pristine image only', pristine: [96, 96, 94], out: [1, 2, 3], painted: [1, 2, 3, 255] },
		{ name: 'darkens a border that is the border colour in the output only', pristine: [1, 2, 3], out: [96, 96, 94], painted: [172, 34, 8, 255] }
	])('$name', ({ pristine, out, painted }) => {
		const target = image(ids.length, out);
		paintOverrides(target, image(ids.length, pristine), ids, 3, new Map([[2, RED]]));
		expect(pixel(target, 4)).toEqual(painted);
	});

	it('leaves provinces without an override and every alpha byte alone', () => {
		const pristine = image(ids.length, [50, 60, 70]);
		const out = pristine.slice();
		for (let d = 0; d < ids.length; d++) out[d * 4 + 3] = d;
		const alphas = Array.from({ length: ids.length }, (_, d) => d);
		paintOverrides(out, pristine, ids, 3, new Map([[2, RED], [7, BLUE]]));
		for (const d of [0, 1, 2, 3, 6]) expect(pixel(out, d)).toEqual([50, 60, 70, d]);
		expect(Array.from({ length: ids.length }, (_, d) => out[d * 4 + 3])).toEqual(alphas);
	});

	it('paints the fill at x 7 and the stripe at x 8 of a striped province', () => {
		const wide = new Uint16Array(16).fill(3);
		const pristine = image(wide.length, [0, 0, 0]);
		const out = new Uint8Array(pristine);
		paintOverrides(out, pristine, wide, 16, new Map([[3, STRIPED]]));
		expect(Array.from(out.subarray(7 * 4, 7 * 4 + 3))).toEqual(RED);
		expect(Array.from(out.subarray(8 * 4, 8 * 4 + 3))).toEqual(BLUE);
	});

	it('uses the pixel of the row above for the first column, not the last pixel of the previous row', () => {
		// 2 × 2: the first pixel of row 1 follows a pixel of province 4 in memory but sits below its own province.
		const grid = new Uint16Array([5, 4, 5, 4]);
		const pristine = image(grid.length, [0, 0, 0]);
		const out = pristine.slice();
		paintOverrides(out, pristine, grid, 2, new Map([[5, RED]]));
		expect(pixel(out, 2)).toEqual([...RED, 255]);
	});
});

describe('repaintChanged', () => {
	// 24 × 16 of irregular provinces 1..12 (blobs grown from seeds), with a pristine image of varied colours and
	// border pixels, so that boxes overlap and a province's box holds pixels of others.
	const width = 24;
	const height = 16;
	let seed = 7;
	const random = () => ((seed = (seed * 1103515245 + 12345) % 2147483648) / 2147483648);
	const seeds = Array.from({ length: 12 }, () => [Math.floor(random() * width), Math.floor(random() * height)]);
	const ids = new Uint16Array(width * height);
	for (let d = 0; d < ids.length; d++) {
		const x = d % width;
		const y = Math.floor(d / width);
		let best = 0;
		for (let i = 1; i < seeds.length; i++) {
			const distance = (p: number[]) => Math.abs(p[0] - x) * 1.7 + Math.abs(p[1] - y) + ((x * y + i) % 3);
			if (distance(seeds[i]) < distance(seeds[best])) best = i;
		}
		ids[d] = best + 1;
	}
	const pristine = new Uint8ClampedArray(ids.length * 4);
	for (let d = 0; d < ids.length; d++) pristine.set(d % 5 === 0 ? [96, 96, 94, 255] : [(d * 7) % 256, (d * 13) % 256, (d * 3) % 256, 255], d * 4);
	const boxes = provinceBoxes({ ids, width, height } as never);

	function whole(next: ReadonlyMap<number, OverrideColor>): Uint8ClampedArray {
		const out = pristine.slice();
		paintOverrides(out, pristine, ids, width, next);
		return out;
	}

	const colours: OverrideColor[] = [RED, BLUE, STRIPED, [0, 0, 0], { fill: BLUE, stripe: RED }];
	const step = () => {
		const next = new Map<number, OverrideColor>();
		for (let id = 1; id <= 12; id++) if (random() < 0.4) next.set(id, colours[Math.floor(random() * colours.length)]);
		return next;
	};

	it('ends each of many steps (provinces in, out and recoloured) as a whole repaint from the reference', () => {
		const out = pristine.slice();
		let shown = new Map<number, OverrideColor>();
		for (let i = 0; i < 60; i++) {
			const next = step();
			const touched = repaintChanged(out, pristine, ids, width, boxes, shown, next, Infinity);
			expect(touched).not.toBeNull();
			expect(out).toEqual(whole(next));
			shown = next;
		}
	});

	it('touches only the boxes of the provinces that changed', () => {
		const out = whole(new Map([[2, RED], [5, BLUE]]));
		const touched = repaintChanged(out, pristine, ids, width, boxes, new Map([[2, RED], [5, BLUE]]), new Map<number, OverrideColor>([[2, RED], [5, RED], [9, STRIPED]]), Infinity);
		const box = (id: number) => ({ left: boxes[4 * id], top: boxes[4 * id + 1], right: boxes[4 * id + 2], bottom: boxes[4 * id + 3] });
		expect(touched).toEqual([box(5), box(9)]);
		expect(out).toEqual(whole(new Map<number, OverrideColor>([[2, RED], [5, RED], [9, STRIPED]])));
	});

	it('nothing changed touches nothing; boxes over the share give null and leave the pixels alone', () => {
		const shown = new Map<number, OverrideColor>([[3, RED]]);
		const out = whole(shown);
		expect(repaintChanged(out, pristine, ids, width, boxes, shown, new Map([[3, [200, 40, 10]]]))).toEqual([]);
		const before = out.slice();
		expect(repaintChanged(out, pristine, ids, width, boxes, shown, new Map([[3, BLUE]]), 0)).toBeNull();
		expect(out).toEqual(before);
	});
});
