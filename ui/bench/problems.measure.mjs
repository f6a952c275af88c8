// Speed of the Problems window with a canned validate_all answer of 5,000 findings over the nine domains, measured
// in Chromium against rk-diverar-serve on a copy of testdata at 1280x800: View → "Problems…" timed in the page
// from the menu entry's click to the end of the first frame with rows drawn (and to all rows drawn: the window adds
// rows frame by frame), each time on a fresh page; then, with the list shown, each severity chip clicked off and on
// again, timed from the click to the end of the next frame (and to all rows drawn). Targets: under 500 ms to the
// first showing, and under 100 ms a toggle. Prints the figures; asserts nothing.
//   cd ui && RK_SERVE=../build/rk-diverar-serve node bench/problems.measure.mjs
import { mkdtemp, rm } from 'node:fs/promises';
import os from 'node:os';
import path from 'node:path';
import { menuButton, windowNamed } from '../tests/browser/editorPage.mjs';
import { cannedAnswer, copyTestdataProject, newRecordedPage, showEditor, startSession, stopSession } from '../tests/browser/harness.mjs';
import { summary, waitUntilQuiet } from './keystrokes.mjs';

const DOMAINS = ['areas', 'continents', 'climate', 'diplomacy', 'trade_nodes', 'wars', 'colonial_regions', 'trade_companies', 'units'];
const SEVERITIES = ['error', 'warning', 'info'];
const ISSUES = 5000;
const FRESH_PAGES = 5;
const TOGGLE_ROUNDS = 5;

/** 5,000 findings spread over the domains, every third with a province jump, of mixed severities and lengths. */
function cannedReports() {
	const reports = DOMAINS.map((domain) => ({ domain, issues: [] }));
	for (let i = 0; i < ISSUES; i++) {
		const severity = SEVERITIES[(i * 7) % 3];
		const message = `Province ${i + 1} ("Province number ${i + 1}") is listed in ${2 + (i % 3)} areas${i % 5 === 0 ? ': a_area, b_area, c_area, d_area, e_area, f_area' : ''}`;
		reports[i % DOMAINS.length].issues.push({ severity, message, jump: i % 3 === 0 ? { kind: 'province', id: i + 1 } : null });
	}
	return reports;
}

/**
 * In the page: clicks the element and resolves to [the time until the end of the first frame after the DOM's update,
 * the time until `rows` rows are drawn in the window and a frame has ended].
 */
function clickToFrame([selector, rows]) {
	return new Promise((resolve) => {
		const start = performance.now();
		document.querySelector(selector).click();
		let first = null;
		const drawn = () => {
			first ??= performance.now() - start;
			if (document.querySelectorAll('[data-window-id] .issue-row').length >= rows) setTimeout(() => resolve([first, performance.now() - start]), 0);
			else requestAnimationFrame(drawn);
		};
		requestAnimationFrame(() => setTimeout(drawn, 0));
	});
}

const folder = await mkdtemp(path.join(os.tmpdir(), 'rk-problems-measure-'));
try {
	const { install, mod } = await copyTestdataProject(folder);
	const { launchUrl } = await startSession();
	const reports = cannedReports();
	const firstShowing = [];
	const allShown = [];
	let page;
	for (let run = 0; run < FRESH_PAGES; run++) {
		await page?.close();
		({ page } = await newRecordedPage({ width: 1280, height: 800 }));
		await cannedAnswer(page, 'validate_all', reports);
		await showEditor(page, launchUrl, { installPath: install, modPath: mod, projectName: 'Main Mod' });
		await page.locator('canvas[data-mode="provinces"][data-ready]').waitFor({ timeout: 60000 });
		await waitUntilQuiet(page);
		await menuButton(page, 'View').click();
		const [first, all] = await page.evaluate(
			(total) =>
				new Promise((resolve) => {
					const start = performance.now();
					const entry = [...document.querySelectorAll('[role="menuitem"]')].find((item) => item.textContent.trim().startsWith('Problems…'));
					entry.click();
					let firstAt = null;
					const drawn = () => {
						const rows = document.querySelectorAll('[data-window-id] .issue-row').length;
						if (rows > 0) firstAt ??= performance.now() - start;
						if (rows >= total) setTimeout(() => resolve([firstAt, performance.now() - start]), 0);
						else requestAnimationFrame(drawn);
					};
					requestAnimationFrame(() => setTimeout(drawn, 0));
				}),
			ISSUES
		);
		firstShowing.push(first);
		allShown.push(all);
	}
	const rows = await windowNamed(page, 'Problems').locator('.issue-row').count();
	console.log(`"Problems…" clicked to its first rows drawn, fresh pages: ${summary(firstShowing).replace('keys', 'pages')}`);
	console.log(`"Problems…" clicked to all its ${rows} rows drawn, fresh pages: ${summary(allShown).replace('keys', 'pages')}`);

	await waitUntilQuiet(page);
	const toggles = [];
	const togglesAll = [];
	const count = (severity) => reports.flatMap((report) => report.issues).filter((found) => found.severity === severity).length;
	for (let round = 0; round < TOGGLE_ROUNDS; round++) {
		for (const severity of SEVERITIES) {
			const chip = `[data-window-id] button[title="Toggle ${severity}s"]`;
			for (const rowsAfter of [ISSUES - count(severity), ISSUES]) {
				const [first, all] = await page.evaluate(clickToFrame, [chip, rowsAfter]);
				toggles.push(first);
				togglesAll.push(all);
			}
		}
	}
	console.log(`a severity chip clicked to the next frame: ${summary(toggles).replace('keys', 'toggles')}`);
	console.log(`a severity chip clicked to all rows drawn: ${summary(togglesAll).replace('keys', 'toggles')}`);
} finally {
	await stopSession();
	await rm(folder, { recursive: true, force: true });
}
