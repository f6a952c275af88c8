// Browser tests of the colonial regions and trade companies modes against rk-diverar-serve on a copy of testdata
// (mods/main_mod on install): a set selected, provinces painted into it from another set and out of it, a set
// made on an owned province, renamed and given a weight row, the save writing all of it and the map and the
// checks following; the catalogue's colonial search; at 1280x800 and 1920x1080.
import assert from 'node:assert/strict';
import { readFile } from 'node:fs/promises';
import path from 'node:path';
import { describe, test } from 'node:test';
import { openEntityWindow, saveAndWait, undoLabel, windowNamed } from './editorPage.mjs';
import { copyTestdataProject, testdataSessionForTests } from './harness.mjs';
import { mapPixelBecomes, mapPointOnPage, openMapEditor, showMapMode, strokeMap } from './mapPage.mjs';

const SHOTS = '/tmp/rk-colonial-shots';

let page;

const session = testdataSessionForTests({ shots: SHOTS });
const shoot = (name) => session.shoot(page, name);
const toolBar = (lead) => page.getByRole('toolbar').filter({ hasText: lead });
const panelOf = (key) => page.locator(`[data-colonial="${key}"]`);
const provinceCount = (panel, count) => panel.locator('.field-row').filter({ hasText: 'Provinces' }).filter({ hasText: String(count) });

async function clickPixel([x, y]) {
	const point = await mapPointOnPage(page, x, y);
	await page.mouse.click(point.x, point.y);
}

/** The map with no selection and the pointer off it, so that a province shows its own colour. */
async function unselected() {
	// Escape in a window would close its tab: the keys go to the map.
	await page.evaluate(() => document.activeElement instanceof HTMLElement && document.activeElement.blur());
	for (let i = 0; i < 3; i++) await page.keyboard.press('Escape');
	await page.mouse.move(2, 2);
}

/** A project of its own for a test that saves. */
async function openOwnProject(name, viewport) {
	Object.assign(session, await copyTestdataProject(path.join(session.home, `${name}-${viewport.width}`)));
	page = await openMapEditor(session, viewport, { brushSize: 1 });
}

const readMod = (file) => readFile(path.join(session.mod, file), 'utf8');

// Non-border pixels: Uppsala (1), Stockholm (2), Kalmar (3), Gävle (4), Visby (5), Turku (6), the Baltic Sea (7).
const UPPSALA = [2, 3];
const STOCKHOLM = [6, 4];
const KALMAR = [1, 6];
const GAVLE = [6, 1];
const VISBY = [10, 6];
const TURKU = [10, 3];
const SEA = [12, 4];

