// Browser tests of colours chosen in the religion and culture views against rk-diverar-serve on a copy of
// testdata (mods/main_mod on install, with histories of its own for Kalmar, Gävle and Turku): the religion
// view's map button shows the religion map, and a colour chosen for Catholic repaints its provinces at once; a
// map colour chosen for Finnish repaints the culture map and is kept for the project, and one chosen for Sami and
// cleared gives the map back Sami's own colour; at 1280x800 and 1920x1080.
import assert from 'node:assert/strict';
import { mkdir, writeFile } from 'node:fs/promises';
import path from 'node:path';
import { before, describe, test } from 'node:test';
import { openEntityWindow } from './editorPage.mjs';
import { copyTestdataProject, sessionForTests, shellCall } from './harness.mjs';
import { mapColourAt, mapColourBecomes, mapPointOnPage, showMapEditor, showMapMode } from './mapPage.mjs';

const SHOTS = '/tmp/rk-panel-colour-shots';

let install;
let mod;
let page;

// The mod replaces the province histories: these give three provinces their culture and religion.
const HISTORIES = {
	'3 - Kalmar.txt': 'owner = SWE\nculture = swedish\nreligion = catholic\n',
	'4 - Gavle.txt': 'owner = SWE\nculture = sami\nreligion = norse_pagan\n',
	'6 - Turku.txt': 'owner = SWE\nculture = finnish\nreligion = catholic\n'
};

const session = sessionForTests({
	prepareHome: async (folder) => {
		({ install, mod } = await copyTestdataProject(folder));
		for (const [file, text] of Object.entries(HISTORIES)) await writeFile(path.join(mod, 'history/provinces', file), text);
	}
});

before(() => mkdir(SHOTS, { recursive: true }));

// Non-border pixels of Turku (6: Finnish, Catholic), Kalmar (3: Swedish, Catholic) and Gävle (4: Sami, Norse).
const TURKU = [10, 3];
const KALMAR = [1, 6];
const GAVLE = [6, 1];

const colourAt = async ([x, y]) => mapColourAt(page, await mapPointOnPage(page, x, y));
const colourBecomes = async ([x, y], colour) => mapColourBecomes(page, await mapPointOnPage(page, x, y), colour);

/** Opens the view's colour picker and types the colour into its hex field. */
async function chooseColour(view, hex) {
	await view.getByRole('button', { name: 'Edit color' }).click();
	const field = view.getByRole('textbox', { name: 'Hex' });
	await field.fill(hex);
	await field.press('Enter');
	// A click beside the editor, low on the page, closes it.
	const beside = view.getByRole('button', { name: 'Close', exact: true });
	const box = await beside.boundingBox();
	await beside.click({ position: { x: box.width / 2, y: box.height - 4 } });
}

async function shoot(name) {
	await page.screenshot({ path: path.join(SHOTS, `${name}.png`) });
}

describe('colours chosen in the religion and culture views', { timeout: 120000 }, () => {
	for (const viewport of [
		{ width: 1280, height: 800 },
		{ width: 1920, height: 1080 }
	]) {
		test(`a religion colour choice recolouring the map at ${viewport.width}x${viewport.height}`, async () => {
			({ page } = await session.newPage(viewport));
			await showMapEditor(page, session.launchUrl, { install, mod });
			const religion = await openEntityWindow(page, { kind: 'Religion', query: 'Cath', item: 'Catholic', caption: 'catholic' });
			await religion.getByRole('button', { name: 'Show on map' }).click();
			await page.locator('canvas[data-mode="religion"][data-ready]').waitFor();
			const norse = await colourAt(GAVLE);

			await chooseColour(religion, '#d01020');
			await colourBecomes(TURKU, [208, 16, 32]);
			assert.deepEqual(await colourAt(KALMAR), [208, 16, 32]);
			assert.deepEqual(await colourAt(GAVLE), norse);
			await shoot(`religion-colour-${viewport.width}`);

			// The colour stays with the religion when the map shows another mode and comes back; docked, the
			// view leaves the mode list free.
			await religion.getByRole('button', { name: 'Dock right' }).click();
			await showMapMode(page, 'Political', 'political');
			await religion.getByRole('button', { name: 'Show on map' }).click();
			await page.locator('canvas[data-mode="religion"][data-ready]').waitFor();
			await colourBecomes(TURKU, [208, 16, 32]);
		});

		test(`a culture map colour recolouring the map and kept for the project at ${viewport.width}x${viewport.height}`, async () => {
			({ page } = await session.newPage(viewport));
			await showMapEditor(page, session.launchUrl, { install, mod });
			await showMapMode(page, 'Culture', 'culture');
			const swedish = await colourAt(KALMAR);
			const culture = await openEntityWindow(page, { kind: 'Culture', query: 'Finn', item: 'Finnish', caption: 'finnish' });
			const colour = viewport.width === 1280 ? [20, 160, 200] : [30, 170, 90];
			await chooseColour(culture, `#${colour.map((c) => c.toString(16).padStart(2, '0')).join('')}`);
			await colourBecomes(TURKU, colour);
			assert.deepEqual(await colourAt(KALMAR), swedish);
			assert.deepEqual(await shellCall('get_culture_color_override', { modPath: mod, key: 'finnish' }), colour);
			await shoot(`culture-colour-${viewport.width}`);
		});

		test(`a cleared culture map colour giving the map back the culture's own at ${viewport.width}x${viewport.height}`, async () => {
			({ page } = await session.newPage(viewport));
			await showMapEditor(page, session.launchUrl, { install, mod });
			await showMapMode(page, 'Culture', 'culture');
			const own = await colourAt(GAVLE);
			const culture = await openEntityWindow(page, { kind: 'Culture', query: 'Sami', item: 'Sami', caption: 'sami' });
			await chooseColour(culture, '#c83c14');
			await colourBecomes(GAVLE, [200, 60, 20]);

			await culture.getByRole('button', { name: 'Clear', exact: true }).click();
			await colourBecomes(GAVLE, own);
			assert.equal(await shellCall('get_culture_color_override', { modPath: mod, key: 'sami' }), null);
			await culture.getByRole('button', { name: 'Clear', exact: true }).waitFor({ state: 'detached' });
			await shoot(`culture-cleared-${viewport.width}`);
			// The mode drawn again from the files and the settings keeps the culture's own colour.
			await culture.getByRole('button', { name: 'Dock right' }).click();
			await showMapMode(page, 'Political', 'political');
			await showMapMode(page, 'Culture', 'culture');
			assert.deepEqual(await colourAt(GAVLE), own);
		});
	}
});
