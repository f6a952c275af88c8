// A stroke's redraw in the colonial modes on a full-size generated tree, measured in Chromium against
// rk-diverar-serve at 1280x800: in a page that has shown the mode once, a set is selected by a click on one of its
// provinces and the Add brush is dragged across land for 2 s, twice (the stroke undone between). Figures: the
// frame intervals, the durations of the repaints and highlights, the canvas calls in each animation frame
// (putImageData into any canvas, drawImage onto any) and the pixels each touches, against the provinces the stroke
// changed (the painted image after the stroke and after its undo, told apart pixel by pixel). Colonial Regions,
// then Trade Companies. Nothing is saved. Prints figures; asserts nothing.
//   cd ui && RK_SERVE=../build/rk-diverar-serve RK_BENCH_INSTALL=<gen-install folder> node bench/colonial.measure.mjs
import { chip, undoLabel } from '../tests/browser/editorPage.mjs';
import { bridgeCall, newRecordedPage, showEditor, startSession, stopSession } from '../tests/browser/harness.mjs';
import { frameIntervals } from './frameIntervals.mjs';
import { benchPlace, modeReady, report, round } from './benchTree.mjs';

const { installPath, modPath } = benchPlace();
const STROKE_MS = 2000;

const megapixels = (pixels) => `${round(pixels / 1e6)} Mpx`;

/**
 * Counts the canvas calls while `__paints.on`: every putImageData (its canvas and the pixels its dirty rectangle
 * covers) and every drawImage (the source pixels it reads), each with the animation frame it fell in, counted by a
 * frame loop of its own; and the pointer moves the page was given in each frame. The image of the last
 * putImageData into the map's image (whatever its dirty rectangle) is kept, so that the script can read what the
 * map's image holds.
 */
function countPaints() {
	const paints = { on: false, frame: 0, log: [], moves: [], last: null, imagePuts: 0 };
	globalThis.__paints = paints;
	const names = new WeakMap();
	let next = 0;
	const canvasName = (canvas) => {
		if (!names.has(canvas)) names.set(canvas, canvas.getAttribute?.('aria-label') === 'Map' ? 'map canvas' : `canvas ${next++}`);
		return names.get(canvas);
	};
	const proto = CanvasRenderingContext2D.prototype;
	const put = proto.putImageData;
	proto.putImageData = function (image, dx, dy, ...dirty) {
		const [sx = 0, sy = 0, sw = image.width, sh = image.height] = dirty;
		const w = Math.max(0, Math.min(sx + sw, image.width) - Math.max(0, sx));
		const h = Math.max(0, Math.min(sy + sh, image.height) - Math.max(0, sy));
		if (image.width === this.canvas.width && image.height === this.canvas.height && image.width * image.height > 1e6) {
			paints.last = image;
			paints.imagePuts++;
		}
		if (paints.on) paints.log.push({ op: 'putImageData', canvas: canvasName(this.canvas), size: `${this.canvas.width}x${this.canvas.height}`, area: w * h, frame: paints.frame });
		return put.call(this, image, dx, dy, ...dirty);
	};
	const draw = proto.drawImage;
	proto.drawImage = function (source, ...rest) {
		if (paints.on) {
			const area = rest.length >= 8 ? rest[2] * rest[3] : (source.width ?? 0) * (source.height ?? 0);
			paints.log.push({ op: 'drawImage', canvas: canvasName(this.canvas), size: `${source.width}x${source.height}`, area, frame: paints.frame });
		}
		return draw.call(this, source, ...rest);
	};
	paints.start = () => {
		paints.on = true;
		paints.frame = 0;
		paints.log = [];
		paints.moves = [];
		const tick = () => {
			if (!paints.on) return;
			paints.frame++;
			requestAnimationFrame(tick);
		};
		requestAnimationFrame(tick);
	};
	addEventListener('pointermove', () => paints.on && paints.moves.push(paints.frame), { capture: true });
}

/** From the click on the mode's button until its data is shown. */
async function switchTo(page, label, mode) {
	await page.evaluate((name) => [...document.querySelectorAll('button')].find((b) => b.textContent.trim().startsWith(name)).click(), label);
	await modeReady(page, mode);
}

/** The page point of map point (x, y) while the map is as the first fit left it. */
async function pagePoint(page, map, [x, y]) {
	const box = await page.locator('canvas[aria-label="Map"]').boundingBox();
	const scale = Math.min(box.width / map.width, box.height / map.height);
	const left = box.x + (box.width - map.width * scale) / 2;
	const top = box.y + (box.height - map.height * scale) / 2;
	return { x: left + x * scale, y: top + y * scale, scale };
}

/**
 * The raster's size and, of the set with the most provinces that has one, the land province nearest its
 * provinces' mean: its centre (the mean of its pixels). The raster stays in the page for the diff.
 */
