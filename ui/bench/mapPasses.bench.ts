// The passes over a full-size province raster that run as a map opens: the centres (labels, icons, the
// adjacency lines) and the boxes (the highlight), each on a raster it has not seen. The provinces are whole
// blocks here, as on a real map, so that the centres cost their pass, not a search for a pixel of their own.
import { bench, describe } from 'vitest';
import { WIDTH, HEIGHT } from './fullSizeMap';
import { computeCentroids } from '../src/lib/map/surface/centroids';
import { provinceBoxes } from '../src/lib/map/surface/provinceBoxes';

const COLUMNS = Math.ceil(WIDTH / 71);
const ids = new Uint16Array(WIDTH * HEIGHT);
for (let y = 0; y < HEIGHT; y++) for (let x = 0; x < WIDTH; x++) ids[y * WIDTH + x] = 1 + Math.floor(x / 71) + COLUMNS * Math.floor(y / 40);

describe('full-size raster passes', () => {
	bench('computeCentroids', () => {
		computeCentroids(ids, WIDTH, HEIGHT);
	});
	// The boxes are kept per ids array: each round gives it a view of its own over the same pixels, not a copy.
	bench('provinceBoxes', () => {
		provinceBoxes({ ids: new Uint16Array(ids.buffer), width: WIDTH, height: HEIGHT });
	});
});
