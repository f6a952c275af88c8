// Speed of the icon overlay's drawing in Chromium: one frame of 5,000 development stat boxes or trade-good
// icons on a full-size map's centres over a 1280x800 canvas, zoomed in (most items off the canvas and skipped)
// and with every item on the canvas. On a shared machine the minimum is the drawing's own cost. Prints figures;
// asserts nothing.
//   cd ui && node bench/iconOverlay.measure.mjs
import { build } from 'esbuild';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';
import { CHROMIUM_ARGS } from '../tests/browser/harness.mjs';

const overlaySource = fileURLToPath(new URL('../src/lib/map/icons/iconOverlay.ts', import.meta.url));
const bundle = await build({ entryPoints: [overlaySource], bundle: true, format: 'iife', globalName: 'iconOverlay', write: false });

const browser = await chromium.launch({ executablePath: '/usr/bin/chromium', args: CHROMIUM_ARGS });
try {
	for (const dpr of [1, 2]) {
		const page = await browser.newPage({ viewport: { width: 1280, height: 800 }, deviceScaleFactor: dpr });
		await page.setContent('<canvas style="width:1280px;height:800px"></canvas>');
		await page.addScriptTag({ content: bundle.outputFiles[0].text });
		const figures = await page.evaluate(async () => {
			const { drawIconOverlay } = globalThis.iconOverlay;
			const r = window.devicePixelRatio;
			const canvas = document.querySelector('canvas');
			canvas.width = 1280 * r;
			canvas.height = 800 * r;
			const context = canvas.getContext('2d');
			// A 31-frame atlas of 32-pixel frames.
			const strip = new OffscreenCanvas(31 * 32, 32);
			const stripContext = strip.getContext('2d');
			for (let f = 0; f < 31; f++) {
				stripContext.fillStyle = `hsl(${f * 11}, 70%, 50%)`;
				stripContext.fillRect(f * 32 + 2, 2, 28, 28);
			}
			const atlas = { image: await createImageBitmap(strip), frameW: 32, frameH: 32, count: 31 };
			// 5,000 province centres spread over a 5632 x 2048 map.
			const centres = new Map();
			for (let id = 1; id <= 5000; id++) centres.set(id, { x: ((id * 7919) % 5632) + 0.5, y: ((id * 104729) % 2048) + 0.5 });
			const stats = new Map();
			const goods = new Map();
			for (const id of centres.keys()) {
				stats.set(id, { statBox: [String(id % 9), String((id * 3) % 7), String(id % 12)], statIcons: [0, 1, 2] });
				goods.set(id, { iconIndex: id % 31 });
			}
			const frame = (items, view, flush) => {
				const start = performance.now();
				context.setTransform(1, 0, 0, 1, 0, 0);
				context.clearRect(0, 0, canvas.width, canvas.height);
				context.setTransform(r, 0, 0, r, 0, 0);
				const drawn = drawIconOverlay(context, { items, centres, atlas, view, width: 1280, height: 800 });
				// Reading one pixel makes the canvas carry out the queued drawing inside the measured time.
				if (flush) context.getImageData(0, 0, 1, 1);
				return { ms: performance.now() - start, drawn };
			};
			const measure = (items, view, flush) => {
				for (let i = 0; i < 5; i++) frame(items, view, flush);
				const runs = [];
				let drawn = 0;
				for (let i = 0; i < 100; i++) {
					const result = frame(items, { ...view, offsetX: view.offsetX - i }, flush);
					runs.push(result.ms);
					drawn = result.drawn;
				}
				runs.sort((a, b) => a - b);
				return { min: runs[0], median: runs[50], p95: runs[95], drawn };
			};
			// Zoomed in at scale 3 on the map's middle; and at scale 3 with every centre pulled onto the canvas.
			const zoomed = { scale: 3, offsetX: 640 - 2816 * 3, offsetY: 400 - 1024 * 3 };
			const squeezed = new Map([...centres].map(([id, c]) => [id, { x: (c.x / 5632) * 420 + 5, y: (c.y / 2048) * 260 + 5 }]));
			const all = { scale: 3, offsetX: 0, offsetY: 0 };
			const result = {};
			for (const [name, items] of [['stat boxes', stats], ['trade-good icons', goods]]) {
				result[`${name}, zoomed in`] = measure(items, zoomed, true);
				centres.clear();
				for (const [id, c] of squeezed) centres.set(id, c);
				result[`${name}, all 5000 on the canvas`] = measure(items, all, true);
				result[`${name}, all 5000 on the canvas, queued only`] = measure(items, all, false);
				centres.clear();
				for (let id = 1; id <= 5000; id++) centres.set(id, { x: ((id * 7919) % 5632) + 0.5, y: ((id * 104729) % 2048) + 0.5 });
			}
			return result;
		});
		for (const [name, { min, median, p95, drawn }] of Object.entries(figures)) {
			console.log(`dpr ${dpr}, ${name}: min ${min.toFixed(2)}, median ${median.toFixed(2)}, p95 ${p95.toFixed(2)} ms per frame (${drawn} items drawn)`);
		}
		await page.close();
	}
} finally {
	await browser.close();
}