async function chooseProvince(page, provinces) {
	return page.evaluate(
		async ({ installPath, modPath, provinces }) => {
			const answer = await fetch('/__rk/invoke/get_province_ids', { method: 'POST', headers: { 'Content-Type': 'application/json' }, body: JSON.stringify({ installPath, modPath }) });
			const bytes = await answer.arrayBuffer();
			const view = new DataView(bytes);
			const width = view.getUint32(0, true);
			const height = view.getUint32(4, true);
			const ids = new Uint16Array(bytes, 8, width * height);
			globalThis.__raster = { width, height, ids };
			const wanted = new Set(provinces);
			const sums = new Map();
			for (let d = 0; d < ids.length; d++) {
				const id = ids[d];
				if (!wanted.has(id)) continue;
				const sum = sums.get(id) ?? [0, 0, 0];
				sum[0] += d % width;
				sum[1] += Math.floor(d / width);
				sum[2]++;
				sums.set(id, sum);
			}
			// The biggest of the set's provinces: the click lands well inside it.
			let best = null;
			for (const [id, [x, y, n]] of sums) if (!best || n > best.n) best = { id, x: x / n, y: y / n, n };
			return { width, height, province: best };
		},
		{ installPath, modPath, provinces }
	);
}

/**
 * The pixels that differ between the image the map showed after the stroke and the one after its undo, and the
 * provinces they lie in: their count, their pixels, and the area of their bounding boxes.
 */
async function changedProvinces(page, after) {
	return page.evaluate((after) => {
		const now = new Uint32Array(globalThis.__paints.last.data.buffer);
		const before = new Uint32Array(after.buffer);
		const { ids, width } = globalThis.__raster;
		const changed = new Set();
		let pixels = 0;
		for (let d = 0; d < now.length; d++) {
			if (now[d] !== before[d]) {
				pixels++;
				changed.add(ids[d]);
			}
		}
		const boxes = new Map();
		let area = 0;
		for (let d = 0; d < ids.length; d++) {
			const id = ids[d];
			if (!changed.has(id)) continue;
			area++;
			const x = d % width;
			const y = Math.floor(d / width);
			const box = boxes.get(id);
			if (!box) boxes.set(id, [x, y, x, y]);
			else {
				box[0] = Math.min(box[0], x);
				box[1] = Math.min(box[1], y);
				box[2] = Math.max(box[2], x);
				box[3] = Math.max(box[3], y);
			}
		}
		let boxArea = 0;
		for (const [l, t, r, b] of boxes.values()) boxArea += (r - l + 1) * (b - t + 1);
		return { provinces: changed.size, pixels, area, boxArea };
	}, after);
}

/** Two animation frames: a paint after the last input has reached the canvas. */
const settle = (page) => page.evaluate(() => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done))));

/**
 * One stroke of the armed brush from page point `from`, then its undo: prints the frame intervals, the canvas calls,
 * the repaints and what the stroke changed.
 */
