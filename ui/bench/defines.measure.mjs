// Speed of the Defines view's filter on a full-size generated tree, measured in Chromium against
// rk-diverar-serve at 1280x800: per keystroke, the time from the input to the next frame and to the frame
// after it (the list redrawn and painted), over a word typed letter by letter and then cleared.
// Prints figures; asserts nothing.
//   cd ui && RK_SERVE=../build/rk-diverar-serve RK_BENCH_INSTALL=<gen-install folder> node bench/defines.measure.mjs
import path from 'node:path';
import { pick, windowNamed } from '../tests/browser/editorPage.mjs';
import { cannedAnswer, newRecordedPage, showEditor, startSession, stopSession } from '../tests/browser/harness.mjs';

const tree = process.env.RK_BENCH_INSTALL;
if (!tree) throw new Error('RK_BENCH_INSTALL names the gen-install folder (game/ and mod/)');
const installPath = path.resolve(tree, 'game');
const modPath = path.resolve(tree, 'mod');

const round = (value) => Math.round(value * 10) / 10;

try {
	const { launchUrl } = await startSession();
	const { page } = await newRecordedPage({ width: 1280, height: 800 });
	await cannedAnswer(page, 'get_bookmarks', []);
	await showEditor(page, launchUrl, { installPath, modPath, projectName: 'Generated' });
	await pick(page, 'Tools', 'Defines…');
	const view = windowNamed(page, 'Defines');
	// The count reads "0 of 0" until the list has arrived.
	const count = view.getByText(/^[1-9]\d* of \d+$/);
	await count.waitFor({ timeout: 60000 });
	console.log(`defines listed: ${(await count.innerText()).split(' of ')[1]}`);
	const texts = ['m', 'ma', 'max', 'max_', 'max', 'ma', 'm', '', 'n', 'na', 'nav', 'nava', 'naval', ''];
	const timings = await page.evaluate(async (values) => {
		const field = document.querySelector('input[type="search"][aria-label="Search defines"]');
		const setValue = Object.getOwnPropertyDescriptor(HTMLInputElement.prototype, 'value').set;
		const frame = () => new Promise((resolve) => requestAnimationFrame(() => resolve(performance.now())));
		const out = [];
		for (const value of values) {
			await frame();
			const at = performance.now();
			setValue.call(field, value);
			field.dispatchEvent(new Event('input', { bubbles: true }));
			const first = await frame();
			const second = await frame();
			out.push({ value, next: first - at, after: second - at });
		}
		return out;
	}, texts);
	for (const { value, next, after } of timings)
		console.log(`"${value}": next frame ${round(next)} ms, frame after ${round(after)} ms`);
	const worst = (key) => round(Math.max(...timings.map((t) => t[key])));
	console.log(`worst keystroke: next frame ${worst('next')} ms, frame after ${worst('after')} ms`);
} finally {
	await stopSession();
}
