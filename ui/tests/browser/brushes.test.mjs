// Browser tests of the history brushes against rk-diverar-serve on a copy of testdata (mods/main_mod on
// install): a political stroke over three provinces as one undo step, repainted at once, named by the hover
// label and undone, the size keys and Escape beside an open window, and a religion stroke; at 1280x800 and
// 1920x1080.
import assert from 'node:assert/strict';
import { rm, writeFile } from 'node:fs/promises';
import path from 'node:path';
import { describe, test } from 'node:test';
import { undoLabel } from './editorPage.mjs';
import { testdataSessionForTests } from './harness.mjs';
import { mapPixelBecomes, mapPixelColour, mapPointOnPage, openMapEditor, showMapMode, strokeMap } from './mapPage.mjs';

const SHOTS = '/tmp/rk-brush-shots';

let page;

const session = testdataSessionForTests({
	shots: SHOTS,
	prepareProject: async ({ mod }) => {
		// Kalmar is catholic in the mod, so catholic is a group of the religion mode.
		await writeFile(path.join(mod, 'history/provinces/3 - Kalmar.txt'), 'religion = catholic\n');
	}
});

const brushBar = (lead) => page.getByRole('toolbar').filter({ hasText: lead });

/** A fresh page with the editor on the mod, the brush size 1, the map shown in the provinces mode. */
async function openEditor(viewport) {
	page = await openMapEditor(session, viewport, { brushSize: 1 });
}

const pixelPoint = ([x, y]) => mapPointOnPage(page, x, y);
const colourAt = (pixel) => mapPixelColour(page, pixel);
const colourBecomes = (pixel, colour) => mapPixelBecomes(page, pixel, colour);

const shoot = (name) => session.shoot(page, name);

// Non-border pixels of Uppsala (1), Danish in the mod, and of Stockholm (2), Turku (6) and Gävle (4), which
// have no history file there; and of Kalmar (3).
const UPPSALA = [3, 3];
const KALMAR = [1, 6];
const STOCKHOLM = [6, 4];
const TURKU = [10, 3];
const GAVLE = [6, 1];

