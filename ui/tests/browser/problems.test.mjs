// Browser tests of the Problems window and the validation strips against rk-diverar-serve on a copy of testdata
// (mods/main_mod on install): View → "Problems…" runs validation once and lists each domain with what the answer
// holds, the severity chips filter it, rows jump to a province and (from the political mode) to an area, the
// areas mode's "Geography" strip folds and jumps, and a save runs validation again; at 1280x800 and 1920x1080.
import assert from 'node:assert/strict';
import { cp, mkdir } from 'node:fs/promises';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { before, describe, test } from 'node:test';
import { menuBar, menuButton, menuEntry, pick, saveAndWait, windowNamed } from './editorPage.mjs';
import { cannedAnswer, copyTestdataProject, sessionForTests, shootAtBothSizes } from './harness.mjs';
import { mapPointOnPage, showMapEditor, showMapMode } from './mapPage.mjs';

const SHOTS = '/tmp/rk-problems-shots';
const TESTDATA = fileURLToPath(new URL('../../../testdata', import.meta.url));

/** The copied installation and mod: { install, mod }. */
const tree = {};
const session = sessionForTests({
	prepareHome: async (folder) => {
		Object.assign(tree, await copyTestdataProject(folder));
		// The mod that plants one fault of each kind over the installation.
		tree.faults = path.join(folder, 'mods/validation_faults');
		await cp(path.join(TESTDATA, 'mods/validation_faults'), tree.faults, { recursive: true });
	}
});

before(() => mkdir(SHOTS, { recursive: true }));

const issue = (severity, message, jump = null) => ({ severity, message, jump });

// Findings of every severity and jump kind in two domains, one clean domain between them; the places are
// testdata's (Uppsala 1, Gävle 4, uppland_area). One message carries markup, which must show as text.
const FOUND = [
	{
		domain: 'areas',
		issues: [
			issue('info', 'Area "empty_area" has no provinces', { kind: 'area', id: 'uppland_area' }),
			issue('warning', 'Province 4 is listed in no area', { kind: 'province', id: 4 }),
			issue('error', 'Province 1 is listed in 2 areas: uppland_area, norrland_area', { kind: 'province', id: 1 }),
			issue('error', 'Area "uppland_area" is listed twice', { kind: 'area', id: 'uppland_area' })
		]
	},
	{ domain: 'continents', issues: [] },
	{
		domain: 'trade_nodes',
		issues: [
			issue('warning', 'Trade node "<b>baltic</b>" has no outgoing route'),
			issue('info', 'File common/tradenodes/00_tradenodes.txt was read', { kind: 'file', id: 'common/tradenodes/00_tradenodes.txt' })
		]
	}
];

const problemsWindow = (page) => windowNamed(page, 'Problems');
const readableHead = (domain) =>
	domain
		.split('_')
		.map((part) => part.charAt(0).toUpperCase() + part.slice(1))
		.join(' ');
const counted = (reports, severity) => reports.flatMap((report) => report.issues).filter((found) => found.severity === severity).length;
const validateAllCalls = (calls) => calls.filter((call) => call.name === 'validate_all');

/** Opens View → "Problems…" and answers the `validate_all` answer the page received, once it is shown. */
async function openProblems(page) {
	const answered = page.waitForResponse((response) => response.url().endsWith('/__rk/invoke/validate_all'));
	await pick(page, 'View', 'Problems…');
	const reports = await (await answered).json();
	await problemsWindow(page).getByRole('button', { name: 'Re-run', exact: true }).waitFor();
	return reports;
}

/** The window lists each report that has findings, with its readable head, its count and its messages in rank order. */
async function assertListsAnswer(page, reports) {
	const problems = problemsWindow(page);
	for (const [severity, glyph] of [
		['error', '✕'],
		['warning', '!'],
		['info', 'i']
	]) {
		const chip = problems.getByTitle(`Toggle ${severity}s`);
		assert.equal(await chip.innerText(), `${glyph} ${counted(reports, severity)}`);
		assert.equal(await chip.getAttribute('aria-pressed'), 'true');
	}
	const rank = { error: 0, warning: 1, info: 2 };
	const listed = reports.filter((report) => report.issues.length > 0);
	for (const report of listed) {
		const section = problems.getByRole('region', { name: readableHead(report.domain), exact: true });
		assert.deepEqual(await section.getByRole('heading').locator('span').allInnerTexts(), [readableHead(report.domain), String(report.issues.length)]);
		const expected = [...report.issues].sort((a, b) => rank[a.severity] - rank[b.severity]).map((found) => found.message);
		assert.deepEqual(await section.locator('.message').allInnerTexts(), expected);
	}
	if (listed.length === 0) await problems.getByText('✓ No problems found across all domains.').waitFor();
	for (const report of reports.filter((clean) => clean.issues.length === 0)) {
		assert.equal(await problems.getByRole('region', { name: readableHead(report.domain), exact: true }).count(), 0);
	}
}

