// The icon overlay's pass over 5,000 development stat boxes on a full-size map's centres (5632 x 2048), zoomed
// in at scale 3 so that most items are off the canvas and skipped: the script's own share of a frame, drawing
// into a context that does nothing (the drawing itself is measured in Chromium by iconOverlay.measure.mjs).
import { bench, describe } from 'vitest';
import { computeCentroids } from '../src/lib/map/surface/centroids';
import { drawIconOverlay, type OverlayContext, type OverlayItem } from '../src/lib/map/icons/iconOverlay';
import { HEIGHT, ids, PROVINCES, WIDTH } from './fullSizeMap';

const centres = computeCentroids(ids, WIDTH, HEIGHT);
const items = new Map<number, OverlayItem>();
for (let id = 1; id <= PROVINCES; id++) items.set(id, { statBox: [String(id % 9), String(id % 7), String(id % 12)], statIcons: [0, 1, 2] });
const atlas = { image: {} as CanvasImageSource, frameW: 52, frameH: 52, count: 3 };
const context = {
	globalAlpha: 1,
	font: '',
	fillStyle: '',
	textAlign: 'left',
	textBaseline: 'middle',
	drawImage() {},
	fillRect() {},
	fillText() {},
	measureText: (text: string) => ({ width: text.length * 8 })
} as unknown as OverlayContext;

describe('icon overlay', () => {
	let step = 0;
	bench('5,000 stat boxes at scale 3 over a 1280 x 800 canvas (target: 8 ms or less per frame)', () => {
		step = (step + 97) % 4000;
		drawIconOverlay(context, { items, centres, atlas, view: { scale: 3, offsetX: -step * 3, offsetY: -900 }, width: 1280, height: 800 });
	});
});
