// The province-colours preview on a full-size map (5632 x 2048, about 5,000 provinces): the colour table, a
// rebuild of the preview under a queue of carvings, growths and a dissolve, the ids read back, and one step of
// a live stroke. Targets: rebuild 150 ms, colour table 100 ms, a stroke step well within a frame.
import { bench, describe } from 'vitest';
import type { TypedEdit } from '../src/lib/edits/typedEdit';
import {
	buildColorTable,
	carvingDisc,
	deriveRaster,
	paintPixels,
	rebuildPreview,
	type RgbaImage
} from '../src/lib/map/provinceColors/provinceColorPreview';

const WIDTH = 5632;
const HEIGHT = 2048;
const PROVINCES = 5000;

// Provinces as uneven blocks of rows and columns, each in a colour of its own.
const ids = new Uint16Array(WIDTH * HEIGHT);
const base = new Uint8ClampedArray(WIDTH * HEIGHT * 4);
for (let y = 0; y < HEIGHT; y++) {
	for (let x = 0; x < WIDTH; x++) {
		const p = y * WIDTH + x;
		const id = 1 + ((Math.floor(x / 71) * 29 + Math.floor(y / (40 + (x % 7)))) % PROVINCES);
		ids[p] = id;
		base.set([id & 0xff, (id >> 8) * 16, 77, 255], p * 4);
	}
}
const colorOf = (id: number): [number, number, number] => [id & 0xff, (id >> 8) * 16, 77];
const preview: RgbaImage = { width: WIDTH, height: HEIGHT, pixels: new Uint8ClampedArray(base.length) };
const raster = new Uint16Array(WIDTH * HEIGHT);

/** A stroke of discs of radius 12 along a row, as a carving or a growth pushes it. */
function strokePixels(cx: number, cy: number, steps: number): number[] {
	const pixels = new Set<number>();
	for (let i = 0; i < steps; i++) for (const p of carvingDisc(cx + i * 6, cy, 12, WIDTH, HEIGHT).pixels) pixels.add(p);
	return [...pixels];
}

// Ten carvings and ten growths of 40 brush steps each, and one province dissolved into two neighbours.
const queued: TypedEdit[] = [];
for (let i = 0; i < 10; i++) {
	queued.push({ kind: 'provinceBmp', file: 'map/provinces.bmp', ops: [{ op: 'paint', pixels: strokePixels(300 + i * 500, 400, 40), color: [255, 1, i] }] });
	queued.push({ kind: 'provinceBmp', file: 'map/provinces.bmp', ops: [{ op: 'paint', pixels: strokePixels(300 + i * 500, 1400, 40), color: colorOf(100 + i) }] });
}
const dissolved = ids[1000 * WIDTH + 2000];
queued.push({ kind: 'provinceBmp', file: 'map/provinces.bmp', ops: [{ op: 'dissolve', from: colorOf(dissolved), into: [colorOf(dissolved + 1), colorOf(dissolved + 29)] }] });

const table = buildColorTable(base, ids, []);
const words = new Uint32Array(preview.pixels.buffer);
let step = 0;

describe('province colours preview, full-size map', () => {
	bench('colour table: every pixel colour to its id', () => {
		buildColorTable(base, ids, [{ id: 5001, color: [255, 0, 1] }]);
	});

	bench('preview rebuild: base copied, 21 queued operations applied', () => {
		rebuildPreview(preview, base, queued);
	});

	bench('ids read back from the preview colours', () => {
		deriveRaster(preview.pixels, table, raster);
	});

	bench('one live stroke step: a disc of radius 12 painted into the preview', () => {
		const disc = carvingDisc(1000 + (step++ % 3000), 900, 12, WIDTH, HEIGHT);
		paintPixels(words, disc.pixels, [255, 0, 255]);
	});
});
