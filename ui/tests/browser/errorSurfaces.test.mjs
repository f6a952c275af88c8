// Browser tests of where the editor shows what failed, against rk-diverar-serve on a copy of testdata
// (mods/main_mod on install): a map mode whose bitmap is missing shows its message over the map only, with the
// mode list, the date bar and the menus still usable by mouse, and "Retry" rendering it once the file is back;
// a failed save shows beside the save's status in the menu bar, not over the map, and so does a failed validation
// run; at 1280x800 and 1920x1080.
import assert from 'node:assert/strict';
import { cp, mkdir, rename, rm } from 'node:fs/promises';
import path from 'node:path';
import { before, describe, test } from 'node:test';
import { chip, menuBar, menuButton, pick, windowNamed } from './editorPage.mjs';
import { copyTestdataProject, sessionForTests } from './harness.mjs';
import { mapPointOnPage, showMapEditor, showMapMode } from './mapPage.mjs';

const SHOTS = '/tmp/rk-error-shots';

/** The copied installation and mod: { install, mod }. */
const tree = {};
const session = sessionForTests({ prepareHome: async (folder) => Object.assign(tree, await copyTestdataProject(folder)) });
let page;

before(() => mkdir(SHOTS, { recursive: true }));

const modeButton = (label) => page.getByRole('button', { name: new RegExp(`^${label}`) });
/** The map's own failure surface, not an alert of a window over the map. */
const mapError = () => page.locator('.map-area > [role="alert"]');

async function shoot(name) {
	await page.screenshot({ path: path.join(SHOTS, `${name}.png`) });
}

/** The element the pointer would hit at the centre of the locator's box is the locator's own (or inside it). */
async function assertOnTop(locator, what) {
	const box = await locator.boundingBox();
	const hit = await locator.evaluate(
		(element, { x, y }) => {
			const top = document.elementFromPoint(x, y);
			return top !== null && (element === top || element.contains(top));
		},
		{ x: box.x + box.width / 2, y: box.y + box.height / 2 }
	);
	assert.ok(hit, `${what} is not covered`);
}

describe('where failures show', { timeout: 300000 }, () => {
	for (const viewport of [
		{ width: 1280, height: 800 },
		{ width: 1920, height: 1080 }
	]) {
		test(`a mode whose bitmap is missing leaves the chrome usable, at ${viewport.width}x${viewport.height}`, async () => {
			const terrain = path.join(tree.install, 'map/terrain.bmp');
			const aside = path.join(tree.install, 'map/terrain.bmp.aside');
			await rename(terrain, aside);
			try {
				({ page } = await session.newPage(viewport));
				await showMapEditor(page, session.launchUrl, tree);
				// Uppsala (1) selected (its window closed again): the map names it.
				const uppsala = await mapPointOnPage(page, 3, 3);
				await page.mouse.click(uppsala.x, uppsala.y);
				await page.getByRole('button', { name: 'Close window' }).click();
				await page.getByRole('tooltip').filter({ hasText: 'Uppsala' }).waitFor();
				await modeButton('Terrain').click();
				await mapError().filter({ hasText: 'map/terrain.bmp' }).waitFor();
				assert.equal(await page.getByRole('tooltip').count(), 0, 'the failed mode names nothing on the map');
				await shoot(`missing-bitmap-${viewport.width}`);
				// The mode list, the date chip and the menus lie over the message and take the pointer.
				await assertOnTop(modeButton('Political'), 'the mode list');
				await assertOnTop(chip(page), 'the date chip');
				await assertOnTop(menuButton(page, 'View'), 'the View menu');
				await menuButton(page, 'View').click();
				await page.getByRole('menuitem', { name: /^Fit Map/ }).waitFor();
				await page.keyboard.press('Escape');

				// Another mode renders, and the message goes.
				await showMapMode(page, 'Political', 'political');
				assert.equal(await mapError().count(), 0);

				// Back on the failing mode, "Retry" reads the files afresh: with the bitmap back the mode renders.
				await modeButton('Terrain').click();
				await mapError().filter({ hasText: 'map/terrain.bmp' }).waitFor();
				await rename(aside, terrain);
				await mapError().getByRole('button', { name: 'Retry' }).click();
				await page.locator('canvas[data-mode="terrain"][data-ready]').waitFor();
				assert.equal(await mapError().count(), 0);
			} finally {
				await rename(aside, terrain).catch(() => {});
			}
		});

		test(`a failed save shows beside the save's status, not over the map, at ${viewport.width}x${viewport.height}`, async () => {
			({ page } = await session.newPage(viewport));
			await showMapEditor(page, session.launchUrl, tree);
			const file = path.join(tree.mod, 'history/provinces/1 - Uppsala.txt');
			const kept = `${file}.kept`;
			await cp(file, kept);
			try {
				// Uppsala (1): its pixel (3, 3) is no border pixel.
				const uppsala = await mapPointOnPage(page, 3, 3);
				await page.mouse.click(uppsala.x, uppsala.y);
				const view = windowNamed(page, 'Province #1');
				await view.getByRole('button', { name: 'Edit Owner' }).click();
				await view.getByRole('textbox', { name: 'Owner tag' }).fill('SWE');
				await page.keyboard.press('Enter');
				// A folder where the province's file is to be written: the save cannot write it.
				await rm(file);
				await mkdir(file);
				await page.keyboard.press('Control+s');
				const failed = menuBar(page).getByRole('alert');
				await failed.waitFor();
				assert.match(await failed.innerText(), /1 - Uppsala\.txt/);
				assert.equal(await mapError().count(), 0, 'nothing over the map');
				await shoot(`failed-save-${viewport.width}`);
				// The edit is still pending, and the message can be put away.
				await menuBar(page).getByRole('button', { name: /^Main Mod •/ }).waitFor();
				await failed.getByRole('button', { name: 'Dismiss' }).click();
				await failed.waitFor({ state: 'detached' });
			} finally {
				await rm(file, { recursive: true, force: true });
				await rename(kept, file);
			}
		});
	}

	test('a failed validation run shows beside the menu bar, not over the map', async () => {
		({ page } = await session.newPage({ width: 1280, height: 800 }));
		await page.route('**/__rk/invoke/validate_all', (route) =>
			route.fulfill({ status: 500, contentType: 'text/plain', body: 'Cannot read common/countries/Sweden.txt' })
		);
		await showMapEditor(page, session.launchUrl, tree);
		await pick(page, 'View', 'Problems…');
		const failed = menuBar(page).getByRole('alert');
		await failed.filter({ hasText: 'Cannot read common/countries/Sweden.txt' }).waitFor();
		assert.equal(await mapError().count(), 0, 'nothing over the map');
		// The window offers another run and has nothing found to show.
		const problems = windowNamed(page, 'Problems');
		await problems.getByText('Press “Re-run” to validate the project across every domain.').waitFor();
		await problems.getByRole('button', { name: 'Re-run' }).waitFor();
	});
});
