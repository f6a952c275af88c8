// The brush disc at its largest size (400 map pixels) on a full-size map (5632 x 2048, about 5,000
// provinces): the provinces under the brush, found once per pointer move while painting or previewing.
import { bench, describe } from 'vitest';
import { brushDisc } from '../src/lib/map/brushes/brushDisc';
import { HEIGHT, ids, WIDTH } from './fullSizeMap';

const raster = { width: WIDTH, height: HEIGHT, ids };

describe('brush disc', () => {
	let step = 0;
	bench('size 400, centred at a new point each time (target: 2 ms or less)', () => {
		step = (step + 37) % 4000;
		brushDisc(raster, 800 + step + 0.3, 1000.6, 400);
	});
});