async function measureStroke(page, map, from, name) {
	await page.mouse.move(from.x, from.y);
	await settle(page);
	const imagePutsBefore = await page.evaluate(() => globalThis.__paints.imagePuts);
	await page.evaluate(() => ['map repaint', 'map highlight'].forEach((measure) => performance.clearMeasures(measure)));

	let moves = 0;
	const frames = await frameIntervals(page, async () => {
		await page.evaluate(() => globalThis.__paints.start());
		await page.mouse.down();
		const end = Date.now() + STROKE_MS;
		// Back and forth across the set's edge, drifting down and up: new provinces under the brush all along.
		for (let step = 0; Date.now() < end; step++, moves++) await page.mouse.move(from.x + 120 * Math.sin(step / 12), from.y + 70 * Math.sin(step / 40));
		await page.mouse.up();
		await settle(page);
		await page.evaluate(() => (globalThis.__paints.on = false));
	});
	const { log, moves: moveFrames, repaints, highlights } = await page.evaluate(() => ({
		log: globalThis.__paints.log,
		moves: globalThis.__paints.moves,
		repaints: performance.getEntriesByName('map repaint').map((entry) => entry.duration),
		highlights: performance.getEntriesByName('map highlight').map((entry) => entry.duration)
	}));
	report(`${name}: frame interval median during the stroke`, frames.median);
	report(`${name}: frame interval p95 during the stroke`, frames.p95);
	report(`${name}: frame interval max during the stroke`, frames.max);
	report(`${name}: frames in ${STROKE_MS / 1000} s of stroke`, frames.count, 'frames');
	const perFrame = (entries) => {
		const counts = new Map();
		for (const entry of entries) counts.set(entry.frame, (counts.get(entry.frame) ?? 0) + 1);
		return { frames: counts.size, max: Math.max(0, ...counts.values()) };
	};
	const movesPerFrame = perFrame(moveFrames.map((frame) => ({ frame })));
	console.log(`${name}: ${moves} pointer moves sent, reaching the page in ${movesPerFrame.frames} frames (at most ${movesPerFrame.max} in one)`);
	// Each kind of call by canvas and size, with its count, its most in one frame and the pixels it touched.
	const groups = new Map();
	for (const entry of log) {
		const key = `${entry.op} ${entry.canvas} (${entry.size})`;
		groups.set(key, [...(groups.get(key) ?? []), entry]);
	}
	for (const [key, entries] of groups) {
		const { frames: inFrames, max } = perFrame(entries);
		const areas = entries.map((entry) => entry.area).sort((a, b) => a - b);
		const total = areas.reduce((sum, area) => sum + area, 0);
		console.log(`${name}: ${key}: ${entries.length} calls in ${inFrames} frames, at most ${max} in one frame; ${megapixels(areas[Math.floor(areas.length / 2)])} median each, ${megapixels(total)} in all`);
	}
	const frameCalls = perFrame(log);
	console.log(`${name}: canvas calls of any kind: at most ${frameCalls.max} in one frame`);
	const layerPuts = log.filter((entry) => entry.op === 'putImageData' && entry.size === `${map.width}x${map.height}`);
	const painted = layerPuts.reduce((sum, entry) => sum + entry.area, 0);
	const timings = (measure, values) => {
		if (values.length === 0) return;
		const rest = values.slice(1).sort((a, b) => a - b);
		console.log(
			`${name}: ${measure}: ${values.length} in the stroke, the first ${round(values[0])} ms, the others median ${round(rest[Math.floor(rest.length / 2)] ?? NaN)}, max ${round(rest.at(-1) ?? NaN)} ms`
		);
	};
	timings('map repaint (setOverrides)', repaints);
	timings('map highlight (setHighlight)', highlights);
	console.log(`${name}: after the stroke: ${await undoLabel(page)}`);

	// What the stroke changed: the image after it against the image after its undo.
	const after = await page.evaluate(() => globalThis.__paints.last?.data.slice() ?? null);
	const puts = await page.evaluate(() => globalThis.__paints.imagePuts);
	if (after === null || puts === imagePutsBefore) {
		console.log(`${name}: the map's image was not repainted during the stroke`);
		return;
	}
	await page.locator('canvas[aria-label="Map"]').focus();
	await page.keyboard.press('Control+z');
	await page.waitForFunction((puts) => globalThis.__paints.imagePuts > puts, puts, { timeout: 30000 });
	const diff = await changedProvinces(page, after);
	console.log(`${name}: the stroke changed ${diff.provinces} provinces: ${diff.pixels} pixels differ, the provinces hold ${diff.area} pixels, their boxes ${diff.boxArea}`);
	console.log(
		`${name}: the stroke's puts into the map's image wrote ${megapixels(painted)} in ${layerPuts.length} calls (the image is ${megapixels(map.width * map.height)}), ${round(painted / Math.max(1, diff.boxArea))} times the changed provinces' boxes`
	);
	console.log(`${name}: after the undo: ${await undoLabel(page)}`);
}

/** Shows the mode, selects its biggest set by a click on one of its provinces, arms Add and strokes twice. */
async function strokesIn(page, launchUrl, { label, mode }) {
	await switchTo(page, label, mode);
	const data = await bridgeCall(page.context(), launchUrl, 'get_colonial_data', { kind: mode, installPath, modPath });
	const entry = [...data.entries].sort((a, b) => b.provinces.length - a.provinces.length)[0];
	const map = await chooseProvince(page, entry.provinces);
	console.log(`\n${label}: ${data.entries.length} sets; selecting ${entry.key} (${entry.provinces.length} provinces) by province ${map.province.id}; map ${map.width}x${map.height}`);
	const at = await pagePoint(page, map, [map.province.x, map.province.y]);
	await page.mouse.click(at.x, at.y);
	const toolBar = page.getByRole('toolbar').filter({ hasText: `Editing ${entry.key}` });
	await toolBar.getByRole('button', { name: /Add$/ }).click();
	// Read again after the selection's window opened: the fit stands unless the canvas moved.
	const from = await pagePoint(page, map, [map.province.x, map.province.y]);
	// The first stroke in the shown mode, then the same stroke again after its undo.
	await measureStroke(page, map, from, `${mode}, first stroke`);
	await measureStroke(page, map, from, `${mode}, second stroke`);
}

try {
	const { launchUrl } = await startSession();
	const { page } = await newRecordedPage({ width: 1280, height: 800 });
	await page.addInitScript(countPaints);
	await showEditor(page, launchUrl, { installPath, modPath, projectName: 'Generated' });
	await modeReady(page, 'provinces');
	await chip(page).filter({ hasNotText: '…' }).waitFor();
	await strokesIn(page, launchUrl, { label: 'Colonial Regions', mode: 'colonial_regions' });
	await strokesIn(page, launchUrl, { label: 'Trade Companies', mode: 'trade_companies' });
} finally {
	await stopSession();
}