describe('the history brushes', { timeout: 300000 }, () => {
	for (const viewport of [
		{ width: 1280, height: 800 },
		{ width: 1920, height: 1080 }
	]) {
		test(`a political stroke over three provinces is one undo step, repainted at once, at ${viewport.width}x${viewport.height}`, async () => {
			await openEditor(viewport);
			await showMapMode(page, 'Political', 'political');
			// Without a country the bar offers the empire brushes only.
			const bar = page.getByRole('toolbar').filter({ has: page.getByRole('button', { name: /\+HRE$/ }) });
			await bar.waitFor();
			assert.equal(await bar.getByRole('button', { name: /Add$/ }).count(), 0);
			const before = await Promise.all([STOCKHOLM, TURKU, GAVLE].map(colourAt));

			// Uppsala is Danish in the mod: clicking it selects Denmark.
			const uppsala = await pixelPoint(UPPSALA);
			await page.mouse.click(uppsala.x, uppsala.y);
			await brushBar('Editing DAN').getByRole('button', { name: /Add$/ }).click();
			await page.getByRole('status').filter({ hasText: 'Click and drag to paint. [ / ] resize · Esc cancels' }).waitFor();
			await brushBar('Editing DAN').getByRole('slider', { name: 'Brush size' }).waitFor();
			await page.mouse.move(uppsala.x, uppsala.y);
			await page.locator('.brush-cursor').waitFor();
			await shoot(`political-armed-${viewport.width}`);

			// A pan with the right button hides the cursor; coming back to the start leaves the map where it was.
			await page.mouse.down({ button: 'right' });
			await page.mouse.move(uppsala.x + 40, uppsala.y + 10, { steps: 4 });
			assert.equal(await page.locator('.brush-cursor').isVisible(), false, 'no cursor while panning');
			await page.mouse.move(uppsala.x, uppsala.y, { steps: 4 });
			await page.mouse.up({ button: 'right' });
			await page.mouse.move(uppsala.x + 1, uppsala.y);
			await page.locator('.brush-cursor').waitFor();

			// Along row 3 from Stockholm over Turku, then up into Gävle. Painted, they are Denmark's, shown as its
			// province Uppsala is: in Denmark's colour under the selection's shade.
			await strokeMap(page, [6, 3], [9, 3], [9, 1]);
			const danish = await colourAt(UPPSALA);
			for (const pixel of [STOCKHOLM, TURKU, GAVLE]) await colourBecomes(pixel, danish);
			await shoot(`political-painted-${viewport.width}`);
			assert.equal(await undoLabel(page), 'Undo Add provinces to DAN');

			await page.keyboard.press('Control+z');
			for (const [i, pixel] of [STOCKHOLM, TURKU, GAVLE].entries()) await colourBecomes(pixel, before[i]);
			assert.notEqual(await undoLabel(page), 'Undo Add provinces to DAN');

			// "]" and "[" resize the armed brush.
			const sizeShown = brushBar('Editing DAN').locator('.brush-size .value');
			await page.keyboard.press(']');
			await sizeShown.filter({ hasText: /^2px$/ }).waitFor();
			await page.keyboard.press('[');
			await sizeShown.filter({ hasText: /^1px$/ }).waitFor();

			// The brush was armed on the map's tool bar, which took the keys from Denmark's window: Escape
			// disarms the brush, and the window and the chosen country stay.
			await page.keyboard.press('Escape');
			await page.getByRole('status').filter({ hasText: 'Click and drag to paint.' }).waitFor({ state: 'detached' });
			await brushBar('Editing DAN').waitFor();
			await page.getByRole('button', { name: 'Close window' }).waitFor();
		});
	}

	test('the hover label names the owner a stroke under the resting pointer just gave', async () => {
		await writeFile(path.join(session.mod, 'history/provinces/2 - Stockholm.txt'), 'owner = SWE\n');
		try {
			await openEditor({ width: 1280, height: 800 });
			await showMapMode(page, 'Political', 'political');
			const uppsala = await pixelPoint(UPPSALA);
			await page.mouse.click(uppsala.x, uppsala.y);
			await brushBar('Editing DAN').getByRole('button', { name: /Add$/ }).click();
			const label = page.getByRole('tooltip');
			const stockholm = await pixelPoint(STOCKHOLM);
			await page.mouse.move(stockholm.x, stockholm.y);
			await label.filter({ hasText: /^Sweden$/ }).waitFor();
			// A stroke of one press and release where the pointer rests: the label follows the paint.
			await page.mouse.down();
			await page.mouse.up();
			await label.filter({ hasText: /^DAN$/ }).waitFor();
			await page.keyboard.press('Control+z');
			await label.filter({ hasText: /^Sweden$/ }).waitFor();
		} finally {
			await rm(path.join(session.mod, 'history/provinces/2 - Stockholm.txt'));
		}
	});

	test('a religion stroke paints the chosen religion', async () => {
		await openEditor({ width: 1280, height: 800 });
		await showMapMode(page, 'Religion', 'religion');
		const kalmar = await pixelPoint(KALMAR);
		await page.mouse.click(kalmar.x, kalmar.y);
		// Painted provinces show as Kalmar does: in the religion's colour under the selection's shade.
		await page.mouse.move(kalmar.x + 2, kalmar.y);
		const catholic = await colourAt(KALMAR);
		await brushBar('Editing catholic').getByRole('button', { name: /Add$/ }).click();
		await strokeMap(page, STOCKHOLM, TURKU);
		for (const pixel of [STOCKHOLM, TURKU]) await colourBecomes(pixel, catholic);
		assert.equal(await undoLabel(page), 'Undo Paint catholic');
		await shoot('religion-painted-1280');
	});
});
