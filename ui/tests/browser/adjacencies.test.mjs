// Browser tests of the straits and canals against rk-diverar-serve on a copy of testdata (mods/main_mod on
// install): the overlay drawn in the provinces mode, a click on a line opening its panel, the hover label
// naming the line on it and the province beside it as a click opens them, a strait added
// with two clicks and undone, two comment changes making one undo step, the saved table read back from the
// mod, and the toggle that hides the lines; at 1280x800 and 1920x1080.
import assert from 'node:assert/strict';
import { readFile } from 'node:fs/promises';
import path from 'node:path';
import { describe, test } from 'node:test';
import { menuButton, pick, saveAndWait, undoLabel } from './editorPage.mjs';
import { mapPointOnPage, openMapEditor } from './mapPage.mjs';
import { testdataSessionForTests } from './harness.mjs';

const SHOTS = '/tmp/rk-adjacency-shots';
/** The colour of "land" rows: the only land row of testdata joins Visby (5) and Turku (6). */
const LAND = [194, 207, 85];

let page;

const session = testdataSessionForTests({ shots: SHOTS });

const canvas = () => page.locator('canvas[aria-label="Map"]');
const overlay = () => page.locator('canvas.adjacency-overlay');
const panel = () => page.locator('.adjacency-panel');

async function openEditor(viewport = { width: 1280, height: 800 }) {
	page = await openMapEditor(session, viewport);
}

/** The page point over the centre of map pixel (x, y) after the first fit. */
const pagePointOf = (x, y) => mapPointOnPage(page, x, y);

/** The page points of the overlay drawn in `colour` (within a small tolerance for smoothing), in page pixels. */
async function overlayPointsIn(colour) {
	return overlay().evaluate((element, [r, g, b]) => {
		const box = element.getBoundingClientRect();
		const ratio = element.width / box.width;
		const { data, width } = element.getContext('2d').getImageData(0, 0, element.width, element.height);
		const points = [];
		for (let d = 0; d < data.length; d += 4) {
			const near = Math.abs(data[d] - r) + Math.abs(data[d + 1] - g) + Math.abs(data[d + 2] - b) < 12 && data[d + 3] > 240;
			if (near) points.push({ x: box.left + ((d / 4) % width) / ratio, y: box.top + Math.floor(d / 4 / width) / ratio });
		}
		return points;
	}, colour);
}

async function toggleStraits() {
	await menuButton(page, 'View').click();
	await page.getByRole('menuitemcheckbox', { name: /Straits\/Canals/ }).click();
	// A toggle keeps its menu open.
	await menuButton(page, 'View').click();
}

const shoot = (name) => session.shoot(page, name);

