// Browser tests of the climate and simple-terrain modes against rk-diverar-serve on a copy of testdata
// (mods/main_mod on install): a climate stroke and a terrain-override stroke, each one undo step, repainted and
// undone, with their panels; at 1280x800 and 1920x1080.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import { undoLabel } from './editorPage.mjs';
import { testdataSessionForTests } from './harness.mjs';
import { mapPixelBecomes, mapPixelColour, mapPointOnPage, openMapEditor, showMapMode, strokeMap } from './mapPage.mjs';

const SHOTS = '/tmp/rk-climate-shots';

let page;

const session = testdataSessionForTests({ shots: SHOTS });

const brushBar = (lead) => page.getByRole('toolbar').filter({ hasText: lead });

async function openEditor(viewport) {
	page = await openMapEditor(session, viewport, { brushSize: 1 });
}

const pixelPoint = ([x, y]) => mapPointOnPage(page, x, y);
const colourAt = (pixel) => mapPixelColour(page, pixel);
const colourBecomes = (pixel, colour) => mapPixelBecomes(page, pixel, colour);

/** Moves the pointer off the map, so no hover or brush preview shades what is read. */
async function pointerAway() {
	await page.mouse.move(2, 2);
}

const shoot = (name) => session.shoot(page, name);

// Non-border pixels of Stockholm (2) and Turku (6): land without a climate zone in the installation.
const STOCKHOLM = [6, 4];
const TURKU = [10, 3];

describe('the climate and terrain modes', { timeout: 300000 }, () => {
	for (const viewport of [
		{ width: 1280, height: 800 },
		{ width: 1920, height: 1080 }
	]) {
		test(`a climate stroke paints the zone, at ${viewport.width}x${viewport.height}`, async () => {
			await openEditor(viewport);
			await showMapMode(page, 'Climate', 'climate');
			const tropical = page.getByRole('button', { name: /^Tropical/ });
			await tropical.waitFor();
			const before = await Promise.all([STOCKHOLM, TURKU].map(colourAt));
			await tropical.click();
			await brushBar('Painting tropical').getByRole('button', { name: /Paint$/ }).click();
			await strokeMap(page, STOCKHOLM, TURKU);
			assert.equal(await undoLabel(page), 'Undo Paint tropical');
			await tropical.filter({ hasText: /2$/ }).waitFor();
			// Cleared, the selection shades nothing: the painted land shows the zone's colour.
			await page.keyboard.press('Escape');
			await page.keyboard.press('Escape');
			await pointerAway();
			for (const pixel of [STOCKHOLM, TURKU]) await colourBecomes(pixel, [64, 142, 63]);
			await tropical.click();
			await shoot(`climate-painted-${viewport.width}`);

			await page.keyboard.press('Control+z');
			await tropical.filter({ hasText: /0$/ }).waitFor();
			await page.keyboard.press('Escape');
			await pointerAway();
			for (const [i, pixel] of [STOCKHOLM, TURKU].entries()) await colourBecomes(pixel, before[i]);
		});

		test(`the climate window shows the mode the map shows, at ${viewport.width}x${viewport.height}`, async () => {
			await openEditor(viewport);
			const shown = (mode) => page.locator(`[data-window-id] [data-climate-mode="${mode}"]`);
			await showMapMode(page, 'Climate', 'climate');
			await shown('climate').waitFor();
			await showMapMode(page, 'Winter', 'winter');
			await shown('winter').waitFor();
			assert.equal(await shown('climate').count(), 0);
			await shoot(`winter-window-${viewport.width}`);
			await showMapMode(page, 'Climate', 'climate');
			await shown('climate').waitFor();
			assert.equal(await page.locator('[data-climate-mode]').count(), 1, 'one climate panel');
			// The window goes with the climate tool when the map leaves its modes, and comes back with them.
			const hint = page.getByText('Show the climate or winter map mode to paint climate');
			await showMapMode(page, 'Political', 'political');
			await page.locator('[data-window-id] [data-climate-mode]').waitFor({ state: 'detached' });
			assert.equal(await hint.count(), 0, 'no climate window left in another mode');
			await shoot(`climate-closed-${viewport.width}`);
			await showMapMode(page, 'Climate', 'climate');
			await shown('climate').waitFor();
			// A pinned climate tab is kept when the map changes mode, and shows the map's.
			await page.getByRole('button', { name: 'Pin tab' }).click();
			await showMapMode(page, 'Winter', 'winter');
			await shown('winter').first().waitFor();
			assert.equal(await shown('climate').count(), 0, 'no window shows the zones while the map shows winter');
			await showMapMode(page, 'Political', 'political');
			await hint.waitFor();
		});

		test(`a terrain stroke overrides the terrain, and a category opens its editor, at ${viewport.width}x${viewport.height}`, async () => {
			await openEditor(viewport);
			await showMapMode(page, 'Simple Terrain', 'simple_terrain');
			const panel = page.locator('.mode-panel[data-mode="simple_terrain"]');
			await panel.waitFor();
			const grasslands = panel.locator('[data-key="grasslands"]');
			await grasslands.click();
			await panel.getByText('Grasslands properties').waitFor();
			await panel.getByText('is_water').waitFor();
			await brushBar('Painting grasslands').getByRole('button', { name: /Paint$/ }).click();
			await strokeMap(page, STOCKHOLM, TURKU);
			assert.equal(await undoLabel(page), 'Undo Paint terrain grasslands');
			await pointerAway();
			await shoot(`terrain-painted-${viewport.width}`);
			const hovered = await pixelPoint(STOCKHOLM);
			await page.keyboard.press('Escape');
			await page.mouse.move(hovered.x, hovered.y);
			await panel.getByRole('status').filter({ hasText: /^#2 .*override$/ }).waitFor();
		});
	}
});
