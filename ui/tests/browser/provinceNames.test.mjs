// Browser tests of the province-name views against rk-diverar-serve on a copy of testdata (mods/main_mod on
// install): from Uppsala's namers strip to Sweden's names, where one name is typed with a capital and one picked
// on the map, both saved into the mod and then shown in Visby's and Turku's strips; a culture's name changed
// and left pending beside its group's names; at 1280x800 and 1920x1080.
import assert from 'node:assert/strict';
import { readFile } from 'node:fs/promises';
import path from 'node:path';
import { describe, test } from 'node:test';
import { assertNoOverflow, saveAndWait, undoLabel, windowNamed } from './editorPage.mjs';
import { testdataSessionForTests } from './harness.mjs';
import { mapPointOnPage, openMapEditor } from './mapPage.mjs';

const SHOTS = '/tmp/rk-province-names-shots';

let page;

const session = testdataSessionForTests({ shots: SHOTS });

async function openEditor(viewport) {
	page = await openMapEditor(session, viewport);
}

/** Clicks map pixel (x, y) of the fitted testdata map. */
async function clickMap(x, y) {
	const point = await mapPointOnPage(page, x, y);
	await page.mouse.click(point.x, point.y);
}

/** The province view opened by a click on the map, once its namers strip (or its absence) is settled. */
async function provinceFromMap(x, y, id) {
	await clickMap(x, y);
	const view = windowNamed(page, `Province #${id}`);
	await view.getByRole('heading', { name: new RegExp(`#${id}`) }).waitFor();
	return view;
}

const strip = (view) => view.locator('.province-name-assignments');
const namesEditor = (view, key) => view.getByRole('group', { name: `Province names for ${key}` });
const rowIds = (editor) => editor.locator('li .id').allInnerTexts();

const shoot = (name) => session.shoot(page, name);

