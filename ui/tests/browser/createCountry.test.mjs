// Browser tests of the political mode's Create Country tool against rk-diverar-serve on a copy of testdata
// (mods/main_mod on install): the sea refused, a country founded at a clicked capital, shown, selected and its
// panel open with its seed, undone and founded again, then saved and read back through the dispatcher; two
// countries founded in a row and saved together; at 1280x800 and 1920x1080.
import assert from 'node:assert/strict';
import { readdir, readFile, stat, writeFile } from 'node:fs/promises';
import path from 'node:path';
import { describe, test } from 'node:test';
import { saveAndWait, undoLabel } from './editorPage.mjs';
import { copyTestdataProject, shellCall, shootAtBothSizes, testdataSessionForTests } from './harness.mjs';
import { mapPixelBecomes, mapPixelColour, mapPointOnPage, openMapEditor, showMapMode } from './mapPage.mjs';

const SHOTS = '/tmp/rk-create-country-shots';

let page;

const session = testdataSessionForTests({ shots: SHOTS });

const toolBar = () => page.getByRole('toolbar').filter({ has: page.getByRole('button', { name: /\+HRE$/ }) });
const createButton = () => toolBar().getByRole('button', { name: /Create Country$/ });
const hint = () => page.getByRole('status').filter({ hasText: 'Click on capital province · Esc cancels' });
const nameField = () => page.getByRole('textbox', { name: 'Country' });
const shoot = (name) => session.shoot(page, name);

async function clickPixel([x, y]) {
	const point = await mapPointOnPage(page, x, y);
	await page.mouse.click(point.x, point.y);
}

// Founds a country named `name` at the pixel's province: its panel, showing the seed of an unsaved country.
async function found(pixel, name, tag) {
	await createButton().click();
	await hint().waitFor();
	await clickPixel(pixel);
	await nameField().fill(name);
	await nameField().press('Enter');
	const panel = page.getByRole('region', { name: `Country ${tag}` });
	await panel.getByText('New country — save the project to edit all its fields.').waitFor();
	return panel;
}

// Non-border pixels of Turku (6, no history file in the mod), Gävle (4, none either) and of the Baltic Sea (7).
const TURKU = [10, 3];
const GAVLE = [6, 1];
const SEA = [13, 3];

