// The adjacency hit test of one pointer move over a table of 1,000 rows on a full-size map (5632 x 2048),
// some rows cut at the seam into two pieces.
import { bench, describe } from 'vitest';
import { hitAdjacency, seamPieces, type Segment } from '../src/lib/map/adjacency/adjacencySegments';

const WIDTH = 5632;
const HEIGHT = 2048;
const ROWS = 1000;

const lines: { pieces: Segment[] }[] = [];
for (let row = 0; row < ROWS; row++) {
	const x = (row * 997) % WIDTH;
	const y = (row * 613) % HEIGHT;
	lines.push({ pieces: seamPieces({ a: { x, y }, b: { x: x + 40 - (row % 80), y: y + 25 } }, WIDTH) });
}
const transform = { scale: 0.25, offsetX: 12, offsetY: 40 };
let pointer = 0;

describe('adjacency hit test', () => {
	bench('one pointer move, 1,000 rows', () => {
		pointer = (pointer + 37) % 1400;
		hitAdjacency(lines, transform, pointer, (pointer * 7) % 560);
	});
});
