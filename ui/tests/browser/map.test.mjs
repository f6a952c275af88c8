// Browser tests of the map canvas against rk-diverar-serve on a copy of testdata (mods/main_mod on install):
// the first map drawn and fitted, two quick requests of which the second wins, a short press that clicks
// against a drag that pans, the wheel zoom, the hover label of an occupied province, a click opening the
// province view, a pending owner repainted, undone, redone and saved, and the "View Only" badges; at
// 1280x800 and 1920x1080.
import assert from 'node:assert/strict';
import { writeFile } from 'node:fs/promises';
import path from 'node:path';
import { describe, test } from 'node:test';
import { bookmark, chip, saveAndWait, windowNamed } from './editorPage.mjs';
import { cannedAnswer, showEditor, testdataSessionForTests } from './harness.mjs';
import { mapColourAt, mapColourBecomes, mapPointOnPage } from './mapPage.mjs';

const SHOTS = '/tmp/rk-map-shots';
const START = '1444.11.11';
const LATER = '1600.1.1';
const DANISH = [204, 26, 26];
const SWEDISH = [8, 82, 165];

let page;
let commandCalls;

const session = testdataSessionForTests({ shots: SHOTS });

const canvas = () => page.getByRole('img', { name: 'Map' }).or(page.locator('canvas[aria-label="Map"]'));
const modeButton = (label) => page.getByRole('button', { name: new RegExp(`^${label}`) });
const hoverLabel = () => page.getByRole('tooltip');

/**
 * A fresh page with the editor on the mod (or the base game, whose province history the mod's replace path
 * does not hide), the map shown in the provinces mode.
 */
async function openEditor({ viewport = { width: 1280, height: 800 }, base = false } = {}) {
	({ page, commandCalls } = await session.newPage(viewport));
	const modPath = base ? null : session.mod;
	await showEditor(page, session.launchUrl, { installPath: session.install, modPath, projectName: base ? null : 'Main Mod' }, {
		beforeReload: (invoke) => invoke('set_selected_date', { modPath, date: null })
	});
	await chip(page).filter({ hasNotText: '…' }).waitFor();
	await shownMode('provinces');
}

/** Waits until the canvas shows the mode's image with its data loaded. */
async function shownMode(mode) {
	await page.locator(`canvas[data-mode="${mode}"][data-ready]`).waitFor();
}

/** The page point over the centre of map pixel (x, y) after the first fit. */
const pagePointOf = (x, y) => mapPointOnPage(page, x, y);
const colourAt = (point) => mapColourAt(page, point);

const shoot = (name) => session.shoot(page, name);

async function pressMoveRelease(from, dx) {
	await page.mouse.move(from.x, from.y);
	await page.mouse.down();
	await page.mouse.move(from.x + dx, from.y, { steps: 3 });
	await page.mouse.up();
}

