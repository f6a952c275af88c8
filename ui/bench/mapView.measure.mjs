// Speed and memory of the map view on a full-size generated tree, measured in Chromium against
// rk-diverar-serve at 1280x800: the first map, mode switches with and without a cached image, frame
// intervals while panning and zooming (in the political mode, then in the development, trade goods and provinces
// modes), the highlight, centres and raster, and the heap over mode switches.
// Prints figures; asserts nothing.
//   cd ui && RK_SERVE=../build/rk-diverar-serve RK_BENCH_INSTALL=<gen-install folder> node bench/mapView.measure.mjs
import { chip } from '../tests/browser/editorPage.mjs';
import { newRecordedPage, showEditor, startSession, stopSession } from '../tests/browser/harness.mjs';
import { frameIntervals } from './frameIntervals.mjs';
import { benchPlace, modeReady } from './benchTree.mjs';

const { installPath, modPath } = benchPlace();

const figures = [];
const report = (name, value, unit = 'ms') => {
	figures.push({ name, value: Math.round(value * 10) / 10, unit });
	console.log(`${name}: ${Math.round(value * 10) / 10} ${unit}`);
};

/** Durations of the page's performance measures of that name, oldest first, since the last call. */
async function takeMeasures(page, name) {
	return page.evaluate((n) => {
		const entries = performance.getEntriesByName(n).map((entry) => entry.duration);
		performance.clearMeasures(n);
		return entries;
	}, name);
}

/**
 * From the click on the mode's button to the end of the redraw that shows it with its data, by the page's
 * own clock: the locator's polling would add up to half a second.
 */
async function switchTo(page, label, mode) {
	await page.getByRole('button', { name: new RegExp(`^${label}`) }).hover();
	const clicked = await page.evaluate((name) => {
		const button = [...document.querySelectorAll('button')].find((b) => b.textContent.trim().startsWith(name));
		const at = performance.now();
		button.click();
		return at;
	}, label);
	await modeReady(page, mode, 60000);
	const shown = await page.evaluate(() => performance.getEntriesByName('map shown').at(-1));
	return shown.startTime + shown.duration - clicked;
}

async function heapUsed(cdp) {
	await cdp.send('HeapProfiler.collectGarbage');
	const { usedSize } = await cdp.send('Runtime.getHeapUsage');
	return usedSize / 2 ** 20;
}

/** Frame intervals over 3 s of dragging the map about its centre, with a wheel step up or down every tenth move. */
async function panAndZoom(page, centre) {
	return frameIntervals(page, async () => {
		const end = Date.now() + 3000;
		await page.mouse.move(centre.x, centre.y);
		await page.mouse.down();
		let step = 0;
		while (Date.now() < end) {
			step++;
			if (step % 10 === 0) {
				await page.mouse.up();
				await page.mouse.wheel(0, step % 20 === 0 ? 120 : -120);
				await page.mouse.down();
			} else await page.mouse.move(centre.x + 150 * Math.sin(step / 8), centre.y + 80 * Math.cos(step / 8));
		}
		await page.mouse.up();
	});
}

try {
	const { launchUrl } = await startSession();
	const { page } = await newRecordedPage({ width: 1280, height: 800 });
	const cdp = await page.context().newCDPSession(page);
	await showEditor(page, launchUrl, { installPath, modPath, projectName: 'Generated' });
	await modeReady(page, 'provinces', 60000);
	// The page's clock starts with the reload that opens the project.
	const [drawn, shown] = await page.evaluate(() => ['map first drawn', 'map shown'].map((name) => performance.getEntriesByName(name).at(-1)));
	report('first drawn map after opening (caches cold)', drawn.startTime + drawn.duration);
	report('first map with its data after opening', shown.startTime + shown.duration);
	await chip(page).filter({ hasNotText: '…' }).waitFor();
	report('province id raster: fetch and view', (await takeMeasures(page, 'map raster'))[0] ?? NaN);
	report('computeCentroids', (await takeMeasures(page, 'map centres'))[0] ?? NaN);

	report('switch to political, image not cached', await switchTo(page, 'Political', 'political'));
	report('switch to religion, image not cached', await switchTo(page, 'Religion', 'religion'));
	report('switch to political, image cached', await switchTo(page, 'Political', 'political'));

	const box = await page.locator('canvas[aria-label="Map"]').boundingBox();
	const centre = { x: box.x + box.width / 2, y: box.y + box.height / 2 };
	// Hover across the map: each new group under the pointer rebuilds the highlight.
	await page.mouse.move(centre.x - 300, centre.y);
	await page.mouse.move(centre.x + 300, centre.y, { steps: 60 });
	await page.waitForTimeout(200);
	const highlights = await takeMeasures(page, 'map highlight');
	highlights.sort((a, b) => a - b);
	report('setHighlight median', highlights[Math.floor(highlights.length / 2)] ?? NaN);
	report('setHighlight max', highlights.at(-1) ?? NaN);

	const frames = await panAndZoom(page, centre);
	report('frame interval p95 during pan and wheel zoom', frames.p95);
	report('frame interval max during pan and wheel zoom', frames.max);
	report('frames during 3 s of pan and wheel zoom', frames.count, 'frames');

	const heapBefore = await heapUsed(cdp);
	const cycle = [
		['Religion', 'religion'],
		['Culture', 'culture'],
		['Development', 'development'],
		['Trade Goods', 'trade_goods'],
		['Political', 'political']
	];
	for (let round = 0; round < 2; round++) for (const [label, mode] of cycle) await switchTo(page, label, mode);
	report('JS heap before ten mode switches', heapBefore, 'MiB');
	report('JS heap after ten mode switches', await heapUsed(cdp), 'MiB');
	const repaints = await takeMeasures(page, 'map repaint');
	report('setOverrides (empty repaint) max', Math.max(0, ...repaints));

	// The modes whose layers over the map differ: icons, an adjacency overlay, or none.
	for (const [label, mode] of [
		['Development', 'development'],
		['Trade Goods', 'trade_goods'],
		['Provinces', 'provinces']
	]) {
		await switchTo(page, label, mode);
		const modeFrames = await panAndZoom(page, centre);
		report(`frame interval median during pan and wheel zoom, ${mode}`, modeFrames.median);
		report(`frame interval p95 during pan and wheel zoom, ${mode}`, modeFrames.p95);
	}
} finally {
	await stopSession();
}
