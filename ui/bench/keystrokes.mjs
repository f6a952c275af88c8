// The measurement scripts' keystroke clock: real keys typed into a focused field once the page is quiet, each
// timed from its keydown to the end of the first frame after it and by the browser's own event timing, with an
// optional Chromium trace giving the renderer main thread's CPU time per key.
import { readFile } from 'node:fs/promises';

const round = (value) => Math.round(value * 10) / 10;

/** Min, median, p95 and max of the times, in milliseconds. */
export function summary(values) {
	const sorted = [...values].sort((a, b) => a - b);
	const at = (q) => sorted[Math.min(sorted.length - 1, Math.ceil(q * sorted.length) - 1)];
	return `min ${round(sorted[0])}, median ${round(at(0.5))}, p95 ${round(at(0.95))}, max ${round(sorted.at(-1))} ms (${sorted.length} keys)`;
}

/** Waits until two half seconds in a row hold under 20 ms of tasks (the map's loading pauses between its reads). */
export async function waitUntilQuiet(page) {
	const cdp = await page.context().newCDPSession(page);
	await cdp.send('Performance.enable');
	const busy = async () => (await cdp.send('Performance.getMetrics')).metrics.find((m) => m.name === 'TaskDuration').value;
	for (let before = await busy(), quiet = 0, waited = 0; quiet < 2 && waited < 60000; waited += 500) {
		await page.waitForTimeout(500);
		const now = await busy();
		quiet = now - before < 0.02 ? quiet + 1 : 0;
		before = now;
	}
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

/** Each word typed and deleted letter by letter, `rounds` times: the keys to press. */
export function typedAndDeleted(words, rounds) {
	const keys = [];
	for (let r = 0; r < rounds; r++) for (const word of words) keys.push(...word, ...Array.from(word, () => 'Backspace'));
	return keys;
}

/**
 * Presses the keys into the focused field, one after the frame of the last, and prints the times; with
 * RK_TRACE=<file> also the main thread's CPU time per key, which a loaded machine stretches far less.
 */
export async function timeKeystrokes(browser, page, keys) {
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
}
