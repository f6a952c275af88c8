// Speed of the trade-goods panel's counts on a full-size generated tree, measured in Chromium against
// rk-diverar-serve at 1280x800, the full map shown: the time from the release of a Paint stroke across the map to
// the panel showing the painted good's new province count, and whether the first animation frame after the release
// shows it; the same for the stroke's undo; beside the frame interval.
// Prints figures; asserts nothing.
//   cd ui && RK_SERVE=../build/rk-diverar-serve RK_BENCH_INSTALL=<gen-install folder> node bench/tradeGoods.measure.mjs
import { chip } from '../tests/browser/editorPage.mjs';
import { newRecordedPage, showEditor, startSession, stopSession } from '../tests/browser/harness.mjs';
import { benchPlace, modeReady, round, summary } from './benchTree.mjs';

const { installPath, modPath } = benchPlace();
const ROUNDS = 8;

/**
 * Watches the row's count from the next `event` of `eventKey` (a stroke's release: "pointerup"; an undo: "keydown"
 * of "z", not of the Control key before it), by the page's clock: the event as the page sees it, the count's first
 * change by an observer of the row (whose report may come a few microtasks after the change), and whether the
 * first animation frame after the event shows it.
 */
function watchCount(page, key, event, eventKey = null) {
	return page.evaluate(
		({ key, event, eventKey }) => {
			const count = document.querySelector(`.mode-panel[data-mode="trade_goods"] .good[data-key="${key}"] .count`);
			const state = { pressed: 0, at: 0, changed: 0, framed: 0, inFrame: false };
			window.__countTiming = state;
			const text = () => count.textContent;
			const before = text();
			window.addEventListener('pointerdown', () => (state.pressed = performance.now()), { once: true, capture: true });
			const started = (seen) => {
				if (eventKey !== null && seen.key !== eventKey) return;
				window.removeEventListener(event, started, { capture: true });
				state.at = performance.now();
				// Called before the frame's rendering: the count it finds is the one that frame shows.
				requestAnimationFrame(() => {
					state.framed = performance.now();
					state.inFrame = text() !== before;
				});
			};
			window.addEventListener(event, started, { capture: true });
			const observer = new MutationObserver(() => {
				if (state.at > 0 && state.changed === 0) {
					state.changed = performance.now();
					observer.disconnect();
				}
			});
			observer.observe(count, { characterData: true, childList: true, subtree: true });
		},
		{ key, event, eventKey }
	);
}

/** What the watch saw, with the canvas's repaints and the countings since the event (`runs`: since the press). */
async function watched(page) {
	await page.waitForFunction(() => window.__countTiming.changed > 0 && window.__countTiming.framed > 0, null, { timeout: 30000 });
	return page.evaluate(() => {
		const { pressed, at, changed, framed, inFrame } = window.__countTiming;
		const since = (name, from) => performance.getEntriesByName(name).filter((entry) => entry.startTime >= from);
		const total = (entries) => entries.reduce((sum, entry) => sum + entry.duration, 0);
		return {
			count: changed - at,
			frame: framed - at,
			inFrame,
			repaint: total(since('map repaint', at)),
			counting: total(since('trade goods counts', at)),
			runs: since('trade goods counts', pressed > 0 ? pressed : at).length
		};
	});
}

/** The figures of rounds of `watched`. */
function report(what, rounds) {
	summary(`${what} → panel count shown`, rounds.map((r) => r.count));
	summary(`${what} → its first frame`, rounds.map((r) => r.frame));
	console.log(`rounds whose first frame after the ${what} shows the count: ${rounds.filter((r) => r.inFrame).length} of ${rounds.length}`);
	summary("the canvas's repaints (setOverrides) in that time", rounds.map((r) => r.repaint));
	summary('the counting itself in that time', rounds.map((r) => r.counting));
	console.log(`countings (for a stroke from its press): ${rounds.map((r) => r.runs).join(', ')}`);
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
	await modeReady(page, 'provinces');
	await chip(page).filter({ hasNotText: '…' }).waitFor();
	await page.evaluate(() => sessionStorage.setItem('rk_diverar_brush_size', '40'));
	await page.getByRole('button', { name: /^Trade Goods/ }).click();
	await modeReady(page, 'trade_goods');
	const panel = page.locator('.mode-panel[data-mode="trade_goods"]');
	await panel.waitFor({ timeout: 60000 });
	const key = await panel.locator('.good[data-key]:not([data-key="unknown"])').first().getAttribute('data-key');
	await panel.locator(`.good[data-key="${key}"] button.pick`).click();
	await page.getByRole('toolbar').filter({ hasText: `Painting ${key}` }).getByRole('button', { name: /Paint$/ }).click();
	const box = await page.locator('canvas[aria-label="Map"]').boundingBox();
	const from = { x: box.x + box.width * 0.3, y: box.y + box.height * 0.45 };
	const to = { x: box.x + box.width * 0.65, y: box.y + box.height * 0.65 };
	const strokes = [];
	const undos = [];
	for (let i = 0; i < ROUNDS; i++) {
		await watchCount(page, key, 'pointerup');
		await page.mouse.move(from.x, from.y);
		await page.mouse.down();
		await page.mouse.move(to.x, to.y, { steps: 30 });
		await page.mouse.up();
		strokes.push(await watched(page));
		await watchCount(page, key, 'keydown', 'z');
		await page.keyboard.press('Control+z');
		undos.push(await watched(page));
		await page.waitForTimeout(300);
	}
	console.log(`painting ${key} with a brush 40 map pixels wide`);
	report('stroke release', strokes);
	report('undo', undos);
	console.log(`frame interval median: ${round(await frameInterval(page))} ms`);
} finally {
	await stopSession();
}
