// From starting rk-diverar-serve to the first map drawn of a stored session on a full-size generated tree, in
// headless Chromium at 1280x800, with every request of the page on the way (commands, chunks, fonts) as start
// and end in ms from the server's spawn, and the moments when nothing was in flight. Then the second open of
// the project in the same server (a reload of the editor) and the first province highlight. The browser is
// started before the server, so its own start is not counted. Prints figures; asserts nothing.
//   cd ui && RK_SERVE=../build/rk-diverar-serve RK_BENCH_INSTALL=<gen-install folder> node bench/open.measure.mjs [runs]
import { newRecordedPage, startSession, stopSession } from '../tests/browser/harness.mjs';
import { benchPlace, modeReady } from './benchTree.mjs';

const session = { ...benchPlace(), projectName: 'Generated' };
const runs = Number(process.argv[2] ?? '1');

const round = (ms) => Math.round(ms);
const ready = (page) => modeReady(page, 'provinces', 60000);

/** The page's requests and its first drawn map, in ms from `origin` (an epoch time); waits for the map. */
async function openedTimeline(page, origin) {
	await page.waitForFunction(() => performance.getEntriesByName('map first drawn').length > 0, null, { timeout: 60000 });
	return page.evaluate((from) => {
		const shift = performance.timeOrigin - from;
		const requests = performance.getEntriesByType('resource').map((entry) => {
			const url = new URL(entry.name);
			const command = url.pathname.match(/^\/__rk\/invoke\/(.+)$/);
			return {
				name: command ? decodeURIComponent(command[1]) : url.pathname,
				start: entry.startTime + shift,
				end: entry.responseEnd + shift
			};
		});
		const navigation = performance.getEntriesByType('navigation')[0];
		// Frames of the page's own thread that took longer than 50 ms, with the scripts that ran in them.
		const busy = (globalThis.__rkLongFrames ?? []).map((frame) => ({
			start: frame.startTime + shift,
			duration: frame.duration,
			layout: frame.duration - (frame.styleAndLayoutStart ? frame.styleAndLayoutStart - frame.startTime : frame.duration),
			scripts: frame.scripts
				.filter((script) => script.duration > 10)
				.map((script) => `${script.invoker || script.sourceFunctionName} ${Math.round(script.duration)} ms`)
		}));
		const drawn = performance.getEntriesByName('map first drawn')[0];
		return {
			navigationStart: shift,
			documentEnd: navigation.responseEnd + shift,
			scriptsDone: navigation.domContentLoadedEventEnd + shift,
			requests,
			busy,
			renderStart: drawn.startTime + shift,
			drawn: drawn.startTime + drawn.duration + shift
		};
	}, origin);
}

/** Stretches between `from` and `to` longer than 20 ms in which no request was in flight. */
function idleGaps(requests, from, to) {
	const spans = requests.filter((r) => r.end > from && r.start < to).sort((a, b) => a.start - b.start);
	const gaps = [];
	let busyUntil = from;
	for (const span of spans) {
		if (span.start - busyUntil > 20) gaps.push({ from: busyUntil, to: span.start, before: span.name });
		busyUntil = Math.max(busyUntil, span.end);
	}
	if (to - busyUntil > 20) gaps.push({ from: busyUntil, to, before: 'map drawn' });
	return gaps;
}

function printTimeline(title, t) {
	console.log(`${title}: first map drawn at ${round(t.drawn)} ms`);
	console.log(`  page requested ${round(t.navigationStart)}, document ${round(t.documentEnd)}, scripts run ${round(t.scriptsDone)}`);
	for (const r of [...t.requests].sort((a, b) => a.start - b.start))
		console.log(`  ${String(round(r.start)).padStart(6)} – ${String(round(r.end)).padStart(6)}  ${r.name}`);
	for (const frame of t.busy.filter((f) => f.start < t.drawn))
		console.log(
			`  busy ${round(frame.duration)} ms from ${round(frame.start)} (style and layout ${round(frame.layout)} ms) ${frame.scripts.join('; ')}`
		);
	console.log(`  render_map_mode asked ${round(t.renderStart)}, drawn ${round(t.drawn)}`);
	for (const gap of idleGaps(t.requests, t.navigationStart, t.renderStart))
		console.log(`  idle ${round(gap.to - gap.from)} ms from ${round(gap.from)} before ${gap.before}`);
}

const summary = { first: [], second: [], highlight: [], highlightStep: [] };
const stats = (values) => {
	const sorted = [...values].sort((a, b) => a - b);
	return `min ${round(sorted[0])} median ${round(sorted[Math.floor(sorted.length / 2)])} (n=${sorted.length})`;
};

for (let run = 0; run < runs; run++) {
	try {
		const { launchUrl, serverStartedAt } = await startSession({ browserFirst: true });
		const { page } = await newRecordedPage({ width: 1280, height: 800 });
		// The stored session is there before the app's first script, as after a reload of the window.
		await page.addInitScript((value) => {
			sessionStorage.setItem('rkSession', value);
			globalThis.__rkLongFrames = [];
			new PerformanceObserver((list) => globalThis.__rkLongFrames.push(...list.getEntries())).observe({
				type: 'long-animation-frame',
				buffered: true
			});
		}, JSON.stringify(session));
		await page.goto(launchUrl);
		const first = await openedTimeline(page, serverStartedAt);
		printTimeline(`run ${run + 1}, from the server's spawn`, first);
		summary.first.push(first.drawn);

		await ready(page);
		const reloadAt = Date.now();
		await page.reload();
		const second = await openedTimeline(page, reloadAt);
		printTimeline(`run ${run + 1}, second open (reload) from the reload`, second);
		summary.second.push(second.drawn);

		await ready(page);
		// The first highlight while the pointer crosses the map, from the pointer event that caused it.
		await page.evaluate(() => {
			performance.clearMeasures('map highlight');
			globalThis.__rkMoves = [];
			addEventListener('pointermove', (event) => globalThis.__rkMoves.push(event.timeStamp), { capture: true });
		});
		const box = await page.locator('canvas[aria-label="Map"]').boundingBox();
		const centre = { x: box.x + box.width / 2, y: box.y + box.height / 2 };
		await page.mouse.move(centre.x - 300, centre.y);
		await page.mouse.move(centre.x + 300, centre.y, { steps: 60 });
		await page.waitForFunction(() => performance.getEntriesByName('map highlight').length > 0, null, { timeout: 10000 });
		const lit = await page.evaluate(() => {
			const entry = performance.getEntriesByName('map highlight')[0];
			const cause = globalThis.__rkMoves.filter((t) => t <= entry.startTime).at(-1) ?? entry.startTime;
			return { fromMove: entry.startTime + entry.duration - cause, duration: entry.duration };
		});
		console.log(`  first highlight: ${round(lit.fromMove)} ms from its pointer event (setHighlight ${lit.duration.toFixed(1)} ms)`);
		summary.highlight.push(lit.fromMove);
		summary.highlightStep.push(lit.duration);
	} finally {
		await stopSession();
	}
}
console.log(`serve start to first map drawn: ${stats(summary.first)}`);
console.log(`second open to first map drawn: ${stats(summary.second)}`);
console.log(`first highlight from the pointer move: ${stats(summary.highlight)}; setHighlight ${stats(summary.highlightStep)}`);
