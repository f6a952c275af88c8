// Browser tests of the areas and regions modes against rk-diverar-serve on a copy of testdata (mods/main_mod on
// install): an area made from a clicked province, a province painted into another area, a new area saved and
// shown in the core's colour at once, a region renamed in its panel; at 1280x800 and 1920x1080.
import assert from 'node:assert/strict';
import { readFile } from 'node:fs/promises';
import path from 'node:path';
import { describe, test } from 'node:test';
import { saveAndWait, undoLabel } from './editorPage.mjs';
import { copyTestdataProject, shellCall, testdataSessionForTests } from './harness.mjs';
import { mapPixelBecomes, mapPixelColour, mapPointOnPage, openMapEditor } from './mapPage.mjs';

const SHOTS = '/tmp/rk-geography-shots';

let page;

const session = testdataSessionForTests({ shots: SHOTS });

const modeButton = (label) => page.getByRole('button', { name: new RegExp(`^${label}`) });
const toolBar = (lead) => page.getByRole('toolbar').filter({ hasText: lead });

async function openEditor(viewport) {
	page = await openMapEditor(session, viewport, { brushSize: 1 });
}

async function showMode(label, mode) {
	await modeButton(label).click();
	await page.locator(`canvas[data-mode="${mode}"][data-ready]`).waitFor();
}

const pixelPoint = ([x, y]) => mapPointOnPage(page, x, y);
const colourAt = (pixel) => mapPixelColour(page, pixel);
const colourBecomes = (pixel, colour) => mapPixelBecomes(page, pixel, colour);

async function clickPixel(pixel) {
	const point = await pixelPoint(pixel);
	await page.mouse.click(point.x, point.y);
}

async function stroke(...pixels) {
	const points = [];
	for (const pixel of pixels) points.push(await pixelPoint(pixel));
	await page.mouse.move(points[0].x, points[0].y);
	await page.mouse.down();
	for (const point of points.slice(1)) await page.mouse.move(point.x, point.y, { steps: 4 });
	await page.mouse.up();
}

const shoot = (name) => session.shoot(page, name);

/** The colour a key has until a save gives it the core's: FNV-1a over its UTF-16 units, each byte in 80..207. */
function provisionalColor(key) {
	let h = 2166136261;
	for (let i = 0; i < key.length; i++) h = Math.imul(h ^ key.charCodeAt(i), 16777619) >>> 0;
	return [80 + (h & 127), 80 + ((h >>> 8) & 127), 80 + ((h >>> 16) & 127)];
}

// Non-border pixels of Uppsala (1, uppland_area), Turku (6, finland_area) and Gävle (4, norrland_area).
const UPPSALA = [3, 3];
const TURKU = [10, 3];
const GAVLE = [6, 1];

