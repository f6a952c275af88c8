// Speed of the Country Mechanics view on a full-size generated tree, measured in Chromium against
// rk-diverar-serve at 1280x800 with the map drawn: Tools → "Mechanics…", then the family event_modifiers picked,
// timed from the pick to its first row shown (the first opening in the page), then real keystrokes in the search
// once the page is quiet, timed as keystrokes.mjs says. Prints the figures; asserts nothing.
//   cd ui && RK_SERVE=../build/rk-diverar-serve RK_BENCH_INSTALL=<gen-install folder> node bench/mechanics.measure.mjs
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

	await pick(page, 'Tools', 'Mechanics…');
	const view = windowNamed(page, 'Mechanics');
	const family = view.getByRole('combobox', { name: 'Mechanics family' });
	await family.locator('option[value="event_modifiers"]').waitFor({ state: 'attached', timeout: 60000 });
	const rows = view.getByRole('list', { name: 'Event Modifiers objects' }).getByRole('listitem');
	const started = Date.now();
	await family.selectOption('event_modifiers');
	await rows.first().waitFor({ timeout: 60000 });
	console.log(`event_modifiers picked to first row shown: ${Date.now() - started} ms`);
	console.log(`event_modifiers listed: ${await view.getByLabel('Objects shown').innerText()}`);

	await waitUntilQuiet(page);
	await view.getByRole('searchbox', { name: 'Search mechanics' }).focus();
	await timeKeystrokes(browser, page, typedAndDeleted(['modifier', 'em_1', 'zzz'], 3));
} finally {
	await stopSession();
}
