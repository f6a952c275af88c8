// Speed of the Government names view on a full-size generated tree, measured in Chromium against
// rk-diverar-serve at 1280x800 with the map drawn: Tools → "Government names…", timed from the pick to the first
// scheme row shown (the first opening in the page); real keystrokes in its search once the page is quiet, timed
// as keystrokes.mjs says; then a country's naming row, its scheme button clicked, timed to that scheme open in the
// view. Prints the figures; asserts nothing.
//   cd ui && RK_SERVE=../build/rk-diverar-serve RK_BENCH_INSTALL=<gen-install folder> node bench/governmentNames.measure.mjs
import { readdir } from 'node:fs/promises';
import path from 'node:path';
import { pick, windowNamed } from '../tests/browser/editorPage.mjs';
import { cannedAnswer, newRecordedPage, showEditor, startSession, stopSession } from '../tests/browser/harness.mjs';
import { timeKeystrokes, typedAndDeleted, waitUntilQuiet } from './keystrokes.mjs';
import { benchPlace } from './benchTree.mjs';

const { installPath, modPath } = benchPlace();

try {
	// The first country history's tag: the generated tree has no fixed tags.
	const tag = (await readdir(path.join(installPath, 'history/countries'))).sort()[0].slice(0, 3);
	const { launchUrl, browser } = await startSession();
	const { page } = await newRecordedPage({ width: 1280, height: 800 });
	await cannedAnswer(page, 'get_bookmarks', []);
	await showEditor(page, launchUrl, { installPath, modPath, projectName: 'Generated' });
	await page.locator('canvas').first().waitFor({ timeout: 120000 });
	await waitUntilQuiet(page);

	let started = Date.now();
	await pick(page, 'Tools', 'Government names…');
	const view = windowNamed(page, 'Government names');
	await view.locator('[id^="gov-scheme-"]').first().waitFor({ timeout: 60000 });
	console.log(`Government names… picked to the first scheme shown: ${Date.now() - started} ms`);
	console.log(`schemes listed: ${await view.getByLabel('Schemes shown').innerText()}`);

	await waitUntilQuiet(page);
	await view.getByRole('searchbox', { name: 'Search schemes' }).focus();
	await timeKeystrokes(browser, page, typedAndDeleted(['gn_1', 'kingdom', 'zzz'], 3));

	await view.getByRole('button', { name: 'New tab (Ctrl+T)' }).click();
	const launcher = windowNamed(page, 'New tab');
	await launcher.getByRole('button', { name: /^Country/ }).click();
	await launcher.getByRole('searchbox', { name: 'Search countries…' }).fill(tag);
	await launcher.getByRole('button', { name: new RegExp(`\\b${tag}\\b`) }).first().click();
	const naming = page.getByRole('region', { name: `Country ${tag}` }).getByRole('region', { name: 'Naming rules' });
	const scheme = naming.getByTitle('Open this scheme in the Government-names editor');
	await scheme.waitFor({ timeout: 60000 });
	const key = await scheme.locator('code').innerText();
	await waitUntilQuiet(page);
	started = Date.now();
	await scheme.click();
	await view.locator(`#gov-scheme-${key}`).getByRole('button', { expanded: true }).waitFor({ timeout: 60000 });
	console.log(`${tag}'s scheme ${key} clicked to it open in the view: ${Date.now() - started} ms`);
} finally {
	await stopSession();
}
