// Browser tests of the culture and religion views against rk-diverar-serve on a copy of testdata
// (mods/main_mod on install, with one province history of its own that uses Swedish and Catholic): a culture
// opened from the catalogue, a sample province followed, a new culture group and a new religion group queued,
// saved and read back; at 1280x800 and 1920x1080.
import assert from 'node:assert/strict';
import { mkdir, readFile, writeFile } from 'node:fs/promises';
import path from 'node:path';
import { before, describe, test } from 'node:test';
import { assertNoOverflow, chip, pick, saveAndWait, undoLabel, windowNamed } from './editorPage.mjs';
import { copyTestdataProject, sessionForTests, shellCall, showEditor } from './harness.mjs';

const SHOTS = '/tmp/d-shots';

const session = sessionForTests();
let install;
let mod;
let page;

before(() => mkdir(SHOTS, { recursive: true }));

/** A project of its own for each test, with Stockholm's history in the mod. */
async function openProject(viewport) {
	({ install, mod } = await copyTestdataProject(path.join(session.home, `project-${viewport.width}`)));
	await writeFile(path.join(mod, 'history/provinces/2 - Stockholm.txt'), 'owner = SWE\nculture = swedish\nreligion = catholic\n');
	({ page } = await session.newPage(viewport));
	await showEditor(page, session.launchUrl, { installPath: install, modPath: mod, projectName: 'Main Mod' });
	await chip(page).filter({ hasNotText: '…' }).waitFor();
	await pick(page, 'View', 'Edits');
}

/** Opens the catalogue in a new tab and the entity of `kind` named `name`; its window is titled `key`. */
async function openFromCatalogue(kind, query, name, key) {
	await page.getByRole('button', { name: 'New tab (Ctrl+T)' }).last().click();
	const launcher = windowNamed(page, 'New tab');
	await launcher.getByRole('button', { name: new RegExp(`^${kind}`) }).click();
	await launcher.getByRole('searchbox', { name: `Search ${kind.toLowerCase()}s…` }).fill(query);
	await launcher.getByRole('button', { name: new RegExp(`^${name}`) }).first().click();
	const view = windowNamed(page, key);
	await view.getByRole('heading', { name: new RegExp(`^${name}`) }).waitFor();
	return view;
}

async function shoot(name) {
	await page.screenshot({ path: path.join(SHOTS, `${name}.png`) });
}

async function createGroup(view, kind, name) {
	await view.getByRole('button', { name: `New ${kind} group…` }).click();
	const form = view.getByRole('form', { name: `New ${kind} group` });
	await form.getByRole('textbox', { name: 'Display name' }).fill(name);
	await form.getByRole('button', { name: 'Create' }).click();
	await form.waitFor({ state: 'detached' });
}

describe('the culture and religion views', { timeout: 120000 }, () => {
	for (const viewport of [
		{ width: 1280, height: 800 },
		{ width: 1920, height: 1080 }
	]) {
		test(`a culture's sample province followed, a culture group and a religion group created and saved (${viewport.width})`, async () => {
			await openProject(viewport);
			const culture = await openFromCatalogue('Culture', 'Swed', 'Swedish', 'swedish');
			await culture.getByText('common/cultures/00_cultures.txt').first().waitFor();
			// Denmark accepts Swedish; Stockholm is the mod's one Swedish province.
			await culture.getByRole('button', { name: 'DAN', exact: true }).waitFor();
			await assertNoOverflow(culture);
			await shoot(`culture-${viewport.width}`);

			await culture.getByRole('button', { name: '#2', exact: true }).click();
			await windowNamed(page, 'Province #2').getByRole('heading', { name: /^Stockholm #2/ }).waitFor();

			await createGroup(culture, 'culture', 'Nova Gothic!');
			assert.equal(await undoLabel(page), 'Undo New culture group Nova Gothic!');

			const religion = await openFromCatalogue('Religion', 'Cath', 'Catholic', 'catholic');
			await religion.getByText('common/religions/00_religions.txt').first().waitFor();
			await religion.getByRole('button', { name: '#2', exact: true }).waitFor();
			await createGroup(religion, 'religion', 'Old Faith');
			assert.equal(await undoLabel(page), 'Undo New religion group Old Faith');
			await assertNoOverflow(religion);
			await shoot(`religion-${viewport.width}`);

			await saveAndWait(page);
			const cultures = await readFile(path.join(mod, 'common/cultures/00_cultures.txt'), 'latin1');
			assert.match(cultures, /^# Cultures of the north/);
			assert.match(cultures, /\nnova_gothic = \{\n\tgraphical_culture = westerngfx\n/);
			const religions = await readFile(path.join(mod, 'common/religions/00_religions.txt'), 'latin1');
			assert.match(religions, /\nold_faith = \{\n/);
			const groups = await shellCall('list_culture_groups', { installPath: install, modPath: mod });
			assert.deepEqual(groups.at(-1), { key: 'nova_gothic', name: 'Nova Gothic!' });
			const religionGroups = await shellCall('list_religion_groups', { installPath: install, modPath: mod });
			assert.deepEqual(religionGroups.at(-1), { key: 'old_faith', name: 'Old Faith' });
		});
	}
});