describe('the province-name views', { timeout: 180000 }, () => {
	test('names typed and picked in a country view, saved, then shown in the province views at 1280x800', async () => {
		const viewport = { width: 1280, height: 800 };
		await openEditor(viewport);
		const uppsala = await provinceFromMap(3, 3, 1);
		// A culture, its group and a country name province 1, in that order.
		await strip(uppsala).filter({ hasText: /Upsaala.*·.*Uppland.*·.*Upsala/ }).waitFor();
		await strip(uppsala).getByTitle(/\(country\): Upsala$/).click();

		const country = windowNamed(page, 'SWE');
		const names = namesEditor(country, 'SWE');
		await names.getByText('Renames provinces for this country (SWE.txt).').waitFor();
		assert.deepEqual(await rowIds(names), ['#1', '#2', '#3', '#4']);
		await names.getByText('⌂ Calmar slott').waitFor();

		await names.getByRole('button', { name: '＋ Add' }).click();
		const form = names.getByRole('form', { name: 'New province name' });
		for (const [id, name, message] of [
			['abc', 'Wisby', 'Enter a valid province id.'],
			['3', 'Wisby', 'Province #3 already has a name here.'],
			['5', ' ', 'Enter a name.'],
			['5', 'Wis"by', 'Names cannot hold a double quote (").']
		]) {
			await form.getByRole('textbox', { name: 'Province id' }).fill(id);
			await form.getByRole('textbox', { name: 'Name', exact: true }).fill(name);
			await form.getByRole('button', { name: '✓' }).click();
			await names.getByRole('alert').filter({ hasText: message }).waitFor();
		}
		await form.getByRole('textbox', { name: 'Name', exact: true }).fill('Wisby');
		await form.getByRole('textbox', { name: 'Capital', exact: true }).fill('Wisby borg');
		await form.getByRole('textbox', { name: 'Capital', exact: true }).press('Enter');
		await form.waitFor({ state: 'detached' });
		assert.deepEqual(await rowIds(names), ['#1', '#2', '#3', '#4', '#5']);
		assert.equal(await undoLabel(page), 'Undo Name province #5 in SWE');

		const hint = page.getByRole('status').filter({ hasText: 'Click a province to pick it' });
		await names.getByRole('button', { name: 'Pick on map' }).click();
		await hint.getByRole('button', { name: 'Cancel (Esc)' }).click();
		await hint.waitFor({ state: 'detached' });
		await names.getByRole('button', { name: 'Pick on map' }).click();
		await hint.waitFor();
		await shoot('pick-armed-1280');
		// Turku (6) at (9, 2) lies clear of the mode list and the window; the click picks it instead of opening its view.
		await clickMap(9, 2);
		await hint.waitFor({ state: 'detached' });
		assert.equal(await form.getByRole('textbox', { name: 'Province id' }).inputValue(), '6');
		assert.equal(await windowNamed(page, 'Province #6').count(), 0);
		await form.getByRole('textbox', { name: 'Name', exact: true }).fill('Åbo');
		await form.getByRole('button', { name: '✓' }).click();
		assert.deepEqual(await rowIds(names), ['#1', '#2', '#3', '#4', '#5', '#6']);
		await assertNoOverflow(country);
		await shoot('country-names-1280');

		await saveAndWait(page);
		const saved = await readFile(path.join(session.mod, 'common/province_names/SWE.txt'), 'latin1');
		assert.match(saved, /^1 = Upsala$/m);
		assert.match(saved, /^5 = \{ "Wisby" "Wisby borg" \}$/m);
		assert.match(saved, /^6 = "Åbo"$/m);

		// The docked windows cover Visby's pixels.
		const windows = page.locator('[data-window-id]');
		while ((await windows.count()) > 0) await windows.last().getByRole('button', { name: 'Close window' }).click();
		const visby = await provinceFromMap(11, 6, 5);
		await strip(visby).getByTitle('Sweden (country): Wisby · capital: Wisby borg').waitFor();
		const turku = await provinceFromMap(9, 2, 6);
		await strip(turku).getByTitle('Sweden (country): Åbo').waitFor();
		await shoot('province-strip-1280');
	});

	test('a culture name changed and left pending beside its group names at 1920x1080', async () => {
		const viewport = { width: 1920, height: 1080 };
		await openEditor(viewport);
		const uppsala = await provinceFromMap(3, 3, 1);
		// The culture group is plain text; the culture opens its view.
		await strip(uppsala).getByTitle(/\(culture group\): Uppland$/).waitFor();
		assert.equal(await strip(uppsala).getByRole('button', { name: /scandinavian/i }).count(), 0);
		await strip(uppsala).getByTitle(/\(culture\): Upsaala$/).click();

		const culture = page.locator('[data-window-id]').filter({ has: page.getByRole('region', { name: 'Culture swedish' }) });
		const own = namesEditor(culture, 'swedish');
		const group = namesEditor(culture, 'scandinavian');
		await own.getByText('Renames provinces for this culture (swedish.txt).').waitFor();
		await group.getByText('Renames provinces for this culture group (scandinavian.txt).').waitFor();
		assert.deepEqual(await rowIds(own), ['#1', '#6']);
		assert.deepEqual(await rowIds(group), ['#1']);

		await own.getByRole('searchbox', { name: 'Search id or name' }).fill('bo');
		assert.deepEqual(await rowIds(own), ['#6']);
		await own.getByRole('button', { name: 'Edit the name of province #6' }).click();
		const name = own.getByRole('textbox', { name: 'Name of province #6' });
		await name.fill('Turku "Åbo"');
		await name.press('Enter');
		await own.getByRole('alert').filter({ hasText: 'Names cannot hold a double quote' }).waitFor();
		await name.fill('Turku');
		await name.press('Enter');
		await own.getByText('No matches.').waitFor();
		await own.getByRole('searchbox', { name: 'Search id or name' }).fill('tur');
		await own.getByText('Turku', { exact: true }).waitFor();
		assert.equal(await undoLabel(page), 'Undo Rename province #6 in swedish');
		await own.getByRole('searchbox', { name: 'Search id or name' }).fill('');
		await assertNoOverflow(culture);
		await shoot('culture-names-1920');
	});
});
