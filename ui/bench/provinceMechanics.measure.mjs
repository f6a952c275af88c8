// Speed of the province view's Monuments and Military & Unrest tabs on a full-size generated tree, measured in
// Chromium against rk-diverar-serve at 1280x800 with the map drawn: the province of the first great project and
// the province homing the most companies, each opened from the catalogue, then each tab clicked in turn over
// several rounds, timed from the click to its list shown (its first row, or the line saying it has none).
// Prints each figure and the minimum and median per tab; asserts nothing.
//   cd ui && RK_SERVE=../build/rk-diverar-serve RK_BENCH_INSTALL=<gen-install folder> node bench/provinceMechanics.measure.mjs
import { readdir, readFile } from 'node:fs/promises';
import path from 'node:path';
import { openEntityWindow } from '../tests/browser/editorPage.mjs';
import { cannedAnswer, newRecordedPage, showEditor, startSession, stopSession } from '../tests/browser/harness.mjs';
import { waitUntilQuiet } from './keystrokes.mjs';
import { benchPlace } from './benchTree.mjs';

const { installPath, modPath } = benchPlace();

/** The first province a great project of the game starts in. */
async function anchoringProvince() {
	const folder = path.join(installPath, 'common/great_projects');
	for (const name of (await readdir(folder)).sort()) {
		const start = /^\s*start\s*=\s*(\d+)/m.exec(await readFile(path.join(folder, name), 'latin1'));
		if (start) return Number(start[1]);
	}
	throw new Error('no great project starts in a province');
}

/** The province that the most companies of the game name as their home. */
async function busiestHome() {
	const folder = path.join(installPath, 'common/mercenary_companies');
	const homes = new Map();
	for (const name of await readdir(folder)) {
		for (const [, id] of (await readFile(path.join(folder, name), 'latin1')).matchAll(/^\s*home_province\s*=\s*(\d+)/gm)) {
			homes.set(Number(id), (homes.get(Number(id)) ?? 0) + 1);
		}
	}
	if (homes.size === 0) throw new Error('no mercenary company has a home province');
	return [...homes].sort((a, b) => b[1] - a[1] || a[0] - b[0])[0][0];
}

/** Clicks the tab and answers the milliseconds until `shown` is there. */
async function timeTab(page, view, label, shown) {
	await waitUntilQuiet(page);
	const started = Date.now();
	await view.getByRole('tab', { name: label, exact: true }).click();
	await shown.first().waitFor({ timeout: 60000 });
	return Date.now() - started;
}

const ROUNDS = 5;

function summary(figures) {
	const sorted = [...figures].sort((a, b) => a - b);
	return `min ${sorted[0]} ms, median ${sorted[Math.floor(sorted.length / 2)]} ms`;
}

try {
	const provinces = [...new Set([await anchoringProvince(), await busiestHome()])];
	const { launchUrl } = await startSession();
	const { page } = await newRecordedPage({ width: 1280, height: 800 });
	await cannedAnswer(page, 'get_bookmarks', []);
	await showEditor(page, launchUrl, { installPath, modPath, projectName: 'Generated' });
	await page.locator('canvas').first().waitFor({ timeout: 120000 });
	await waitUntilQuiet(page);

	for (const id of provinces) {
		const view = await openEntityWindow(page, { kind: 'Province$', query: String(id), item: `.*#${id}$`, caption: `Province #${id}` });
		await view.getByRole('tab', { name: 'Overview', exact: true }).waitFor({ timeout: 60000 });
		const figures = { Monuments: [], 'Military & Unrest': [] };
		for (let round = 1; round <= ROUNDS; round++) {
			const monuments = view.getByRole('region', { name: 'Great Projects' });
			const monumentsMs = await timeTab(page, view, 'Monuments', monuments.locator('li[data-project], .empty'));
			const rows = await monuments.locator('li[data-project]').count();
			const mercenaries = view.getByRole('region', { name: 'Mercenaries' });
			const mercenariesMs = await timeTab(page, view, 'Military & Unrest', mercenaries.locator('li[data-company], .empty'));
			const companies = await mercenaries.locator('li[data-company]').count();
			figures.Monuments.push(monumentsMs);
			figures['Military & Unrest'].push(mercenariesMs);
			console.log(`province #${id}, round ${round}: Monuments tab to its list ${monumentsMs} ms (${rows} projects); Military & Unrest tab to its list ${mercenariesMs} ms (${companies} companies)`);
			await view.getByRole('tab', { name: 'Overview', exact: true }).click();
		}
		for (const [label, list] of Object.entries(figures)) console.log(`province #${id}, ${label}: ${summary(list)}`);
	}
} finally {
	await stopSession();
}
