// Tests of the brush disc (its shape, the edges, the ids left out) and of the steps of a dragged brush.
import { describe, expect, it } from 'vitest';
import { brushDisc, strokeSteps } from './brushDisc';
import { NO_VALUE } from '../modes/modeData';
import type { ProvinceIdRaster } from '../surface/provinceIdRaster';

/** A raster whose every pixel is its own province: id = y × width + x + 1. */
function numbered(width: number, height: number): ProvinceIdRaster {
	return { width, height, ids: Uint16Array.from({ length: width * height }, (_, i) => i + 1) };
}

/** The disc of a numbered raster drawn as rows: "#" for a pixel of the disc, "." for one outside. */
function drawn(raster: ProvinceIdRaster, disc: Set<number>): string[] {
	return Array.from({ length: raster.height }, (_, y) =>
		Array.from({ length: raster.width }, (_, x) => (disc.has(y * raster.width + x + 1) ? '#' : '.')).join('')
	);
}

describe('brushDisc', () => {
	const raster = numbered(5, 5);
	it.each<{ name: string; cx: number; cy: number; size: number; rows: string[] }>([
		{ name: 'a size of 1 takes the pixel under the point', cx: 3.9, cy: 1.2, size: 1, rows: ['.....', '...#.', '.....', '.....', '.....'] },
		{ name: 'a size below 1 takes that pixel too', cx: 0.5, cy: 0.5, size: 0.4, rows: ['#....', '.....', '.....', '.....', '.....'] },
		{ name: 'a size of 3 at a pixel centre is its 3 × 3 square', cx: 2.5, cy: 2.5, size: 3, rows: ['.....', '.###.', '.###.', '.###.', '.....'] },
		{ name: 'a size of 4 reaches the centres 2 pixels away in line, not the corners', cx: 2.5, cy: 2.5, size: 4, rows: ['..#..', '.###.', '#####', '.###.', '..#..'] },
		{ name: 'a size of 2 on a pixel corner takes the four pixels around it', cx: 2, cy: 2, size: 2, rows: ['.....', '.##..', '.##..', '.....', '.....'] },
		{ name: 'near the left edge the disc is cut off, not wrapped to the right', cx: 0.2, cy: 2.5, size: 4, rows: ['.....', '##...', '##...', '##...', '.....'] },
		{ name: 'near the bottom right corner it is cut off too', cx: 4.5, cy: 4.5, size: 3, rows: ['.....', '.....', '.....', '...##', '...##'] }
	])('$name', ({ cx, cy, size, rows }) => {
		expect(drawn(raster, brushDisc(raster, cx, cy, size))).toEqual(rows);
	});

	it.each<{ name: string; cx: number; cy: number }>([
		{ name: 'left of the map', cx: -0.5, cy: 1 },
		{ name: 'below the map', cx: 1, cy: 5 }
	])('a size of 1 $name takes nothing', ({ cx, cy }) => {
		expect(brushDisc(raster, cx, cy, 1).size).toBe(0);
	});

	// The pixel test itself, pixel by pixel over the bounding square: the rows' spans must take the same pixels.
	function everyPixelInside(raster: ProvinceIdRaster, cx: number, cy: number, size: number): Set<number> {
		const found = new Set<number>();
		const h = size / 2;
		for (let y = 0; y < raster.height; y++)
			for (let x = 0; x < raster.width; x++)
				if ((x + 0.5 - cx) ** 2 + (y + 0.5 - cy) ** 2 <= h * h) found.add(raster.ids[y * raster.width + x]);
		return found;
	}

	it.each<{ cx: number; cy: number; size: number }>([
		{ cx: 20, cy: 20, size: 10 },
		{ cx: 20.5, cy: 20.5, size: 11 },
		{ cx: 13.37, cy: 27.91, size: 17.3 },
		{ cx: 0.01, cy: 39.99, size: 25 },
		{ cx: 20.25, cy: 19.75, size: 2.5 },
		{ cx: 31.5, cy: 8.5, size: 40 }
	])('takes the pixels of the pixel test at ($cx, $cy), size $size', ({ cx, cy, size }) => {
		const raster = numbered(40, 40);
		expect(brushDisc(raster, cx, cy, size)).toEqual(everyPixelInside(raster, cx, cy, size));
	});

	it('leaves out pixels of no province and gives each province once', () => {
		const ids = new Uint16Array([7, 0, 7, NO_VALUE, 7, 9, 7, 7, 7]);
		expect(brushDisc({ width: 3, height: 3, ids }, 1.5, 1.5, 3)).toEqual(new Set([7, 9]));
	});
});

describe('strokeSteps', () => {
	it('drags of size 20 stop every 10 map pixels, the last on the pointer', () => {
		expect(strokeSteps({ x: 5, y: 40 }, { x: 105, y: 40 }, 20)).toEqual(Array.from({ length: 10 }, (_, i) => ({ x: 15 + 10 * i, y: 40 })));
	});

	it.each<{ name: string; to: { x: number; y: number }; size: number; count: number }>([
		{ name: 'a move shorter than a step is one step', to: { x: 3, y: 4 }, size: 20, count: 1 },
		{ name: 'a pointer that did not move is one step', to: { x: 0, y: 0 }, size: 20, count: 1 },
		{ name: 'a diagonal is measured by its length', to: { x: 30, y: 40 }, size: 20, count: 5 },
		{ name: 'a partial last step rounds the count up', to: { x: 31, y: 0 }, size: 20, count: 4 },
		{ name: 'small brushes step no less than one pixel', to: { x: 5, y: 0 }, size: 1, count: 5 }
	])('$name', ({ to, size, count }) => {
		const steps = strokeSteps({ x: 0, y: 0 }, to, size);
		expect(steps).toHaveLength(count);
		expect(steps.at(-1)).toEqual(to);
	});

	it('spaces the steps evenly along the segment', () => {
		expect(strokeSteps({ x: 0, y: 0 }, { x: 9, y: 12 }, 10)).toEqual([
			{ x: 3, y: 4 },
			{ x: 6, y: 8 },
			{ x: 9, y: 12 }
		]);
	});
});