describe('the straits and canals', { timeout: 300000 }, () => {
	for (const viewport of [
		{ width: 1280, height: 800 },
		{ width: 1920, height: 1080 }
	]) {
		test(`the overlay draws every row, and a click on a line opens its panel at ${viewport.width}x${viewport.height}`, async () => {
			await openEditor(viewport);
			// Every row of the table has both provinces on the map; the line after the end marker is no row.
			await page.locator('canvas.adjacency-overlay[data-drawn-rows="6"]').waitFor();
			await page.getByRole('toolbar').getByText('Adjacencies · 6').waitFor();
			const land = await overlayPointsIn(LAND);
			assert.ok(land.length > 0, 'the land row is drawn in its colour');
			await shoot(`overlay-${viewport.width}`);

			const onLine = land[Math.floor(land.length / 2)];
			await page.mouse.click(onLine.x, onLine.y);
			await panel().getByText('5 ↔ 6').waitFor();
			assert.equal(await panel().locator('.badge').innerText(), 'land');
			assert.equal(await panel().locator('#adj-comment').inputValue(), 'a;b');
			assert.equal(await panel().locator('#adj-tx').inputValue(), '9');
			await shoot(`panel-${viewport.width}`);
		});
	}

	test('the hover label names what a click opens: the line on a line, the province beside it', async () => {
		await openEditor();
		await page.locator('canvas.adjacency-overlay[data-drawn-rows="6"]').waitFor();
		const label = page.getByRole('tooltip');
		// The land row (the fourth) crosses the Baltic Sea (7) from Visby to Turku.
		const land = await overlayPointsIn(LAND);
		const onLine = land[Math.floor(land.length / 2)];
		await page.mouse.move(onLine.x, onLine.y);
		await label.filter({ hasText: /^Adjacency 4 · a;b$/ }).waitFor();
		await shoot('hover-line');
		await page.mouse.click(onLine.x, onLine.y);
		await panel().getByText('5 ↔ 6').waitFor();

		// Beside the line, farther than the pointer's reach of a line, the sea under it is named and opened.
		const beside = { x: onLine.x + 14, y: onLine.y };
		assert.ok(land.every((point) => Math.hypot(point.x - beside.x, point.y - beside.y) > 9), 'the point lies off the line');
		await page.mouse.move(beside.x, beside.y);
		await label.filter({ hasNotText: /^Adjacency/ }).waitFor();
		const named = await label.innerText();
		await page.mouse.click(beside.x, beside.y);
		const opened = page.locator('[data-window-id]').getByRole('heading', { name: new RegExp(`^${named} #7`) });
		await opened.waitFor();
		await shoot('beside-line-opened');
	});

	test('a strait added with two clicks, undone; two comment changes make one step, and the save writes them', async () => {
		await openEditor();
		await page.locator('canvas.adjacency-overlay[data-drawn-rows="6"]').waitFor();

		await page.getByRole('button', { name: /Add strait/ }).click();
		await page.getByText('Click the FIRST province of the adjacency · Esc cancels').waitFor();
		// Gävle (4) at (8, 0), Stockholm (2) at (6, 4).
		const gavle = await pagePointOf(8, 0);
		const stockholm = await pagePointOf(6, 4);
		await page.mouse.click(gavle.x, gavle.y);
		await page.getByText('Click the SECOND province · Esc cancels').waitFor();
		await shoot('add-second-click');
		await page.mouse.click(stockholm.x, stockholm.y);
		await panel().getByText('4 ↔ 2').waitFor();
		assert.equal(await undoLabel(page), 'Undo Add sea adjacency 4↔2');
		await page.getByRole('toolbar').getByText('Adjacencies · 7').waitFor();
		await page.locator('canvas.adjacency-overlay[data-drawn-rows="7"]').waitFor();
		// The midpoint of the two centres lies on land; the nearest water there is the Baltic Sea (7).
		assert.equal(await panel().locator('#adj-through').inputValue(), '7');
		await shoot('added');
		await pick(page, 'Edit', 'Undo');
		await page.getByRole('toolbar').getByText('Adjacencies · 6').waitFor();

		const land = await overlayPointsIn(LAND);
		await page.mouse.click(land[0].x, land[0].y);
		await panel().getByText('5 ↔ 6').waitFor();
		const comment = panel().locator('#adj-comment');
		await comment.fill('Visby-Turku');
		await comment.press('Enter');
		await comment.fill('Visby–Turku link');
		await comment.press('Enter');
		assert.equal(await undoLabel(page), 'Undo Edit adjacency 5↔6');
		await pick(page, 'Edit', 'Undo');
		assert.equal(await comment.inputValue(), 'a;b', 'one undo step takes back both changes');
		await pick(page, 'Edit', 'Redo');
		assert.equal(await comment.inputValue(), 'Visby–Turku link');

		await page.locator('#adj-sx').fill('-');
		await page.locator('#adj-sx').press('Enter');
		await page.locator('#adj-sy').fill('7.9');
		await page.locator('#adj-sy').press('Enter');
		assert.equal(await page.locator('#adj-sx').inputValue(), '-1');
		await canvas().click({ position: { x: 5, y: 5 } });
		await saveAndWait(page);
		const saved = await readFile(path.join(session.mod, 'map/adjacencies.csv'), 'latin1');
		assert.equal(
			saved,
			[
				'From;To;Type;Through;start_x;start_y;stop_x;stop_y;Comment',
				'1;6;sea;7;-1;-1;-1;-1;Turku crossing',
				// A line that is no row stays above the row that followed it.
				'# the straits of M\u00e4laren',
				'2;5;sea;7;1;2;3;4; Visby ferry ;',
				'3;4;sea;8;-1;-1;-1;-1;G\u00e9vle',
				// The en dash is above Latin-1 and is written as "?".
				'5;6;land;7;-1;7;9;10;Visby?Turku link',
				'6;1;canal;-1',
				'1;2;sea;3;99999999999999999999;5.0;-0;-1;through land',
				'5;6;canal',
				'',
				' -1 ;-1;-1;-1;-1;-1;-1;-1;-1',
				'7;8;sea;9;-1;-1;-1;-1;after the end marker',
				''
			].join('\n')
		);
	});

	test('with the straits toggle off nothing is drawn and a click on a line selects the province', async () => {
		await openEditor();
		await page.locator('canvas.adjacency-overlay').waitFor();
		const land = await overlayPointsIn(LAND);
		await toggleStraits();
		await overlay().waitFor({ state: 'detached' });
		await page.mouse.click(land[0].x, land[0].y);
		await page.locator('[data-window-id]').first().waitFor();
		assert.equal(await panel().count(), 0);
		await toggleStraits();
		await overlay().waitFor();
	});
});
