import { describe, expect, it } from 'vitest';
import { NO_VALUE } from '../modes/modeData';
import { fitTransform, MAX_SCALE, provinceAt, wheelZoom, zoomAbout, zoomToPoint } from './viewport';

describe('fitTransform', () => {
	it.each([
		{ name: 'wide container', container: { width: 400, height: 100 }, scale: 0.5, offsetX: 150, offsetY: 0 },
		{ name: 'tall container', container: { width: 200, height: 400 }, scale: 1, offsetX: 0, offsetY: 100 }
	])('$name: the whole image centred', ({ container, scale, offsetX, offsetY }) => {
		const { transform, minScale } = fitTransform(container, { width: 200, height: 200 });
		expect(transform).toEqual({ scale, offsetX, offsetY });
		expect(minScale).toBe(scale / 2);
	});
});

describe('wheelZoom', () => {
	const t = { scale: 1, offsetX: 10, offsetY: 20 };

	it('keeps the map point under the pointer', () => {
		const next = wheelZoom(t, 0.05, -200, 110, 70);
		expect(next.scale).toBeCloseTo(Math.exp(0.3));
		// Map point (100, 50) was at (110, 70) and stays there.
		expect(100 * next.scale + next.offsetX).toBeCloseTo(110);
		expect(50 * next.scale + next.offsetY).toBeCloseTo(70);
	});

	it.each([
		{ name: 'never beyond the largest scale', start: 39, deltaY: -1000, scale: MAX_SCALE },
		{ name: 'never below the fitted minimum', start: 0.6, deltaY: 1000, scale: 0.5 },
		{ name: 'a map fitted beyond the largest scale stays on zooming in', start: 80, deltaY: -100, scale: 80 }
	])('$name', ({ start, deltaY, scale }) => {
		expect(wheelZoom({ ...t, scale: start }, 0.5, deltaY, 0, 0).scale).toBe(scale);
	});
});

it('zoomAbout to 1 keeps the centre point still', () => {
	const next = zoomAbout({ scale: 0.25, offsetX: 100, offsetY: 40 }, 1, 300, 200);
	expect(next).toEqual({ scale: 1, offsetX: 300 - 200 * 4, offsetY: 200 - 160 * 4 });
});

it.each([
	{ name: 'zooms in to at least 6', scale: 1, expected: 6 },
	{ name: 'keeps a closer zoom', scale: 10, expected: 10 },
	{ name: 'never beyond 40', scale: 60, expected: 40 }
])('zoomToPoint $name and centres the point', ({ scale, expected }) => {
	const next = zoomToPoint({ scale, offsetX: 0, offsetY: 0 }, { width: 800, height: 600 }, { x: 10, y: 20 });
	expect(next.scale).toBe(expected);
	expect(10 * next.scale + next.offsetX).toBe(400);
	expect(20 * next.scale + next.offsetY).toBe(300);
});

describe('provinceAt', () => {
	// 3 × 2 map drawn at scale 2 with its corner at (10, 10); a pixel of undefined colour is 0.
	const raster = { width: 3, height: 2, ids: Uint16Array.from([1, 2, 3, 4, 0, 6]) };
	const t = { scale: 2, offsetX: 10, offsetY: 10 };

	it.each([
		{ name: 'first pixel', x: 10, y: 10, id: 1 },
		{ name: 'inside a zoomed pixel', x: 11.9, y: 11.9, id: 1 },
		{ name: 'last column', x: 15.5, y: 12, id: 6 },
		{ name: 'undefined colour', x: 13, y: 13, id: 0 },
		{ name: 'left of the map', x: 9.9, y: 11, id: NO_VALUE },
		{ name: 'above the map', x: 11, y: 9, id: NO_VALUE },
		{ name: 'right of the last column', x: 16, y: 11, id: NO_VALUE },
		{ name: 'below the last row', x: 11, y: 14, id: NO_VALUE }
	])('$name', ({ x, y, id }) => {
		expect(provinceAt(raster, t, x, y)).toBe(id);
	});

	it('answers no province without a raster', () => {
		expect(provinceAt(null, t, 11, 11)).toBe(NO_VALUE);
	});
});
