// Browser tests of the side panels' text against rk-diverar-serve on a copy of testdata (mods/main_mod on
// install): the province, country, culture, religion, area, region, adjacency and climate views docked right and
// the Edits view docked left, with edits pending, at 1280x800 and 1920x1080. No word of a label, path or date is
// broken across lines, nothing is cut without its whole text as a tooltip, and nothing is wider than its box.
import assert from 'node:assert/strict';
import { mkdir } from 'node:fs/promises';
import path from 'node:path';
import { before, describe, test } from 'node:test';
import { assertNoOverflow, bookmark, chip, historyRow, openEntityWindow, pick, windowNamed } from './editorPage.mjs';
import { cannedAnswer, copyTestdataProject, sessionForTests, showEditor } from './harness.mjs';

const SHOTS = '/tmp/rk-side-panel-shots';

const session = sessionForTests();
let page;

before(() => mkdir(SHOTS, { recursive: true }));

/** The entity views as the catalogue finds them: kind, query, the item's label, the window's caption. */
const PANELS = [
	{ kind: 'Province', query: 'Upps', item: 'Uppsala', caption: 'Province #1' },
	{ kind: 'Country', query: 'DAN', item: 'DAN', caption: 'DAN' },
	{ kind: 'Culture', query: 'swed', item: 'Swedish', caption: 'swedish' },
	{ kind: 'Religion', query: 'cath', item: 'Catholic', caption: 'catholic' },
	{ kind: 'Area', query: 'uppland', item: 'Uppland Area', caption: 'uppland_area' },
	{ kind: 'Region', query: 'scandinavia', item: 'Scandinavia Region', caption: 'scandinavia_region' },
	{ kind: 'Adjacency', query: 'Turku', item: 'Turku crossing', caption: 'Adjacency 1' },
	{ kind: 'Climate', query: 'zones', item: 'Climate zones', caption: 'Climate' }
];

/**
 * What a reader finds broken in the view: words (runs without spaces or slashes) that lie on two lines, and
 * text cut short whose element and ancestors carry no title with the whole of it.
 */
function brokenText(view) {
	return view.evaluate((root) => {
		const broken = [];
		const walker = document.createTreeWalker(root, NodeFilter.SHOW_TEXT);
		for (let node = walker.nextNode(); node; node = walker.nextNode()) {
			for (const match of node.textContent.matchAll(/[^\s/]+/g)) {
				const range = document.createRange();
				range.setStart(node, match.index);
				range.setEnd(node, match.index + match[0].length);
				const tops = new Set([...range.getClientRects()].filter((rect) => rect.width > 0).map((rect) => Math.round(rect.top)));
				if (tops.size > 1) broken.push(`split: ${match[0]}`);
			}
		}
		for (const element of root.querySelectorAll('*')) {
			const style = getComputedStyle(element);
			if (style.textOverflow !== 'ellipsis' || element.scrollWidth <= element.clientWidth + 1) continue;
			const text = element.textContent.trim();
			if (!element.closest(`[title]`) || !element.closest('[title]').title.includes(text)) broken.push(`cut: ${text}`);
		}
		return broken;
	});
}

/** The view's faults under its name, after its screenshot. */
async function faultsOf(view, name, viewport) {
	await page.screenshot({ path: path.join(SHOTS, `${name}-${viewport.width}x${viewport.height}.png`) });
	const overflow = await assertNoOverflow(view).then(
		() => [],
		(error) => [error.message]
	);
	return [...overflow, ...(await brokenText(view))].map((fault) => `${name}: ${fault}`);
}

describe('the side panels', { timeout: 300000 }, () => {
	for (const viewport of [
		{ width: 1280, height: 800 },
		{ width: 1920, height: 1080 }
	]) {
		test(`every entity view docked right and the Edits view read whole (${viewport.width}x${viewport.height})`, async () => {
			const { install, mod } = await copyTestdataProject(path.join(session.home, `project-${viewport.width}`));
			({ page } = await session.newPage(viewport));
			await cannedAnswer(page, 'get_bookmarks', [bookmark('Start', '1444.11.11', true), bookmark('The Long Later Years', '1600.10.21')]);
			await showEditor(page, session.launchUrl, { installPath: install, modPath: mod, projectName: 'Main Mod' }, {
				beforeReload: (invoke) => invoke('set_selected_date', { modPath: mod, date: '1600.10.21' })
			});
			await chip(page).filter({ hasText: '1600' }).waitFor();
			const faults = [];
			for (const { kind, query, item, caption } of PANELS) {
				const view = await openEntityWindow(page, { kind, query, item, caption });
				await view.getByRole('button', { name: 'Dock right' }).click();
				await view.getByRole('heading').first().waitFor();
				await view.getByText('Nothing to show yet').waitFor({ state: 'detached' });
				if (kind === 'Province') {
					await view.getByRole('button', { name: 'Edit Owner' }).click();
					await view.getByRole('textbox', { name: 'Owner tag' }).fill('FRA');
					await page.keyboard.press('Enter');
					await view.getByTitle('Unsaved change').first().waitFor();
				}
				if (kind === 'Country') {
					await view.getByRole('button', { name: 'Edit Technology group' }).click();
					await view.getByRole('textbox', { name: 'Technology group key' }).fill('sub_saharan');
					await page.keyboard.press('Enter');
					await historyRow(view, 'Technology group').getByTitle('Unsaved change').waitFor();
					await historyRow(view, 'Technology group').scrollIntoViewIfNeeded();
				}
				faults.push(...(await faultsOf(view, kind.toLowerCase(), viewport)));
				await view.getByRole('button', { name: 'Close window' }).click();
				await view.waitFor({ state: 'detached' });
			}
			await pick(page, 'View', 'Edits');
			const edits = windowNamed(page, 'Edits');
			await edits.getByRole('button', { name: /Set owner of Uppsala to FRA/ }).click();
			await edits.getByRole('button', { name: /Set technology group of/ }).click();
			faults.push(...(await faultsOf(edits, 'edits', viewport)));
			assert.deepEqual(faults, []);
		});

		test(`the mode list and the date chip stand beside the docked windows (${viewport.width}x${viewport.height})`, async () => {
			const { install, mod } = await copyTestdataProject(path.join(session.home, `beside-${viewport.width}`));
			({ page } = await session.newPage(viewport));
			await showEditor(page, session.launchUrl, { installPath: install, modPath: mod, projectName: 'Main Mod' });
			const province = await openEntityWindow(page, PANELS[0]);
			await province.getByRole('button', { name: 'Dock right' }).click();
			await pick(page, 'View', 'Edits');
			await windowNamed(page, 'Edits').waitFor();
			await page.screenshot({ path: path.join(SHOTS, `beside-docked-${viewport.width}x${viewport.height}.png`) });
			// A click that another element would catch fails here instead of reaching what lies on top.
			await chip(page).click({ timeout: 3000 });
			await page.getByRole('heading', { name: 'Start date' }).waitFor();
			await chip(page).click({ timeout: 3000 });
			await page.getByRole('heading', { name: 'Start date' }).waitFor({ state: 'detached' });
			await page.getByRole('button', { name: 'Political', exact: true }).click({ timeout: 3000 });
			await page.getByRole('button', { name: 'Political', exact: true }).and(page.locator('[aria-pressed="true"]')).waitFor();
		});
	}
});
