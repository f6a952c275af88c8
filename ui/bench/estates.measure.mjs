// Speed of the Estates views on a full-size generated tree, measured in Chromium against rk-diverar-serve at
// 1280x800 with the map drawn: Tools → "Estates…" then the Privileges tab, timed from the pick to the tab's
// first row shown (the first opening in the page); then a country with grants opened from the catalogue and its
// Estates tab clicked, timed from the click to its estate groups shown. Prints the figures; asserts nothing.
//   cd ui && RK_SERVE=../build/rk-diverar-serve RK_BENCH_INSTALL=<gen-install folder> node bench/estates.measure.mjs
import { readdir, readFile } from 'node:fs/promises';
import path from 'node:path';
import { pick, windowNamed } from '../tests/browser/editorPage.mjs';
import { cannedAnswer, newRecordedPage, showEditor, startSession, stopSession } from '../tests/browser/harness.mjs';
import { waitUntilQuiet } from './keystrokes.mjs';
import { benchPlace } from './benchTree.mjs';

const { installPath, modPath } = benchPlace();

/** The tag of the first country history of the game that grants a privilege. */
async function grantingTag() {
	const folder = path.join(installPath, 'history/countries');
	for (const name of (await readdir(folder)).sort()) {
		if ((await readFile(path.join(folder, name), 'latin1')).includes('set_estate_privilege')) return name.slice(0, 3);
	}
	throw new Error('no country history grants a privilege');
}

try {
	const tag = await grantingTag();
	const { launchUrl } = await startSession();
	const { page } = await newRecordedPage({ width: 1280, height: 800 });
	await cannedAnswer(page, 'get_bookmarks', []);
	await showEditor(page, launchUrl, { installPath, modPath, projectName: 'Generated' });
	await page.locator('canvas').first().waitFor({ timeout: 120000 });
	await waitUntilQuiet(page);

	let started = Date.now();
	await pick(page, 'Tools', 'Estates…');
	const view = windowNamed(page, 'Estates');
	await view.getByRole('tab', { name: /^Privileges/ }).click();
	await view.getByRole('list', { name: 'Privileges objects' }).getByRole('listitem').first().waitFor({ timeout: 60000 });
	console.log(`Estates… picked to the Privileges tab's first row: ${Date.now() - started} ms`);
	console.log(`privileges listed: ${await view.getByLabel('Objects shown').innerText()}`);

	await waitUntilQuiet(page);
	await view.getByRole('button', { name: 'New tab (Ctrl+T)' }).click();
	const launcher = windowNamed(page, 'New tab');
	await launcher.getByRole('button', { name: /^Country/ }).click();
	await launcher.getByRole('searchbox', { name: 'Search countries…' }).fill(tag);
	await launcher.getByRole('button', { name: new RegExp(`\\b${tag}\\b`) }).first().click();
	const country = page.getByRole('region', { name: `Country ${tag}` });
	const tab = country.getByRole('tab', { name: /^Estates/ });
	await tab.waitFor({ timeout: 60000 });
	await waitUntilQuiet(page);
	started = Date.now();
	await tab.click();
	await country.getByRole('region', { name: 'Estates', exact: true }).getByRole('group').first().waitFor({ timeout: 60000 });
	console.log(`${tag}'s Estates tab clicked to its groups shown: ${Date.now() - started} ms`);
} finally {
	await stopSession();
}
