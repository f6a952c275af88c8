// The map's per-pixel passes on a full-size map (5632 x 2048, about 5,000 provinces): repainting every
// province from the pristine image, and writing the highlight of every pixel.
import { bench, describe } from 'vitest';
import { paintOverrides, type OverrideColor } from '../src/lib/map/modes/recolor';
import { HEIGHT, ids, PROVINCES, WIDTH } from './fullSizeMap';
const pristine = new Uint8ClampedArray(WIDTH * HEIGHT * 4).fill(200);
const out = new Uint8ClampedArray(pristine.length);
const everyProvince = new Map<number, OverrideColor>();
for (let id = 1; id <= PROVINCES; id++) everyProvince.set(id, id % 10 === 0 ? { fill: [10, 20, 30], stripe: [80, 80, 80] } : [id % 256, 40, 90]);
const table = new Uint32Array(65536).map((_, id) => (id % 3 === 0 ? 0x5a000000 : 0));
const overlay = new Uint32Array(WIDTH * HEIGHT);

describe('full-size map passes', () => {
	bench('setOverrides pixel work: restore from pristine, repaint every province', () => {
		out.set(pristine);
		paintOverrides(out, pristine, ids, WIDTH, everyProvince);
	});

	bench('setHighlight pixel work: one table entry per pixel', () => {
		for (let d = 0; d < ids.length; d++) overlay[d] = table[ids[d]];
	});
});