describe('the areas and regions modes', { timeout: 300000 }, () => {
	for (const viewport of [
		{ width: 1280, height: 800 },
		{ width: 1920, height: 1080 }
	]) {
		test(`an area made from a clicked province, and a province painted into another area, at ${viewport.width}x${viewport.height}`, async () => {
			await openEditor(viewport);
			await showMode('Areas', 'areas');

			const finland = await colourAt(TURKU);
			// Without a selection the bar offers the create tool.
			await toolBar('Areas').getByRole('button', { name: /Create Area$/ }).click();
			await page.getByRole('status').filter({ hasText: 'Click the starting province for the new area · Esc cancels' }).waitFor();
			await clickPixel(TURKU);
			const name = page.getByRole('textbox', { name: 'Area' });
			await name.waitFor();
			assert.equal(await name.inputValue(), 'New Area');
			await shoot(`area-name-${viewport.width}`);
			await name.press('Enter');
			await toolBar('Editing new_area_area').waitFor();
			assert.equal(await undoLabel(page), 'Undo Create area New Area');
			// Selected, Turku is drawn in the new area's colour under the selection's shade, no longer as Finland.
			await page.mouse.move(5, 5);
			let shown = await colourAt(TURKU);
			for (let tries = 0; tries < 50 && shown.every((c, i) => c === finland[i]); tries++) {
				await page.waitForTimeout(100);
				shown = await colourAt(TURKU);
			}
			assert.notDeepEqual(shown, finland);
			const created = provisionalColor('new_area_area');
			assert.ok(shown.every((c, i) => Math.abs(c - created[i]) < 60), `Turku shows the new area: ${shown} against ${created}`);

			// Uppsala's area: its panel, then Gävle painted into it.
			await page.keyboard.press('Escape');
			await clickPixel(UPPSALA);
			const panel = page.locator('[data-area="uppland_area"]');
			await panel.waitFor();
			await panel.getByText('(edit membership in Regions mode)').waitFor();
			await page.mouse.move(5, 5);
			const uppland = await colourAt(UPPSALA);
			await toolBar('Editing uppland_area').getByRole('button', { name: /Add$/ }).click();
			await page.getByRole('status').filter({ hasText: 'Click and drag to paint provinces into this area.' }).waitFor();
			await stroke(GAVLE);
			await page.mouse.move(5, 5);
			await colourBecomes(GAVLE, uppland);
			assert.equal(await undoLabel(page), 'Undo Add provinces to uppland_area');
			await panel.locator('.field-row').filter({ hasText: 'Provinces' }).filter({ hasText: '4' }).waitFor();
			await shoot(`area-painted-${viewport.width}`);
		});

		test(`a new area keeping its colour after a save at ${viewport.width}x${viewport.height}`, async () => {
			// A project of its own: the save writes the new area into it.
			Object.assign(session, await copyTestdataProject(path.join(session.home, `saved-area-${viewport.width}`)));
			await openEditor(viewport);
			await showMode('Areas', 'areas');
			await toolBar('Areas').getByRole('button', { name: /Create Area$/ }).click();
			await clickPixel(TURKU);
			const name = page.getByRole('textbox', { name: 'Area' });
			await name.fill('Aboland');
			await name.press('Enter');
			await toolBar('Editing aboland_area').waitFor();
			await page.keyboard.press('Escape');
			await page.mouse.move(5, 5);
			await colourBecomes(TURKU, provisionalColor('aboland_area'));

			await saveAndWait(page);
			const areas = await readFile(path.join(session.mod, 'map/area.txt'), 'latin1');
			assert.match(areas, /\naboland_area = \{[^}]*\b6\b[^}]*\}/);
			// The core's colour of the saved area, as a fresh areas map draws it.
			const network = await shellCall('get_geo_network', { installPath: session.install, modPath: session.mod });
			const saved = network.areas.find((entry) => entry.key === 'aboland_area').hash_color;
			assert.notDeepEqual(saved, provisionalColor('aboland_area'));
			await colourBecomes(TURKU, saved);
			await shoot(`area-saved-${viewport.width}`);
			// The areas map drawn afresh agrees.
			await showMode('Political', 'political');
			await showMode('Areas', 'areas');
			await page.mouse.move(5, 5);
			assert.deepEqual(await colourAt(TURKU), saved);
		});

		test(`a region renamed in its panel at ${viewport.width}x${viewport.height}`, async () => {
			await openEditor(viewport);
			await showMode('Regions', 'regions');
			await clickPixel(UPPSALA);
			const panel = page.locator('[data-region="scandinavia_region"]');
			await panel.waitFor();
			await panel.getByText('Member areas (3)').waitFor();
			await panel.getByRole('textbox', { name: 'Name' }).fill('Svealand');
			assert.equal(await undoLabel(page), 'Undo Rename scandinavia_region');
			await panel.getByRole('button', { name: '＋ Add range' }).click();
			await panel.getByText('Monsoon (1)').waitFor();
			await shoot(`region-renamed-${viewport.width}`);
		});
	}
});
