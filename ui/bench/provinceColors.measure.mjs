// Speed of the province-colours mode on a full-size generated tree, measured in Chromium against
// rk-diverar-serve at 1280x800: building the preview when the mode is shown (first and again), the steps and
// frames of a live Expand stroke, and the preview rebuilt after the stroke is pushed and undone. Prints figures;
// asserts nothing.
//   cd ui && RK_SERVE=../build/rk-diverar-serve RK_BENCH_INSTALL=<gen-install folder> node bench/provinceColors.measure.mjs
import { newRecordedPage, showEditor, startSession, stopSession } from '../tests/browser/harness.mjs';
import { frameIntervals } from './frameIntervals.mjs';
import { benchPlace, modeReady, report } from './benchTree.mjs';

const { installPath, modPath } = benchPlace();

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)] ?? NaN;

/** Durations of the page's performance measures of that name since the last call. */
async function takeMeasures(page, name) {
	return page.evaluate((n) => {
		const entries = performance.getEntriesByName(n).map((entry) => entry.duration);
		performance.clearMeasures(n);
		return entries;
	}, name);
}

/** Waits until a measure of that name was taken and gives its durations. */
async function awaitMeasures(page, name) {
	await page.waitForFunction((n) => performance.getEntriesByName(n).length > 0, name, { timeout: 30000 });
	return takeMeasures(page, name);
}

try {
	const { launchUrl } = await startSession();
	const { page } = await newRecordedPage({ width: 1280, height: 800 });
	await showEditor(page, launchUrl, { installPath, modPath, projectName: 'Generated' });
	await modeReady(page, 'provinces', 60000);
	await page.evaluate(() => sessionStorage.setItem('rk_diverar_brush_size', '12'));
	await page.getByRole('button', { name: /^Province Colors/ }).click();
	await modeReady(page, 'province_colors', 60000);
	report('preview built on showing the mode (pixels read, colour table, rebuild)', (await awaitMeasures(page, 'province colours built'))[0]);

	await page.getByRole('button', { name: /^Provinces/ }).click();
	await modeReady(page, 'provinces', 60000);
	await page.getByRole('button', { name: /^Province Colors/ }).click();
	await modeReady(page, 'province_colors', 60000);
	report('preview built on showing the mode again (buffers kept)', (await awaitMeasures(page, 'province colours built'))[0]);

	const box = await page.locator('canvas[aria-label="Map"]').boundingBox();
	const centre = { x: box.x + box.width / 2, y: box.y + box.height / 2 };
	await page.getByRole('toolbar').getByRole('button', { name: 'Expand' }).click();
	await page.mouse.click(centre.x, centre.y);
	await page.getByText(/^Drag to grow province/).waitFor();

	const frames = await frameIntervals(page, async () => {
		await page.mouse.move(centre.x, centre.y);
		await page.mouse.down();
		for (let step = 1; step <= 120; step++) await page.mouse.move(centre.x + 2 * step, centre.y + 40 * Math.sin(step / 10));
		await page.mouse.up();
	});
	const steps = await takeMeasures(page, 'province colours stroke step');
	report('stroke step (disc of radius 12 painted, its rectangle put) median', median(steps));
	report('stroke step max', Math.max(...steps));
	report('frame interval median during the stroke', frames.median);
	report('frame interval p95 during the stroke', frames.p95);

	report('preview rebuild after the stroke is pushed', (await awaitMeasures(page, 'province colours rebuild'))[0]);
	await page.keyboard.press('Control+z');
	report('preview rebuild after the undo', (await awaitMeasures(page, 'province colours rebuild'))[0]);
} finally {
	await stopSession();
}
