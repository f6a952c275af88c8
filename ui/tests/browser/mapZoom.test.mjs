// Browser tests of zooming the map to a province against rk-diverar-serve on a copy of testdata
// (mods/main_mod on install): Visby opened from the map, the map panned away, and "Show on map" in its
// province view centring Visby at the largest scale; Denmark's capital picked on the map and centred from its
// country view, and the Missions view opened on Denmark from there; at 1280x800 and 1920x1080.
import assert from 'node:assert/strict';
import { mkdir } from 'node:fs/promises';
import path from 'node:path';
import { before, describe, test } from 'node:test';
import { historyRowValues, menuBar, openEntityWindow, undoLabel, windowNamed } from './editorPage.mjs';
import { copyTestdataProject, sessionForTests } from './harness.mjs';
import { mapCanvas, mapPointOnPage, showMapEditor } from './mapPage.mjs';

const SHOTS = '/tmp/rk-map-zoom-shots';

let install;
let mod;

const session = sessionForTests({
	prepareHome: async (folder) => {
		({ install, mod } = await copyTestdataProject(folder));
	}
});

before(() => mkdir(SHOTS, { recursive: true }));

const zoomLabel = (page) => menuBar(page).getByTitle('Zoom');

describe('zoom to a province', { timeout: 300000 }, () => {
	for (const viewport of [
		{ width: 1280, height: 800 },
		{ width: 1920, height: 1080 }
	]) {
		test(`zoom to a province from the province panel at ${viewport.width}x${viewport.height}`, async () => {
			const { page } = await session.newPage(viewport);
			await showMapEditor(page, session.launchUrl, { install, mod });
			// Visby (5) is the two pixels (10, 6) and (11, 6); its centre is their mean, (10.5, 6).
			const visby = await mapPointOnPage(page, 10, 6);
			await page.mouse.click(visby.x, visby.y);
			const view = windowNamed(page, 'Province #5');
			await view.getByRole('heading', { name: /^Visby #5/ }).waitFor();

			// Pan Visby off the canvas's centre; the fitted testdata map is drawn beyond the largest scale.
			const box = await mapCanvas(page).boundingBox();
			const centre = { x: box.x + box.width / 2, y: box.y + box.height / 2 };
			await page.mouse.move(box.x + 100, box.y + 100);
			await page.mouse.down();
			await page.mouse.move(box.x + 300, box.y + 250, { steps: 5 });
			await page.mouse.up();
			const fitted = await zoomLabel(page).innerText();
			assert.notEqual(fitted, '4000%');

			await view.getByRole('button', { name: 'Show on map' }).click();
			await zoomLabel(page).filter({ hasText: /^4000%$/ }).waitFor();
			// The canvas's centre lies on the top edge of Visby's row: Visby below it, the sea above.
			const visbyLabel = page.getByRole('tooltip').filter({ hasText: /^Visby/ });
			await page.mouse.move(centre.x, centre.y + 10);
			await visbyLabel.waitFor();
			await page.mouse.move(centre.x, centre.y - 10);
			await visbyLabel.waitFor({ state: 'hidden' });
			await view.getByRole('heading', { name: /^Visby #5/ }).waitFor();
			await page.screenshot({ path: path.join(SHOTS, `zoomed-${viewport.width}x${viewport.height}.png`) });
		});

		test(`the country view's ways out at ${viewport.width}x${viewport.height}`, async () => {
			const { page } = await session.newPage(viewport);
			await showMapEditor(page, session.launchUrl, { install, mod });
			const view = await openEntityWindow(page, { kind: 'Country', query: 'DAN', item: 'DAN', caption: 'DAN' });
			await view.getByRole('heading', { name: /DAN/ }).waitFor();
			// Docked, the view leaves the map's centre free.
			await view.getByRole('button', { name: 'Dock right' }).click();

			// A capital picked on the map: Visby (5) in place of Kalmar (3).
			await view.getByRole('button', { name: 'Pick capital on map' }).click();
			await page.getByRole('status').filter({ hasText: 'Click a province to pick it' }).waitFor();
			const visby = await mapPointOnPage(page, 10, 6);
			await page.mouse.click(visby.x, visby.y);
			assert.equal(await undoLabel(page), 'Undo Set capital of Denmark (DAN) to 5');
			assert.equal((await historyRowValues(view, 'Capital'))[1], 'Visby (#5)');

			// The capital, centred at the largest scale: Visby below the canvas's centre, the sea above.
			const box = await mapCanvas(page).boundingBox();
			const centre = { x: box.x + box.width / 2, y: box.y + box.height / 2 };
			await view.getByRole('button', { name: 'Show capital on map' }).click();
			await zoomLabel(page).filter({ hasText: /^4000%$/ }).waitFor();
			const visbyLabel = page.getByRole('tooltip').filter({ hasText: /^Visby/ });
			await page.mouse.move(centre.x, centre.y + 10);
			await visbyLabel.waitFor();
			await page.screenshot({ path: path.join(SHOTS, `capital-${viewport.width}x${viewport.height}.png`) });

			// The Missions view opens on Denmark's missions.
			await view.getByRole('button', { name: 'Missions', exact: true }).click();
			const missions = windowNamed(page, 'Missions');
			await missions.getByRole('group', { name: 'Mission board' }).locator('[data-mission="rk_dan_sound"]').waitFor();
			await page.screenshot({ path: path.join(SHOTS, `missions-${viewport.width}x${viewport.height}.png`) });
		});
	}
});