describe('the colonial modes', { timeout: 300000 }, () => {
	for (const viewport of [
		{ width: 1280, height: 800 },
		{ width: 1920, height: 1080 }
	]) {
		test(`colonial regions painted, made, renamed, weighted and saved at ${viewport.width}x${viewport.height}`, async () => {
			await openOwnProject('regions', viewport);
			await showMapMode(page, 'Colonial Regions', 'colonial_regions');

			// Stockholm's region opens in its view.
			await clickPixel(STOCKHOLM);
			const baltic = panelOf('colonial_baltic');
			await baltic.waitFor();
			// Its window is captioned with the key; the name is the first rule's.
			await windowNamed(page, 'colonial_baltic').waitFor();
			assert.equal(await baltic.getByRole('textbox', { name: 'Name', exact: true }).inputValue(), 'Baltic Coast');
			await provinceCount(baltic, 4).waitFor();
			await baltic.getByRole('group', { name: 'Trade goods' }).getByRole('spinbutton', { name: 'fish weight' }).waitFor();
			await baltic.getByText('Unmodeled keys, preserved untouched on save.').waitFor({ state: 'attached' });
			// The colour editor opens from a swatch near the window's right edge without being cut off by it.
			await baltic.getByRole('button', { name: 'Edit color' }).click();
			const hex = await page.getByRole('textbox', { name: 'Hex' }).boundingBox();
			const frame = await windowNamed(page, 'colonial_baltic').boundingBox();
			assert.ok(hex.x + hex.width <= frame.x + frame.width, `the hex field ends at ${hex.x + hex.width}, the window at ${frame.x + frame.width}`);
			await page.getByRole('button', { name: 'Close', exact: true }).click();
			await page.getByRole('textbox', { name: 'Hex' }).waitFor({ state: 'detached' });

			// Turku is the Gulf's: painting it in moves it.
			await toolBar('Editing colonial_baltic').getByRole('button', { name: /Add$/ }).click();
			await page.getByRole('status').filter({ hasText: 'Click and drag to paint provinces into this entry.' }).waitFor();
			await strokeMap(page, TURKU);
			assert.equal(await undoLabel(page), 'Undo Add provinces to colonial_baltic');
			await provinceCount(baltic, 5).waitFor();
			await toolBar('Editing colonial_baltic').getByRole('button', { name: /Remove$/ }).click();
			// Stockholm is listed twice: one listing goes, the other keeps it in the region.
			await strokeMap(page, STOCKHOLM);
			assert.equal(await undoLabel(page), 'Undo Remove provinces from colonial_baltic');
			await provinceCount(baltic, 4).waitFor();
			await shoot(`regions-painted-${viewport.width}`);

			// A region made on Gävle, which Gotland holds.
			await unselected();
			await toolBar('Colonial Regions').getByRole('button', { name: /Create Region$/ }).click();
			await page.getByRole('status').filter({ hasText: 'Click the starting province for the new colonial region · Esc cancels' }).waitFor();
			await clickPixel(SEA);
			await clickPixel(GAVLE);
			const name = page.getByRole('textbox', { name: 'Colonial region' });
			await name.waitFor();
			assert.equal(await name.inputValue(), 'New Colonial Region');
			await name.fill('Québec');
			await name.press('Enter');
			await toolBar('Editing colonial_que_bec').waitFor();
			assert.equal(await undoLabel(page), 'Undo Create colonial Québec');

			// Its view takes the Baltic's place; renamed there.
			const window = windowNamed(page, 'colonial_que_bec');
			await window.waitFor();
			await provinceCount(panelOf('colonial_que_bec'), 1).waitFor();
			await panelOf('colonial_que_bec').getByRole('textbox', { name: 'Name', exact: true }).fill('Nouvelle France');
			assert.equal(await undoLabel(page), 'Undo Rename colonial_que_bec');
			// With no view showing it, the selected set's panel floats over the map, titled with its pending name.
			await window.getByRole('button', { name: 'Close window' }).click();
			await window.waitFor({ state: 'detached' });
			const quebec = panelOf('colonial_que_bec');
			await page.getByText('Nouvelle France', { exact: true }).waitFor();
			await shoot(`regions-floating-${viewport.width}`);
			const goods = quebec.getByRole('group', { name: 'Trade goods' });
			await goods.getByRole('combobox').click();
			await page.getByRole('option', { name: /grain/i }).click();
			await goods.getByRole('spinbutton', { name: 'grain weight' }).waitFor();
			assert.equal(await undoLabel(page), 'Undo Add grain to trade_goods');
			// A typed value shows what the save writes: whole and at least 0, even when that is the value shown before.
			const size = quebec.getByRole('spinbutton', { name: 'Native size' });
			for (const [typed, shown] of [
				['-4', '0'],
				['2.6', '3']
			]) {
				await size.fill(typed);
				await size.press('Tab');
				assert.equal(await size.inputValue(), shown);
			}
			// A rule added to it is named as the region is shown, not after its name key.
			await quebec.getByRole('button', { name: '+ Add naming rule' }).click();
			assert.equal(await quebec.getByRole('listitem', { name: 'Naming rule #2' }).getByRole('textbox', { name: 'Rule name' }).inputValue(), 'Nouvelle France');
			await shoot(`regions-created-${viewport.width}`);
			await unselected();
			// The new region's group has a colour of its key, but the map shows the scaffold's own.
			await mapPixelBecomes(page, GAVLE, [150, 150, 150]);
			await mapPixelBecomes(page, TURKU, [10, 20, 30]);
			// With nothing selected a colonial view lists every colonial issue; Gotland still has its province.
			const gotland = await openEntityWindow(page, { kind: 'Colonial', query: 'gotland', item: 'Colonial Gotland', caption: 'colonial_gotland' });
			const strip = gotland.getByRole('region', { name: 'Colonial region' });
			await strip.getByText('Province 2 is in 2 colonial regions', { exact: false }).waitFor();
			assert.equal(await strip.getByText('has no provinces', { exact: false }).count(), 0);

			await saveAndWait(page);
			const created = await readMod('common/colonial_regions/zz_rktoolkit_colonial_regions.txt');
			assert.match(created, /colonial_que_bec = \{[\s\S]*trade_goods = \{\s*grain = 1\s*\}[\s\S]*provinces = \{\s*4\s*\}[\s\S]*name = "COLONIAL_QUE_BEC_Name"/);
			const names = await readMod('localisation/replace/zz_rktoolkit_l_english.yml');
			assert.match(names, /COLONIAL_QUE_BEC_Name:\d* "Nouvelle France"/);
			assert.match(names, /COLONIAL_QUE_BEC_Name2:\d* "Nouvelle France"/);
			assert.match(created, /native_size = 3/);
			assert.doesNotMatch(await readMod('common/colonial_regions/Extra.TXT'), /provinces = \{\s*4\s*\}/);
			const regions = await readMod('common/colonial_regions/00_colonial_regions.txt');
			const balticBlock = /colonial_baltic = \{[\s\S]*?provinces = \{([^}]*)\}/.exec(regions)[1];
			assert.deepEqual(balticBlock.trim().split(/\s+/).filter((word) => /^\+?\d+$/.test(word)), ['1', '2', '+3', '6']);
			// The map keeps the saved colours, and the checks run again on the saved files.
			await mapPixelBecomes(page, GAVLE, [150, 150, 150]);
			await mapPixelBecomes(page, TURKU, [10, 20, 30]);
			await strip.getByText('"Colonial Gotland" has no provinces', { exact: false }).waitFor();
			assert.equal(await strip.getByText('Province 2 is in 2 colonial regions', { exact: false }).count(), 0);
			await shoot(`regions-saved-${viewport.width}`);
		});

		test(`trade companies painted, made and saved at ${viewport.width}x${viewport.height}`, async () => {
			await openOwnProject('companies', viewport);
			await showMapMode(page, 'Trade Companies', 'trade_companies');
			await clickPixel(KALMAR);
			const sound = panelOf('trade_company_sound');
			await sound.waitFor();
			await sound.getByRole('button', { name: 'investments…' }).waitFor();
			assert.equal(await sound.getByRole('group', { name: 'Trade goods' }).count(), 0);
			await provinceCount(sound, 2).waitFor();

			// Uppsala is the North company's.
			await toolBar('Editing trade_company_sound').getByRole('button', { name: /Add$/ }).click();
			await strokeMap(page, UPPSALA);
			await provinceCount(sound, 3).waitFor();
			await toolBar('Editing trade_company_sound').getByRole('button', { name: /Remove$/ }).click();
			await strokeMap(page, VISBY);
			await provinceCount(sound, 2).waitFor();

			await unselected();
			await toolBar('Trade Companies').getByRole('button', { name: /Create Company$/ }).click();
			await clickPixel(STOCKHOLM);
			const name = page.getByRole('textbox', { name: 'Trade company' });
			await name.fill('');
			await name.press('Enter');
			await toolBar('Editing trade_company_new_trade_company').waitFor();
			assert.equal(await undoLabel(page), 'Undo Create trade_company New Trade Company');
			await shoot(`companies-created-${viewport.width}`);

			await saveAndWait(page);
			const companies = await readMod('common/trade_companies/00_trade_companies.txt');
			assert.match(companies, /trade_company_sound = \{[\s\S]*?provinces = \{\s*3\s+1\s*\}/);
			assert.match(companies, /trade_company_north = \{\s*provinces = \{\s*\}/);
			const created = await readMod('common/trade_companies/zz_rktoolkit_trade_companies.txt');
			assert.match(created, /trade_company_new_trade_company = \{[\s\S]*provinces = \{\s*2\s*\}/);
			await unselected();
			await mapPixelBecomes(page, STOCKHOLM, [150, 150, 150]);
		});
	}

	test('an undone creation leaves no set selected to paint into', async () => {
		page = await openMapEditor(session, { width: 1280, height: 800 });
		await showMapMode(page, 'Colonial Regions', 'colonial_regions');
		await toolBar('Colonial Regions').getByRole('button', { name: /Create Region$/ }).click();
		await clickPixel(VISBY);
		await page.getByRole('textbox', { name: 'Colonial region' }).press('Enter');
		await toolBar('Editing colonial_new_colonial_region').waitFor();
		await page.keyboard.press('Control+z');
		// Its brushes would queue edits of a block the save cannot find.
		await toolBar('Colonial Regions').getByRole('button', { name: /Create Region$/ }).waitFor();
		assert.equal(await toolBar('Editing colonial_new_colonial_region').count(), 0);
		assert.equal(await undoLabel(page), 'Undo');
	});

	test('the catalogue finds a colonial region and shows it on its map', async () => {
		page = await openMapEditor(session, { width: 1280, height: 800 });
		const view = await openEntityWindow(page, { kind: 'Colonial', query: 'baltic', item: 'Baltic Coast', caption: 'colonial_baltic' });
		await view.waitFor();
		await page.locator('canvas[data-mode="colonial_regions"][data-ready]').waitFor();
		await panelOf('colonial_baltic').waitFor();
		await toolBar('Editing colonial_baltic').waitFor();
		await shoot('catalogue-1280');
	});
});
