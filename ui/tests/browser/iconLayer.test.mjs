// Browser tests of the map's icon layer against rk-diverar-serve on a copy of testdata's base game: the development mode's
// stat boxes with their field icons and the trade goods' icons drawn at their provinces, and the development
// mix panel's atlas frames; at 1280x800 and 1920x1080. The testdata map (16 x 8 pixels) fits at a scale far
// above the overlay's fade, so the fade itself is left to the unit tests.
import assert from 'node:assert/strict';
import { mkdir } from 'node:fs/promises';
import path from 'node:path';
import { before, describe, test } from 'node:test';
import { copyTestdataProject, sessionForTests } from './harness.mjs';
import { showMapEditor, showMapMode } from './mapPage.mjs';

const SHOTS = '/tmp/rk-icon-layer-shots';

/** The land provinces with development values and a trade good: Kalmar, Gavle, Visby and Turku. */
const PROVINCES_WITH_ICONS = 4;

let project;
const session = sessionForTests({
	prepareHome: async (folder) => {
		project = await copyTestdataProject(folder);
	}
});

before(() => mkdir(SHOTS, { recursive: true }));

const overlay = (page) => page.locator('canvas.icon-overlay');

/** Waits until the overlay has drawn `count` items. */
const drawnItems = (page, count) => page.locator(`canvas.icon-overlay[data-drawn="${count}"]`).waitFor();

/**
 * Pixels of the canvas in four classes: transparent, the stat box fill (rgb 20, 24, 29 at alpha 0.78), and
 * the testdata's development badges: gold "T", green "P", red "M".
 */
function pixelClasses(canvas) {
	const { data } = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height);
	const classes = { opaque: 0, box: 0, gold: 0, green: 0, red: 0 };
	for (let i = 0; i < data.length; i += 4) {
		const [r, g, b, a] = [data[i], data[i + 1], data[i + 2], data[i + 3]];
		if (a === 0) continue;
		classes.opaque++;
		if (Math.abs(r - 20) < 4 && Math.abs(g - 24) < 4 && Math.abs(b - 29) < 4 && Math.abs(a - 199) < 4) classes.box++;
		if (a > 200 && r > 200 && g > 160 && b < 90) classes.gold++;
		if (a > 200 && g > 140 && r < 100 && b < 110) classes.green++;
		if (a > 200 && r > 170 && g < 80 && b < 80) classes.red++;
	}
	return classes;
}

describe('the map’s icon layer', { timeout: 300000 }, () => {
	for (const viewport of [
		{ width: 1280, height: 800 },
		{ width: 1920, height: 1080 }
	]) {
		test(`development stat boxes, trade-good icons and the mix panel’s frames at ${viewport.width}x${viewport.height}`, async () => {
			const { page } = await session.newPage(viewport);
			// The base game: the main mod replaces the province histories by ones without development or goods.
			await showMapEditor(page, session.launchUrl, { install: project.install, mod: null });
			assert.equal(await overlay(page).count(), 0, 'the provinces mode has no icon layer');

			await showMapMode(page, 'Development', 'development');
			await drawnItems(page, PROVINCES_WITH_ICONS);
			const development = await overlay(page).evaluate(pixelClasses);
			assert.ok(development.box > 100, `stat boxes drawn: ${JSON.stringify(development)}`);
			for (const colour of ['gold', 'green', 'red']) assert.ok(development[colour] > 10, `${colour} field icons drawn: ${JSON.stringify(development)}`);

			// The mix panel shows the atlas frames instead of the letters.
			const mix = page.getByRole('region', { name: 'Development mix' });
			assert.equal(await mix.locator('canvas.atlas-frame').count(), 3);
			assert.equal(await mix.getByText(/^[TPM]$/).count(), 0);
			const frames = await mix.locator('canvas.atlas-frame').evaluateAll((canvases) =>
				canvases.map((canvas) => {
					const { data } = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height);
					let opaque = 0;
					for (let i = 3; i < data.length; i += 4) if (data[i] > 0) opaque++;
					return { width: canvas.width, cssWidth: canvas.getBoundingClientRect().width, opaque };
				})
			);
			for (const frame of frames) {
				assert.equal(frame.cssWidth, 22);
				assert.equal(frame.width, 22 * (await page.evaluate(() => window.devicePixelRatio)));
				assert.ok(frame.opaque > 50, `a frame is drawn: ${JSON.stringify(frames)}`);
			}
			await page.screenshot({ path: path.join(SHOTS, `development-${viewport.width}.png`) });

			await showMapMode(page, 'Trade Goods', 'trade_goods');
			await drawnItems(page, PROVINCES_WITH_ICONS);
			const goods = await overlay(page).evaluate(pixelClasses);
			assert.equal(goods.box, 0, 'no stat boxes in the trade goods mode');
			assert.ok(goods.opaque > 200, `trade-good icons drawn: ${JSON.stringify(goods)}`);
			await page.screenshot({ path: path.join(SHOTS, `trade-goods-${viewport.width}.png`) });

			await showMapMode(page, 'Political', 'political');
			assert.equal(await overlay(page).count(), 0, 'leaving the mode removes the overlay');
		});
	}
});
