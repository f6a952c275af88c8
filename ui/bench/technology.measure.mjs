// Speed of the Technology & Units view on a full-size generated tree, measured in Chromium against
// rk-diverar-serve at 1280x800 with the map drawn: Tools → "Technology…" timed from the pick to the MIL table's
// first level shown (the first opening in the page); then keys typed into "Search units…" over the whole unit
// list, each timed to the end of the next frame. Targets: under 1 s, and under 50 ms a key. Prints the figures;
// asserts nothing.
//   cd ui && RK_SERVE=../build/rk-diverar-serve RK_BENCH_INSTALL=<gen-install folder> node bench/technology.measure.mjs
import { pick, windowNamed } from '../tests/browser/editorPage.mjs';
import { cannedAnswer, newRecordedPage, showEditor, startSession, stopSession } from '../tests/browser/harness.mjs';
import { timeKeystrokes, typedAndDeleted, waitUntilQuiet } from './keystrokes.mjs';
import { benchPlace } from './benchTree.mjs';

const { installPath, modPath } = benchPlace();

try {
	const { launchUrl, browser } = await startSession();
	const { page } = await newRecordedPage({ width: 1280, height: 800 });
	await cannedAnswer(page, 'get_bookmarks', []);
	await showEditor(page, launchUrl, { installPath, modPath, projectName: 'Generated' });
	await page.locator('canvas').first().waitFor({ timeout: 120000 });
	await waitUntilQuiet(page);

	const started = Date.now();
	await pick(page, 'Tools', 'Technology…');
	const view = windowNamed(page, 'Technology');
	await view.getByRole('list', { name: /levels$/ }).getByRole('button', { name: /^Tech 0\b/ }).first().waitFor({ timeout: 60000 });
	console.log(`Technology… picked to the MIL table's first level: ${Date.now() - started} ms`);
	console.log(`MIL levels listed: ${await view.getByRole('list', { name: /levels$/ }).getByRole('listitem').count()}`);

	await view.getByRole('tab', { name: 'Units' }).click();
	const search = view.getByRole('searchbox', { name: 'Search units' });
	await search.waitFor();
	console.log(`units listed: ${await view.getByLabel('Units shown').innerText()}`);
	await waitUntilQuiet(page);
	await search.focus();
	await timeKeystrokes(browser, page, typedAndDeleted(['infantry', 'ship', 'zzz'], 3));
} finally {
	await stopSession();
}
