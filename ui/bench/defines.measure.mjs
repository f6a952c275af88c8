// Speed of the Defines view's filter on a full-size generated tree, measured in Chromium against
// rk-diverar-serve at 1280x800, once the page is quiet: real keystrokes in the filter (a word typed, then deleted letter by letter,
// three words, three rounds), each timed from its keydown to the end of the first frame after it, and by the
// browser's own event timing (keydown to the next paint, in 8 ms steps). Prints min, median and p95;
// asserts nothing. RK_TRACE=<file> also writes a Chromium trace of the typing and prints the renderer main
// thread's CPU time per key from it, which a loaded machine stretches far less than the wall-clock times.
//   cd ui && RK_SERVE=../build/rk-diverar-serve RK_BENCH_INSTALL=<gen-install folder> node bench/defines.measure.mjs
import { readFile } from 'node:fs/promises';
import path from 'node:path';
import { pick, windowNamed } from '../tests/browser/editorPage.mjs';
import { cannedAnswer, newRecordedPage, showEditor, startSession, stopSession } from '../tests/browser/harness.mjs';

const tree = process.env.RK_BENCH_INSTALL;
if (!tree) throw new Error('RK_BENCH_INSTALL names the gen-install folder (game/ and mod/)');
const installPath = path.resolve(tree, 'game');
const modPath = path.resolve(tree, 'mod');
const ROUNDS = 3;
const WORDS = ['MAX_', 'naval', 'ngame.max'];

const round = (value) => Math.round(value * 10) / 10;
function summary(values) {
	const sorted = [...values].sort((a, b) => a - b);
	const at = (q) => sorted[Math.min(sorted.length - 1, Math.ceil(q * sorted.length) - 1)];
	return `min ${round(sorted[0])}, median ${round(at(0.5))}, p95 ${round(at(0.95))}, max ${round(sorted.at(-1))} ms (${sorted.length} keys)`;
}

/** The renderer main thread's CPU time of the tasks from each keydown to the next one (the last: to the end). */
async function cpuPerKey(file) {
	const trace = JSON.parse(await readFile(file, 'utf8'));
	const events = trace.traceEvents ?? trace;
	const thread = (e) => `${e.pid}:${e.tid}`;
	const main = new Set(events.filter((e) => e.name === 'thread_name' && e.args.name === 'CrRendererMain').map(thread));
	const onMain = events.filter((e) => e.ph === 'X' && main.has(thread(e)));
	const starts = onMain.filter((e) => e.name === 'EventDispatch' && e.args?.data?.type === 'keydown').map((e) => e.ts);
	const tasks = onMain.filter((e) => e.name === 'RunTask');
	return starts.map((start, i) => {
		const end = starts[i + 1] ?? Infinity;
		const within = tasks.filter((t) => t.ts + t.dur > start && t.ts < end);
		return within.reduce((sum, t) => sum + (t.tdur ?? t.dur), 0) / 1000;
	});
}

try {
	const { launchUrl, browser } = await startSession();
	const { page } = await newRecordedPage({ width: 1280, height: 800 });
	await cannedAnswer(page, 'get_bookmarks', []);
	await showEditor(page, launchUrl, { installPath, modPath, projectName: 'Generated' });
	await pick(page, 'Tools', 'Defines…');
	const view = windowNamed(page, 'Defines');
	// The count reads "0 of 0" until the list has arrived.
	const count = view.getByText(/^[1-9]\d* of \d+$/);
	await count.waitFor({ timeout: 60000 });
	console.log(`defines listed: ${(await count.innerText()).split(' of ')[1]}`);
	// The editor behind the view goes on loading the map for seconds after the list is shown; typing starts
	// once the page is quiet, so that the figures are the filter's own.
	const cdp = await page.context().newCDPSession(page);
	await cdp.send('Performance.enable');
	const busy = async () => (await cdp.send('Performance.getMetrics')).metrics.find((m) => m.name === 'TaskDuration').value;
	// Quiet: two half seconds in a row with under 20 ms of tasks (the map's loading pauses between its reads).
	for (let before = await busy(), quiet = 0, waited = 0; quiet < 2 && waited < 60000; waited += 500) {
		await page.waitForTimeout(500);
		const now = await busy();
		quiet = now - before < 0.02 ? quiet + 1 : 0;
		before = now;
	}
	await view.getByRole('searchbox', { name: 'Search defines' }).focus();
	await page.evaluate(() => {
		const state = (globalThis.__keys = { frames: [], events: [] });
		// The frame has ended when a task queued from its animation callback runs.
		const afterFrame = () =>
			new Promise((resolve) =>
				requestAnimationFrame(() => {
					const channel = new MessageChannel();
					channel.port1.onmessage = () => resolve(performance.now());
					channel.port2.postMessage(null);
				})
			);
		document.addEventListener(
			'keydown',
			(event) => {
				const at = event.timeStamp;
				state.pending = afterFrame().then((end) => state.frames.push(end - at));
			},
			{ capture: true }
		);
		new PerformanceObserver((list) => {
			for (const entry of list.getEntries()) if (entry.name === 'keydown') state.events.push(entry.duration);
		}).observe({ type: 'event', durationThreshold: 16, buffered: false });
	});
	const keys = [];
	for (let r = 0; r < ROUNDS; r++)
		for (const word of WORDS) keys.push(...word, ...Array.from(word, () => 'Backspace'));
	if (process.env.RK_TRACE) await browser.startTracing(page, { path: process.env.RK_TRACE, screenshots: false });
	for (const key of keys) {
		await page.keyboard.press(key);
		await page.evaluate(() => globalThis.__keys.pending);
	}
	if (process.env.RK_TRACE) {
		await browser.stopTracing();
		console.log(`main thread CPU, keydown to the next keydown: ${summary(await cpuPerKey(process.env.RK_TRACE))}`);
	}
	const { frames, events } = await page.evaluate(() => globalThis.__keys);
	console.log(`keydown to end of next frame: ${summary(frames)}`);
	// Keys answered within 16 ms leave no entry; they count as 16 here.
	const timed = [...events, ...Array.from({ length: Math.max(0, frames.length - events.length) }, () => 16)];
	console.log(`event timing, keydown to next paint: ${summary(timed)}`);
} finally {
	await stopSession();
}
