// Browser tests of zooming the map to a province against rk-diverar-serve on a copy of testdata
// (mods/main_mod on install): Visby opened from the map, the map panned away, and "Show on map" in its
// province view centring Visby at the largest scale; at 1280x800 and 1920x1080.
import assert from 'node:assert/strict';
import { mkdir } from 'node:fs/promises';
import path from 'node:path';
import { before, describe, test } from 'node:test';
import { menuBar, windowNamed } from './editorPage.mjs';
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
	}
});