describe('the Problems window', { timeout: 300000 }, () => {
	test('"Problems…" lists what validate_all answers, each domain with its counts, and runs once', async () => {
		const { page, commandCalls } = await session.newPage({ width: 1280, height: 800 });
		await showMapEditor(page, session.launchUrl, tree);
		const reports = await openProblems(page);
		assert.ok(Array.isArray(reports) && reports.length > 0, 'one report per domain');
		await assertListsAnswer(page, reports);
		// Opening it again shows the same run.
		await pick(page, 'View', 'Problems…');
		await problemsWindow(page).getByRole('button', { name: 'Re-run', exact: true }).waitFor();
		assert.equal(validateAllCalls(commandCalls).length, 1);
	});

	test('the planted faults of testdata\'s fault mod, each domain with the counts of its answer', async () => {
		const { page } = await session.newPage({ width: 1280, height: 800 });
		await showMapEditor(page, session.launchUrl, { install: tree.install, mod: tree.faults });
		const reports = await openProblems(page);
		assert.ok(
			reports.some((report) => report.issues.length > 0),
			'the fault mod plants findings'
		);
		await assertListsAnswer(page, reports);
		await shootAtBothSizes(page, SHOTS, 'problems-fault-mod');
	});

	test('findings: sections, chips, filters, the badge, a file row that goes nowhere, and "Re-run"', async () => {
		const { page, commandCalls } = await session.newPage({ width: 1280, height: 800 });
		await cannedAnswer(page, 'validate_all', FOUND);
		await showMapEditor(page, session.launchUrl, tree);
		const reports = await openProblems(page);
		await assertListsAnswer(page, reports);
		const problems = problemsWindow(page);

		// Mod text shows as written, never as markup.
		const marked = problems.getByRole('button', { name: /Trade node "<b>baltic<\/b>" has no outgoing route/ });
		assert.equal(await marked.locator('b').count(), 0);
		// A row without a jump is disabled, its message its tooltip; one with a jump says where it goes.
		assert.equal(await marked.isDisabled(), true);
		assert.equal(await marked.getAttribute('title'), 'Trade node "<b>baltic</b>" has no outgoing route');
		const fileRow = problems.getByRole('button', { name: /File common\/tradenodes/ });
		assert.equal(await fileRow.getAttribute('title'), 'Jump to problem');
		const windowsBefore = await page.locator('[data-window-id]').count();
		await fileRow.click();
		assert.equal(await page.locator('[data-window-id]').count(), windowsBefore, 'a file jump opens nothing');

		// The badge counts errors and warnings, never infos.
		await menuButton(page, 'View').click();
		const badge = menuEntry(page, 'Problems…').locator('.badge');
		assert.equal(await badge.innerText(), String(counted(reports, 'error') + counted(reports, 'warning')));
		await page.keyboard.press('Escape');
		await shootAtBothSizes(page, SHOTS, 'problems-found');

		// Errors off: the error rows go, and so does a domain left with none.
		await problems.getByTitle('Toggle errors').click();
		assert.equal(await problems.getByTitle('Toggle errors').getAttribute('aria-pressed'), 'false');
		const areas = problems.getByRole('region', { name: 'Areas', exact: true });
		// A chip hides the rows of its severity: the rows a user sees are the visible ones.
		const shownMessages = () => areas.locator('.message').filter({ visible: true }).allInnerTexts();
		const ofSeverity = (...severities) => reports[0].issues.filter((found) => severities.includes(found.severity)).map((found) => found.message);
		assert.deepEqual(await shownMessages(), ofSeverity('warning').concat(ofSeverity('info')));
		assert.deepEqual(await areas.getByRole('heading').locator('span').allInnerTexts(), ['Areas', String(ofSeverity('warning', 'info').length)]);
		// Errors on again: they come back first, in the order found.
		await problems.getByTitle('Toggle errors').click();
		assert.deepEqual(await shownMessages(), ofSeverity('error').concat(ofSeverity('warning'), ofSeverity('info')));
		await problems.getByTitle('Toggle errors').click();
		await problems.getByTitle('Toggle warnings').click();
		await problems.getByTitle('Toggle infos').click();
		await problems.getByText('No issues match the active filters.').waitFor();
		assert.equal(await areas.count(), 0);
		await shootAtBothSizes(page, SHOTS, 'problems-filtered');
		await problems.getByTitle('Toggle warnings').click();
		await problems.getByRole('region', { name: 'Trade Nodes', exact: true }).waitFor();

		// "Re-run" asks again, reading "Running…" while it runs.
		let release;
		const held = new Promise((resolve) => (release = resolve));
		await page.route('**/__rk/invoke/validate_all', async (route) => {
			await held;
			await route.fulfill({ status: 200, contentType: 'application/json', body: JSON.stringify([{ domain: 'areas', issues: [] }]) });
		});
		await problems.getByRole('button', { name: 'Re-run', exact: true }).click();
		const running = problems.getByRole('button', { name: 'Running…', exact: true });
		await running.waitFor();
		assert.equal(await running.isDisabled(), true);
		release();
		await problems.getByText('✓ No problems found across all domains.').waitFor();
		assert.equal(validateAllCalls(commandCalls).length, 2);
		await shootAtBothSizes(page, SHOTS, 'problems-clean');
		// Nothing is left to count: the badge goes.
		await menuButton(page, 'View').click();
		assert.equal(await menuEntry(page, 'Problems…').locator('.badge').count(), 0);
		await page.keyboard.press('Escape');
	});

	test('a province row opens the province; an area row from the political mode shows the areas mode and the area', async () => {
		const { page } = await session.newPage({ width: 1280, height: 800 });
		await cannedAnswer(page, 'validate_all', FOUND);
		await showMapEditor(page, session.launchUrl, tree);
		await showMapMode(page, 'Political', 'political');
		await openProblems(page);
		const problems = problemsWindow(page);

		await problems.getByRole('button', { name: /Province 4 is listed in no area/ }).click();
		await windowNamed(page, 'Province #4').waitFor();
		assert.equal(await page.locator('canvas[data-mode="political"]').count(), 1, 'a province needs no mode');

		await problems.getByRole('button', { name: /Area "uppland_area" is listed twice/ }).click();
		await page.locator('canvas[data-mode="areas"][data-ready]').waitFor();
		await page.locator('[data-area="uppland_area"]').waitFor();
		await shootAtBothSizes(page, SHOTS, 'problems-area-jump');
	});

	test('the areas mode\'s "Geography" strip: its pills, folding and a province jump', async () => {
		const { page } = await session.newPage({ width: 1280, height: 800 });
		const geography = [
			issue('warning', 'Province 4 is listed in no area', { kind: 'province', id: 4 }),
			issue('info', 'Area "empty_area" has no provinces'),
			issue('error', 'Province 1 is listed in 2 areas: uppland_area, norrland_area', { kind: 'province', id: 1 })
		];
		// Only the areas check is answered for the test; every other domain asks the core.
		await page.route('**/__rk/invoke/validate', (route) =>
			route.request().postDataJSON()?.domain === 'areas'
				? route.fulfill({ status: 200, contentType: 'application/json', body: JSON.stringify(geography) })
				: route.continue()
		);
		await showMapEditor(page, session.launchUrl, tree);
		await showMapMode(page, 'Areas', 'areas');
		// Uppsala (1): its pixel (3, 3) is no border pixel.
		const uppsala = await mapPointOnPage(page, 3, 3);
		await page.mouse.click(uppsala.x, uppsala.y);
		const strip = page.locator('[data-area="uppland_area"]').getByRole('region', { name: 'Geography', exact: true });
		const head = strip.locator('button.head');
		await head.waitFor();
		const headShows = async () => [await head.locator('.chevron').innerText(), await head.getAttribute('title'), await head.getAttribute('aria-expanded')];
		assert.deepEqual(await headShows(), ['▾', 'Collapse', 'true']);
		assert.deepEqual(
			await strip.locator('.pill').evaluateAll((pills) => pills.map((pill) => [pill.textContent, pill.title])),
			[
				['✕ 1', '1 error'],
				['! 1', '1 warning'],
				['i 1', '1 info']
			]
		);
		assert.deepEqual(await strip.locator('.message').allInnerTexts(), [geography[2], geography[0], geography[1]].map((found) => found.message));
		await shootAtBothSizes(page, SHOTS, 'geography-strip');

		await head.click();
		assert.deepEqual(await headShows(), ['▸', 'Expand', 'false']);
		assert.equal(await strip.locator('.message').count(), 0, 'folded: no rows');
		await head.click();
		await strip.getByRole('button', { name: /Province 4 is listed in no area/ }).click()
		await windowNamed(page, 'Province #4').waitFor();
	});

	test('a save runs validation again once a run has succeeded', async () => {
		const { page, commandCalls } = await session.newPage({ width: 1280, height: 800 });
		await showMapEditor(page, session.launchUrl, tree);
		await openProblems(page);
		assert.equal(validateAllCalls(commandCalls).length, 1);
		// The window over the map goes; the run it made stays the editor's.
		await problemsWindow(page).getByRole('button', { name: 'Close window' }).click();
		await problemsWindow(page).waitFor({ state: 'detached' });

		const uppsala = await mapPointOnPage(page, 3, 3);
		await page.mouse.click(uppsala.x, uppsala.y);
		const view = windowNamed(page, 'Province #1');
		await view.getByRole('button', { name: 'Edit Owner' }).click();
		await view.getByRole('textbox', { name: 'Owner tag' }).fill('SWE');
		await page.keyboard.press('Enter');
		const rerun = page.waitForResponse((response) => response.url().endsWith('/__rk/invoke/validate_all'));
		await saveAndWait(page);
		const reports = await (await rerun).json();
		await pick(page, 'View', 'Problems…');
		await problemsWindow(page).getByRole('button', { name: 'Re-run', exact: true }).waitFor();
		assert.equal(validateAllCalls(commandCalls).length, 2, 'the save ran it; opening the window did not');
		assert.deepEqual(validateAllCalls(commandCalls)[1].args, { installPath: tree.install, modPath: tree.mod, date: validateAllCalls(commandCalls)[0].args.date });
		await assertListsAnswer(page, reports);
		assert.equal(await menuBar(page).getByRole('alert').count(), 0);
	});
});