describe('the Create Country tool', { timeout: 300000 }, () => {
	for (const viewport of [
		{ width: 1280, height: 800 },
		{ width: 1920, height: 1080 }
	]) {
		test(`a country founded on the map, undone, founded again and saved at ${viewport.width}x${viewport.height}`, async () => {
			// A project of its own: the save writes the new country into it.
			Object.assign(session, await copyTestdataProject(path.join(session.home, `create-country-${viewport.width}`)));
			const project = { installPath: session.install, modPath: session.mod };
			// The plan the tool will be given: the same command, name and capital.
			const plan = await shellCall('prepare_country_scaffold', { ...project, capitalId: 6, name: 'Aboland', adjective: 'Abolandian' });
			// A second name of the same first letters takes the same tag once the first is undone.
			const again = await shellCall('prepare_country_scaffold', { ...project, capitalId: 6, name: 'Abolandia', adjective: 'Abolandian' });
			assert.equal(again.tag, plan.tag);
			page = await openMapEditor(session, viewport);
			await showMapMode(page, 'Political', 'political');

			await createButton().click();
			await hint().waitFor();
			await shoot(`create-armed-${viewport.width}`);
			// The sea is no capital: the tool keeps waiting.
			await clickPixel(SEA);
			await hint().waitFor();
			assert.equal(await nameField().isVisible(), false, 'no name field for the sea');

			await clickPixel(TURKU);
			assert.equal(await nameField().inputValue(), 'New Country');
			await shoot(`create-naming-${viewport.width}`);
			await nameField().fill('Aboland');
			await nameField().press('Enter');

			const panel = page.getByRole('region', { name: `Country ${plan.tag}` });
			await panel.getByText('New country — save the project to edit all its fields.').waitFor();
			await panel.getByText(`rgb(${plan.color.join(', ')})`).waitFor();
			await page.getByRole('toolbar').filter({ hasText: `Editing ${plan.tag}` }).waitFor();
			assert.equal(await undoLabel(page), 'Undo Create country Aboland');
			await shoot(`create-created-${viewport.width}`);

			// Undone, the country is no longer selected and its tag is free for the next one, whose name the
			// map's group takes over.
			await page.keyboard.press('Control+z');
			await createButton().waitFor();
			await createButton().click();
			await clickPixel(TURKU);
			await nameField().fill('Abolandia');
			await nameField().press('Enter');
			await page.getByRole('region', { name: `Country ${plan.tag}` }).getByText('Abolandia', { exact: true }).first().waitFor();
			await page.getByRole('toolbar').filter({ hasText: `Editing ${plan.tag}` }).waitFor();
			// Clear of the selection's shade (the first Escape closes the focused panel, the second clears the
			// selection), Turku shows in the new country's colour.
			await page.keyboard.press('Escape');
			await page.keyboard.press('Escape');
			await createButton().waitFor();
			await page.mouse.move(5, 5);
			await mapPixelBecomes(page, TURKU, plan.color);
			const turku = await mapPointOnPage(page, ...TURKU);
			await page.mouse.move(turku.x, turku.y);
			await page.getByRole('tooltip').filter({ hasText: /^Abolandia$/ }).waitFor();

			await saveAndWait(page);
			const countries = await shellCall('list_countries', project);
			assert.deepEqual(
				countries.find((entry) => entry.tag === plan.tag),
				{ tag: plan.tag, name: 'Abolandia', color: plan.color }
			);
			const tags = await readFile(path.join(session.mod, 'common/country_tags/zz_rktoolkit_countries.txt'), 'latin1');
			assert.equal(tags, `${plan.tag} = "countries/Abolandia.txt"\n`);
			const capital = await shellCall('get_province_political', { ...project, date: null });
			assert.equal(capital.find((row) => row.id === 6).owner, plan.tag);
			await shoot(`create-saved-${viewport.width}`);
		});
	}

	test('an unsaved country deleted from its panel leaves the queue, the map and the panel', async () => {
		Object.assign(session, await copyTestdataProject(path.join(session.home, 'discard-country')));
		const project = { installPath: session.install, modPath: session.mod };
		const plan = await shellCall('prepare_country_scaffold', { ...project, capitalId: 6, name: 'Aboland', adjective: 'Abolandian' });
		const before = await shellCall('get_province_political', { ...project, date: null });
		const owner = before.find((row) => row.id === 6).owner;
		page = await openMapEditor(session, { width: 1280, height: 800 });
		await showMapMode(page, 'Political', 'political');
		await page.mouse.move(5, 5);
		const unowned = await mapPixelColour(page, TURKU);

		const panel = await found(TURKU, 'Aboland', plan.tag);
		assert.equal(await undoLabel(page), 'Undo Create country Aboland');

		await panel.getByRole('button', { name: 'Delete country…' }).click();
		const dialog = page.getByRole('dialog', { name: 'Delete Aboland' });
		await dialog.getByText("This country hasn't been saved yet. Deleting it discards the pending creation and everything queued with it.").waitFor();
		await shoot('discard-dialog-1280');
		await dialog.getByRole('button', { name: 'Delete country', exact: true }).click();

		// The creation left the queue, the panel closed and the selection went with it: the tool is back.
		await dialog.waitFor({ state: 'detached' });
		await panel.waitFor({ state: 'detached' });
		await createButton().waitFor();
		assert.notEqual(await undoLabel(page), 'Undo Create country Aboland');
		// Turku is drawn unowned again.
		await page.mouse.move(5, 5);
		await mapPixelBecomes(page, TURKU, unowned);
		await shoot('discard-done-1280');

		// Nothing is left to write: the save has no new country, and the tag is free again.
		const again = await shellCall('prepare_country_scaffold', { ...project, capitalId: 6, name: 'Aboland', adjective: 'Abolandian' });
		assert.equal(again.tag, plan.tag);
		const after = await shellCall('get_province_political', { ...project, date: null });
		assert.equal(after.find((row) => row.id === 6).owner, owner);
	});

	test('a saved country deleted from its panel closes its tool bar and label and leaves no empty file', async () => {
		Object.assign(session, await copyTestdataProject(path.join(session.home, 'delete-saved-country')));
		const project = { installPath: session.install, modPath: session.mod };
		const plan = await shellCall('prepare_country_scaffold', { ...project, capitalId: 6, name: 'Aboland', adjective: 'Abolandian' });
		// Its relations: a file of its own, and one it shares with others between blank lines.
		const own = 'history/diplomacy/aboland.txt';
		const shared = 'history/diplomacy/mod_union.txt';
		const sharedBefore = await readFile(path.join(session.mod, shared), 'latin1');
		await writeFile(path.join(session.mod, own), `alliance = {\n\tfirst = ${plan.tag}\n\tsecond = SWE\n\tstart_date = 1400.1.1\n}\n`);
		await writeFile(
			path.join(session.mod, shared),
			`${sharedBefore}\nguarantee = { first = ${plan.tag} second = SWE start_date = 1400.1.1 }\n\nwarning = { first = SWE second = NOR start_date = 1400.1.1 }\n`
		);
		page = await openMapEditor(session, { width: 1280, height: 800 });
		await showMapMode(page, 'Political', 'political');
		const panel = await found(TURKU, 'Aboland', plan.tag);
		await saveAndWait(page);
		await panel.getByText('New country — save the project to edit all its fields.').waitFor({ state: 'detached' });
		const bar = page.getByRole('toolbar').filter({ hasText: `Editing ${plan.tag}` });
		await bar.waitFor();
		const turku = await mapPointOnPage(page, ...TURKU);
		const label = page.getByRole('tooltip').filter({ hasText: /^Aboland$/ });
		await page.mouse.move(turku.x, turku.y);
		await label.waitFor();
		await shoot('delete-saved-selected-1280');

		await panel.getByRole('button', { name: 'Delete country…' }).click();
		const dialog = page.getByRole('dialog', { name: 'Delete Aboland' });
		await dialog.getByRole('list', { name: 'Impact' }).getByText('2 diplomacy relations removed').waitFor();
		await dialog.getByRole('button', { name: 'Delete country', exact: true }).click();
		await dialog.waitFor({ state: 'detached' });
		// The panel, the country's tool bar and the selection went with it; nothing paints the tag any more.
		await panel.waitFor({ state: 'detached' });
		await bar.waitFor({ state: 'detached' });
		await createButton().waitFor();
		assert.equal(await toolBar().getByRole('button', { name: /^Add/ }).count(), 0, 'no brush for the deleted tag');
		// The label over Turku no longer names it.
		await page.mouse.move(turku.x + 1, turku.y);
		await page.waitForTimeout(500);
		await shoot('delete-saved-hover-1280');
		assert.equal(await label.count(), 0, 'the deleted country is not named over its old capital');
		await page.mouse.move(5, 5);
		await shootAtBothSizes(page, SHOTS, 'delete-saved-deleted');

		await saveAndWait(page);
		const countries = await shellCall('list_countries', project);
		assert.equal(countries.some((entry) => entry.tag === plan.tag), false);
		// The files the country had to itself are gone, none is left empty, and the shared file reads as before.
		async function files(folder) {
			const out = [];
			for (const entry of await readdir(folder, { withFileTypes: true, recursive: true }))
				if (entry.isFile()) out.push(path.join(entry.parentPath ?? entry.path, entry.name));
			return out;
		}
		for (const file of await files(session.mod)) assert.notEqual((await stat(file)).size, 0, `${file} is left empty`);
		await assert.rejects(stat(path.join(session.mod, own)));
		await assert.rejects(stat(path.join(session.mod, 'common/country_tags/zz_rktoolkit_countries.txt')));
		assert.equal(
			await readFile(path.join(session.mod, shared), 'latin1'),
			`${sharedBefore}\nwarning = { first = SWE second = NOR start_date = 1400.1.1 }\n`
		);
	});

	test('two countries founded in a row are both pending, drawn and saved under two tags', async () => {
		Object.assign(session, await copyTestdataProject(path.join(session.home, 'two-countries')));
		const project = { installPath: session.install, modPath: session.mod };
		// The second plan is made while the first is pending: its tag is kept out.
		const first = await shellCall('prepare_country_scaffold', { ...project, capitalId: 6, name: 'Aboland', adjective: 'Abolandian' });
		const second = await shellCall('prepare_country_scaffold', {
			...project,
			capitalId: 4,
			name: 'Abolandia',
			adjective: 'Abolandian',
			excludeTags: [first.tag]
		});
		assert.notEqual(second.tag, first.tag);
		page = await openMapEditor(session, { width: 1280, height: 800 });
		await showMapMode(page, 'Political', 'political');

		async function foundAndLeave(pixel, name, tag) {
			await found(pixel, name, tag);
			await page.getByRole('toolbar').filter({ hasText: `Editing ${tag}` }).waitFor();
			// The panel, then the selection: the tool is offered again.
			await page.keyboard.press('Escape');
			await page.keyboard.press('Escape');
			await createButton().waitFor();
		}
		await foundAndLeave(TURKU, 'Aboland', first.tag);
		await foundAndLeave(GAVLE, 'Abolandia', second.tag);
		assert.equal(await undoLabel(page), 'Undo Create country Abolandia');

		// Both are drawn and named on the map before the save.
		await page.mouse.move(5, 5);
		await mapPixelBecomes(page, TURKU, first.color);
		await mapPixelBecomes(page, GAVLE, second.color);
		for (const [pixel, name] of [
			[TURKU, 'Aboland'],
			[GAVLE, 'Abolandia']
		]) {
			const point = await mapPointOnPage(page, ...pixel);
			await page.mouse.move(point.x, point.y);
			await page.getByRole('tooltip').filter({ hasText: new RegExp(`^${name}$`) }).waitFor();
		}
		await page.mouse.move(5, 5);
		await shootAtBothSizes(page, SHOTS, 'create-two');

		// One undo takes back only the second.
		await page.keyboard.press('Control+z');
		assert.equal(await undoLabel(page), 'Undo Create country Aboland');
		await page.keyboard.press('Control+y');
		assert.equal(await undoLabel(page), 'Undo Create country Abolandia');

		await saveAndWait(page);
		const countries = await shellCall('list_countries', project);
		for (const [plan, name] of [
			[first, 'Aboland'],
			[second, 'Abolandia']
		])
			assert.deepEqual(
				countries.find((entry) => entry.tag === plan.tag),
				{ tag: plan.tag, name, color: plan.color }
			);
		const tags = await readFile(path.join(session.mod, 'common/country_tags/zz_rktoolkit_countries.txt'), 'latin1');
		assert.equal(tags, `${first.tag} = "countries/Aboland.txt"\n${second.tag} = "countries/Abolandia.txt"\n`);
		const owners = await shellCall('get_province_political', { ...project, date: null });
		assert.deepEqual(
			[owners.find((row) => row.id === 6).owner, owners.find((row) => row.id === 4).owner],
			[first.tag, second.tag]
		);
	});
});
