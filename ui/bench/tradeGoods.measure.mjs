// Speed of the trade-goods panel's counts on a full-size generated tree, measured in Chromium against
// rk-diverar-serve at 1280x800, the full map shown: the time from the release of a Paint stroke across the map to
// the panel showing the painted good's new province count (rounds of stroke and undo), and to the next animation
// frame after it (the one that puts the count on the screen), beside the frame interval.
// Prints figures; asserts nothing.
//   cd ui && RK_SERVE=../build/rk-diverar-serve RK_BENCH_INSTALL=<gen-install folder> node bench/tradeGoods.measure.mjs
import path from 'node:path';
import { chip } from '../tests/browser/editorPage.mjs';
import { newRecordedPage, showEditor, startSession, stopSession } from '../tests/browser/harness.mjs';

const tree = process.env.RK_BENCH_INSTALL;
if (!tree) throw new Error('RK_BENCH_INSTALL names the gen-install folder (game/ and mod/)');
const installPath = path.resolve(tree, 'game');
const modPath = path.resolve(tree, 'mod');
const ROUNDS = 8;

const round = (value) => Math.round(value * 10) / 10;
function summary(name, values) {
	const sorted = [...values].sort((a, b) => a - b);
	console.log(`${name}: min ${round(sorted[0])}, median ${round(sorted[Math.floor(sorted.length / 2)])}, max ${round(sorted.at(-1))} ms (${sorted.length} runs)`);
}

const ready = (page, mode) => page.locator(`canvas[data-mode="${mode}"][data-ready]`).waitFor({ timeout: 120000 });

/**
 * From the stroke's release to the first change of the row's count text, by the page's clock: the release is
 * taken as the page sees the pointer go up, the change by an observer of the row; then to the animation frame
 * after that change.
 */
async function strokeToCount(page, key, from, to) {
	await page.evaluate((key) => {
		const count = document.querySelector(`.mode-panel[data-mode="trade_goods"] .good[data-key="${key}"] .count`);
		const state = { pressed: 0, released: 0, changed: 0, framed: 0 };
		window.__countTiming = state;
		window.addEventListener('pointerdown', () => (state.pressed = performance.now()), { once: true, capture: true });
		window.addEventListener('pointerup', () => (state.released = performance.now()), { once: true, capture: true });
		const observer = new MutationObserver(() => {
			if (state.released > 0 && state.changed === 0) {
				state.changed = performance.now();
				observer.disconnect();
				requestAnimationFrame(() => (state.framed = performance.now()));
			}
		});
		observer.observe(count, { characterData: true, childList: true, subtree: true });
	}, key);
	await page.mouse.move(from.x, from.y);
	await page.mouse.down();
	await page.mouse.move(to.x, to.y, { steps: 30 });
	await page.mouse.up();
	await page.waitForFunction(() => window.__countTiming.framed > 0, null, { timeout: 30000 });
	return page.evaluate(() => {
		const { pressed, released, changed, framed } = window.__countTiming;
		// The canvas's own repaint of the stroke.
		const repaint = performance.getEntriesByName('map repaint').filter((entry) => entry.startTime >= released);
		const countings = performance.getEntriesByName('trade goods counts').filter((entry) => entry.startTime >= pressed);
		const counting = countings.filter((entry) => entry.startTime >= released);
		return {
			countings: countings.length,
			count: changed - released,
			frame: framed - released,
			repaint: repaint.reduce((sum, entry) => sum + entry.duration, 0),
			counting: counting.reduce((sum, entry) => sum + entry.duration, 0)
		};
	});
}

/** The median interval of the page's animation frames over about a second. */
function frameInterval(page) {
	return page.evaluate(
		() =>
			new Promise((resolve) => {
				const times = [];
				const step = (at) => {
					times.push(at);
					if (times.length < 60) requestAnimationFrame(step);
					else {
						const gaps = times.slice(1).map((t, i) => t - times[i]).sort((a, b) => a - b);
						resolve(gaps[Math.floor(gaps.length / 2)]);
					}
				};
				requestAnimationFrame(step);
			})
	);
}

try {
	const { launchUrl } = await startSession();
	const { page } = await newRecordedPage({ width: 1280, height: 800 });
	await showEditor(page, launchUrl, { installPath, modPath, projectName: 'Generated' });
	await ready(page, 'provinces');
	await chip(page).filter({ hasNotText: '…' }).waitFor();
	await page.evaluate(() => sessionStorage.setItem('rk_diverar_brush_size', '40'));
	await page.getByRole('button', { name: /^Trade Goods/ }).click();
	await ready(page, 'trade_goods');
	const panel = page.locator('.mode-panel[data-mode="trade_goods"]');
	await panel.waitFor({ timeout: 60000 });
	const key = await panel.locator('.good[data-key]:not([data-key="unknown"])').first().getAttribute('data-key');
	await panel.locator(`.good[data-key="${key}"] button.pick`).click();
	await page.getByRole('toolbar').filter({ hasText: `Painting ${key}` }).getByRole('button', { name: /Paint$/ }).click();
	const box = await page.locator('canvas[aria-label="Map"]').boundingBox();
	const from = { x: box.x + box.width * 0.3, y: box.y + box.height * 0.45 };
	const to = { x: box.x + box.width * 0.65, y: box.y + box.height * 0.65 };
	const times = [];
	const frames = [];
	const repaints = [];
	const countings = [];
	const countingRuns = [];
	for (let i = 0; i < ROUNDS; i++) {
		const { count, frame, repaint, counting, countings: runs } = await strokeToCount(page, key, from, to);
		countingRuns.push(runs);
		times.push(count);
		frames.push(frame);
		repaints.push(repaint);
		countings.push(counting);
		await page.keyboard.press('Control+z');
		await page.waitForTimeout(300);
	}
	console.log(`painting ${key} with a brush 40 map pixels wide`);
	summary('stroke release → panel count shown', times);
	summary('stroke release → the frame after the count', frames);
	summary("the canvas's repaints (setOverrides) in that time", repaints);
	summary('the counting itself in that time', countings);
	console.log(`countings from the press to the count's frame: ${countingRuns.join(', ')}`);
	console.log(`frame interval median: ${round(await frameInterval(page))} ms`);
} finally {
	await stopSession();
}
