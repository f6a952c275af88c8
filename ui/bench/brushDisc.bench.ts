// The brush disc at its largest size (400 map pixels) on a full-size map (5632 x 2048, about 5,000
// provinces): the provinces under the brush, found once per pointer move while painting or previewing.
import { bench, describe } from 'vitest';
import { brushDisc } from '../src/lib/map/brushDisc';

const WIDTH = 5632;
const HEIGHT = 2048;
const PROVINCES = 5000;

// Provinces as uneven blocks of rows and columns, as in the recolour benchmark.
const ids = new Uint16Array(WIDTH * HEIGHT);
for (let y = 0; y < HEIGHT; y++) {
	for (let x = 0; x < WIDTH; x++) ids[y * WIDTH + x] = 1 + ((Math.floor(x / 71) * 29 + Math.floor(y / (40 + (x % 7)))) % PROVINCES);
}
const raster = { width: WIDTH, height: HEIGHT, ids };

describe('brush disc', () => {
	let step = 0;
	bench('size 400, centred at a new point each time (target: 2 ms or less)', () => {
		step = (step + 37) % 4000;
		brushDisc(raster, 800 + step + 0.3, 1000.6, 400);
	});
});