describe('the map canvas', { timeout: 300000 }, () => {
	for (const viewport of [
		{ width: 1280, height: 800 },
		{ width: 1920, height: 1080 }
	]) {
		test(`the first map is drawn fitted, and the political mode names an occupation at ${viewport.width}x${viewport.height}`, async () => {
			await openEditor({ viewport, base: true });
			// Stockholm's pixel (6, 4) is no border pixel: the provinces mode draws it in the land colour.
			const stockholm = await pagePointOf(6, 4);
			assert.deepEqual(await colourAt(stockholm), [200, 200, 196]);
			await shoot(`provinces-${viewport.width}`);

			await modeButton('Political').click();
			await shownMode('political');
			await page.mouse.move(stockholm.x, stockholm.y);
			await hoverLabel().filter({ hasText: 'Sweden occupied by DAN' }).waitFor();
			await shoot(`political-hover-${viewport.width}`);
			const kalmar = await pagePointOf(0, 6);
			await page.mouse.move(kalmar.x, kalmar.y);
			await hoverLabel().filter({ hasText: /^DAN$/ }).waitFor();
		});
	}

	test('two quick requests: the second one wins', async () => {
		({ page, commandCalls } = await session.newPage());
		await cannedAnswer(page, 'get_bookmarks', [bookmark('Start', START, true), bookmark('Later', LATER, false)]);
		await showEditor(page, session.launchUrl, { installPath: session.install, modPath: null, projectName: null }, {
			beforeReload: (invoke) => invoke('set_selected_date', { modPath: null, date: null })
		});
		await shownMode('provinces');
		// The political image at the start date is held back until the one at the later date was asked for.
		let releaseFirst;
		const held = new Promise((resolve) => (releaseFirst = resolve));
		await page.route('**/__rk/invoke/render_map_mode', async (route) => {
			const { mode, date } = route.request().postDataJSON();
			if (mode === 'political' && date === START) await held;
			await route.continue();
		});
		await modeButton('Political').click();
		await chip(page).click();
		await page.getByRole('dialog', { name: 'Start date' }).getByRole('button', { name: /^Later/ }).click();
		await page.waitForFunction(() => true);
		await page.locator('canvas[data-mode="political"][data-ready]').waitFor();
		releaseFirst();
		// The first answer arrives late and changes nothing.
		await page.waitForTimeout(500);
		const dataDates = commandCalls.filter((call) => call.name === 'get_mode_data' && call.args.mode === 'political').map((call) => call.args.date);
		assert.deepEqual(dataDates, [LATER], 'only the latest request loads mode data');
		// At the later date Kalmar (3) is Swedish.
		const kalmar = await pagePointOf(0, 6);
		await page.mouse.move(kalmar.x, kalmar.y);
		await hoverLabel().filter({ hasText: /^Sweden$/ }).waitFor();
	});

	test('a 3-pixel press is a click that opens the province; a 5-pixel drag pans and opens nothing', async () => {
		await openEditor();
		const stockholm = await pagePointOf(6, 4);
		// The fitted map fills the canvas's width, so its left edge is the canvas's.
		const leftEdge = { x: (await canvas().boundingBox()).x + 2, y: stockholm.y };
		assert.notDeepEqual(await colourAt(leftEdge), [0, 0, 0]);
		await pressMoveRelease(stockholm, 5);
		await page.waitForTimeout(300);
		assert.equal(await page.locator('[data-window-id]').count(), 0, 'a pan opens no view');
		assert.deepEqual(await colourAt(leftEdge), [0, 0, 0], 'the pan moved the map 5 pixels to the right');

		await pressMoveRelease({ x: stockholm.x + 5, y: stockholm.y }, 3);
		await windowNamed(page, 'Province #2').waitFor();
		await shoot('province-opened');
	});

	test('the wheel zooms out about the pointer and the zoom shows in the menu bar', async () => {
		await openEditor();
		const zoom = page.getByText(/^\d+%$/);
		const fitted = Number((await zoom.innerText()).replace('%', ''));
		const stockholm = await pagePointOf(6, 4);
		await page.mouse.move(stockholm.x, stockholm.y);
		// Hovering darkens the province under the pointer: 200, 200, 196 under black at alpha 60.
		await page.waitForFunction(() => new Promise((resolve) => requestAnimationFrame(() => resolve(true))));
		const colour = await colourAt(stockholm);
		assert.deepEqual(colour, [153, 153, 150]);
		await page.mouse.wheel(0, 300);
		await page.waitForFunction((start) => {
			const shown = [...document.querySelectorAll('*')].find((el) => /^\d+%$/.test(el.textContent ?? '') && el.children.length === 0);
			return shown && Number(shown.textContent.replace('%', '')) < start;
		}, fitted);
		assert.deepEqual(await colourAt(stockholm), colour, 'the province under the pointer stays under it');
	});

	test('a pending owner repaints its province at once, undo restores it, and a save keeps it without a reload', async () => {
		// Sweden owns Stockholm in the mod, so it is a group of the political mode.
		await writeFile(path.join(session.mod, 'history/provinces/2 - Stockholm.txt'), 'owner = SWE\n');
		await openEditor();
		// Uppsala (1) is Danish in the mod. Its pixel (3, 3) is no border pixel.
		const uppsala = await pagePointOf(3, 3);
		await page.mouse.click(uppsala.x, uppsala.y);
		const view = windowNamed(page, 'Province #1');
		await view.getByRole('heading', { name: /^Uppsala #1/ }).waitFor();
		await modeButton('Political').click();
		await shownMode('political');
		assert.deepEqual(await colourAt(uppsala), DANISH);

		const setOwner = async (tag) => {
			await view.getByRole('button', { name: 'Edit Owner' }).click();
			await view.getByRole('textbox', { name: 'Owner tag' }).fill(tag);
			await page.keyboard.press('Enter');
		};
		const colourBecomes = (colour) => mapColourBecomes(page, uppsala, colour);
		await setOwner('SWE');
		await colourBecomes(SWEDISH);
		await shoot('pending-owner');
		await page.keyboard.press('Control+z');
		await colourBecomes(DANISH);
		await page.keyboard.press('Control+y');
		await colourBecomes(SWEDISH);

		const rendersBefore = commandCalls.filter((call) => call.name === 'render_map_mode').length;
		await saveAndWait(page);
		await page.mouse.move(uppsala.x, uppsala.y);
		await page.mouse.move(uppsala.x + 2, uppsala.y);
		await hoverLabel().filter({ hasText: /^Sweden$/ }).waitFor();
		// The saved repaint is the new reference: away from the pointer the province stays Swedish.
		const sea = await pagePointOf(12, 6);
		await page.mouse.move(sea.x, sea.y);
		await colourBecomes(SWEDISH);
		assert.equal(commandCalls.filter((call) => call.name === 'render_map_mode').length, rendersBefore, 'the save needs no new image');
	});

	test('"View Only" is shown for terrain and heightmap only', async () => {
		await openEditor();
		const badged = await page
			.getByRole('button')
			.filter({ hasText: 'View Only' })
			.evaluateAll((buttons) => buttons.map((button) => button.textContent.replace('View Only', '').trim()));
		assert.deepEqual(badged.sort(), ['Heightmap', 'Terrain']);
	});
});
