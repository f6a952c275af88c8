// Browser tests of the province-colours mode against rk-diverar-serve on a copy of testdata (mods/main_mod on
// install): a new province carved over land, named and saved into the mod's definition table and bitmap, an
// Expand stroke shown at once and undone, and a dissolve into a chosen neighbour; at 1280x800 and 1920x1080.
import assert from 'node:assert/strict';
import { readFile } from 'node:fs/promises';
import path from 'node:path';
import { describe, test } from 'node:test';
import { saveAndWait, undoLabel } from './editorPage.mjs';
import { bmpPixelColour as bmpPixel, mapPointOnPage, openMapEditor, TESTDATA_MAP as MAP } from './mapPage.mjs';
import { testdataSessionForTests } from './harness.mjs';

const SHOTS = '/tmp/rk-province-colors-shots';
const KALMAR = [200, 120, 40];
const BALTIC = [10, 70, 200];

let page;

const session = testdataSessionForTests({ shots: SHOTS });

const canvas = () => page.locator('canvas[aria-label="Map"]');
const toolbar = () => page.getByRole('toolbar');

/** A fresh page with the editor on the mod, switched to the province-colours mode with a brush of radius 1. */
async function openProvinceColors(viewport) {
	page = await openMapEditor(session, viewport, { brushSize: 1 });
	await page.getByRole('button', { name: /^Province Colors/ }).click();
	await page.locator('canvas[data-mode="province_colors"][data-ready]').waitFor();
	await toolbar().getByText('Province Colors · edit the map bitmap').waitFor();
}

/** The page point over the centre of map pixel (x, y) after the first fit. */
const pagePointOf = (x, y) => mapPointOnPage(page, x, y);

/** The canvas's colour at map pixel (x, y), as drawn. */
async function colourOf(x, y) {
	const point = await pagePointOf(x, y);
	return canvas().evaluate((element, { x, y }) => {
		const box = element.getBoundingClientRect();
		const r = window.devicePixelRatio || 1;
		return Array.from(element.getContext('2d').getImageData(Math.floor((x - box.left) * r), Math.floor((y - box.top) * r), 1, 1).data.slice(0, 3));
	}, point);
}

/** Waits until the canvas draws the colour at map pixel (x, y). */
async function colourBecomes(x, y, colour) {
	for (let tries = 0; ; tries++) {
		const shown = await colourOf(x, y);
		if (shown.every((c, i) => c === colour[i])) return;
		if (tries === 100) assert.deepEqual(shown, colour, `the colour at (${x}, ${y})`);
		await page.waitForTimeout(50);
	}
}

/** A press on map pixel `from`, moves over the others, a release on the last. */
async function drag(...pixels) {
	const points = [];
	for (const [x, y] of pixels) points.push(await pagePointOf(x, y));
	await page.mouse.move(points[0].x, points[0].y);
	await page.mouse.down();
	for (const point of points.slice(1)) await page.mouse.move(point.x, point.y, { steps: 2 });
	await page.mouse.up();
}

async function clickPixel(x, y) {
	const point = await pagePointOf(x, y);
	await page.mouse.click(point.x, point.y);
}

const shoot = (name) => session.shoot(page, name);

describe('the province-colours mode', { timeout: 300000 }, () => {
	test('a province carved out of Kalmar is named, pending as "Add province {}", and saved into the mod at 1280x800', async () => {
		await openProvinceColors({ width: 1280, height: 800 });
		await toolbar().getByRole('button', { name: 'New' }).click();
		await page.getByText('Drag over land to carve a new province · Esc cancels').waitFor();
		await toolbar().getByRole('slider', { name: 'Brush size' }).waitFor();

		// Kalmar (3) holds the pixels around (2, 6) and (3, 6), below the mode list: the discs of radius 1 stay on it.
		await drag([3, 6], [2, 6]);
		await colourBecomes(2, 6, [255, 0, 255]);
		const name = page.getByRole('textbox', { name: 'Province' });
		assert.equal(await name.inputValue(), 'New Province');
		await shoot('carve-name-1280');
		await name.fill('Nordmark');
		await page.getByRole('button', { name: 'Accept' }).click();
		await name.waitFor({ state: 'hidden' });
		assert.equal(await undoLabel(page), 'Undo Add province Nordmark');

		await saveAndWait(page);
		const rows = (await readFile(path.join(session.mod, 'map/definition.csv'), 'latin1')).trimEnd().split('\n');
		const row = rows.at(-1).split(';');
		assert.deepEqual([row[0], row[4], row[5]], ['10', 'Nordmark', 'x']);
		const colour = row.slice(1, 4).map(Number);
		const bitmap = await readFile(path.join(session.mod, 'map/provinces.bmp'));
		assert.equal(bitmap.length, 54 + MAP.height * MAP.width * 3, 'a 16 × 8 24-bit bitmap without row padding');
		assert.deepEqual([bmpPixel(bitmap, 2, 6), bmpPixel(bitmap, 4, 6), bmpPixel(bitmap, 0, 6)], [colour, colour, KALMAR]);

		// The map is built again from the saved files and still shows the province, in its colour.
		await page.locator('canvas[data-mode="province_colors"][data-ready]').waitFor();
		await colourBecomes(2, 6, colour);
		await shoot('carve-saved-1280');
	});

	test('an Expand stroke grows Kalmar at once and is undone at 1920x1080', async () => {
		await openProvinceColors({ width: 1920, height: 1080 });
		await toolbar().getByRole('button', { name: 'Expand' }).click();
		await page.getByText('Click the province to expand · Esc cancels').waitFor();
		// Kalmar (3) holds the row 6 from x = 0 (the carving of the other test left (0, 6) to it); the Baltic (7)
		// follows from x = 5.
		await clickPixel(0, 6);
		await page.getByText('Drag to grow province 3; Shift-click a neighbour to absorb it whole · Esc').waitFor();
		await drag([4, 6], [6, 6]);
		// The selected province is drawn under the selection's tint: the grown pixel like the rest of Kalmar.
		await colourBecomes(6, 6, await colourOf(0, 6));
		assert.notDeepEqual(await colourOf(6, 6), BALTIC);
		assert.equal(await undoLabel(page), 'Undo Expand province 3');
		await shoot('expand-1920');

		await page.keyboard.press('Control+z');
		await colourBecomes(6, 6, BALTIC);

		await page.keyboard.press('Escape');
		await page.getByText(/^Drag to grow province/).waitFor({ state: 'hidden' });
		assert.equal(await toolbar().getByRole('button', { name: 'Expand' }).getAttribute('aria-pressed'), 'false');
	});

	test('Dissolve hands Kalmar to the chosen neighbour, shown at once, at 1280x800', async () => {
		await openProvinceColors({ width: 1280, height: 800 });
		await toolbar().getByRole('button', { name: 'Dissolve' }).click();
		await clickPixel(0, 6);
		await page.getByText(/^Click bordering provinces to divide province 3 among them \(0 chosen\)/).waitFor();
		const button = toolbar().getByRole('button', { name: 'Dissolve into 0' });
		assert.equal(await button.isDisabled(), true);
		await clickPixel(7, 6);
		await toolbar().getByRole('button', { name: 'Dissolve into 1' }).click();
		assert.equal(await undoLabel(page), 'Undo Dissolve province 3 into 1');
		await colourBecomes(0, 6, BALTIC);
		await shoot('dissolve-1280');
	});
});
