// Speed of the Defines view's filter on a full-size generated tree, measured in Chromium against
// rk-diverar-serve at 1280x800, once the page is quiet: real keystrokes in the filter (a word typed, then deleted letter by letter,
// three words, three rounds), each timed from its keydown to the end of the first frame after it, and by the
// browser's own event timing (keydown to the next paint, in 8 ms steps). Prints min, median and p95;
// asserts nothing. RK_TRACE=<file> also writes a Chromium trace of the typing and prints the renderer main
// thread's CPU time per key from it, which a loaded machine stretches far less than the wall-clock times.
//   cd ui && RK_SERVE=../build/rk-diverar-serve RK_BENCH_INSTALL=<gen-install folder> node bench/defines.measure.mjs
import { pick, windowNamed } from '../tests/browser/editorPage.mjs';
import { cannedAnswer, newRecordedPage, showEditor, startSession, stopSession } from '../tests/browser/harness.mjs';
import { timeKeystrokes, typedAndDeleted, waitUntilQuiet } from './keystrokes.mjs';
import { benchPlace } from './benchTree.mjs';

const { installPath, modPath } = benchPlace();
const ROUNDS = 3;
const WORDS = ['MAX_', 'naval', 'ngame.max'];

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
	await waitUntilQuiet(page);
	await view.getByRole('searchbox', { name: 'Search defines' }).focus();
	await timeKeystrokes(browser, page, typedAndDeleted(WORDS, ROUNDS));
} finally {
	await stopSession();
}
