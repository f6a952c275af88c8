// Tests of the windows' stacking order: one above the top while it fits, else a renumbering inside 50..99.
import { describe, expect, it } from 'vitest';
import { clampZ, nextZ } from './stacking';

describe('nextZ', () => {
	it.each([
		{ name: 'no windows', zs: [], z: 50, renumbered: null },
		{ name: 'one above the top', zs: [50, 60, 55], z: 61, renumbered: null },
		{ name: 'stored z below the layer count as 49', zs: [10], z: 50, renumbered: null },
		{ name: '97 still fits', zs: [96, 97], z: 98, renumbered: null },
		{ name: '97 and 98 renumber to 50 and 51', zs: [97, 98], z: 52, renumbered: [50, 51] },
		{ name: 'renumbering keeps the stacking order', zs: [98, 60, 70], z: 53, renumbered: [52, 50, 51] },
		{ name: 'equal z keep store order', zs: [99, 80, 80], z: 53, renumbered: [52, 50, 51] }
	])('$name', ({ zs, z, renumbered }) => {
		expect(nextZ(zs)).toEqual({ z, renumbered });
	});

	it.each([49, 50, 60, 120])('with %i windows nobody leaves 50..99 and the newest 48 stay distinct', (n) => {
		const zs = Array.from({ length: n }, (_, i) => 99 - (i % 50));
		const { z, renumbered } = nextZ(zs);
		expect(z).toBe(Math.min(99, 50 + n));
		const values = renumbered ?? zs;
		expect(Math.min(...values)).toBeGreaterThanOrEqual(50);
		expect(Math.max(...values)).toBeLessThanOrEqual(98);
		const top = [...values].sort((a, b) => b - a).slice(0, Math.min(n, 48));
		expect(new Set(top).size).toBe(top.length);
	});

	it('focusing again and again in a full layer never leaves it', () => {
		let zs = Array.from({ length: 60 }, () => 50);
		for (let round = 0; round < 200; round++) {
			const step = nextZ(zs);
			zs = step.renumbered ?? zs;
			zs[round % 60] = step.z;
			expect(zs.every((z) => z >= 50 && z <= 99)).toBe(true);
		}
	});
});

describe('clampZ', () => {
	it.each([
		{ stored: 120, z: 99 },
		{ stored: 3, z: 50 },
		{ stored: 70, z: 70 },
		{ stored: 'x', z: 50 },
		{ stored: undefined, z: 50 }
	])('$stored restores as $z', ({ stored, z }) => {
		expect(clampZ(stored)).toBe(z);
	});
});
