// Browser tests of the Country Mechanics view against rk-diverar-serve on a copy of testdata (mods/main_mod on
// install): opened from a Find in Project hit in common/disasters, from the Tools menu and with another family;
// a disaster created from a typed name, edited and saved, then read back; a deletion and the hard-coded family's
// note; at 1280x800 and 1920x1080.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import { assertFits, openTool as openToolOf, pick, saveAndWait, undoLabel, windowNamed } from './editorPage.mjs';
import { cannedAnswer, shellCall, shootAtBothSizes, showEditor, signIn, testdataSessionForTests } from './harness.mjs';

const SHOTS = '/tmp/rk-mechanics-shots';

const session = testdataSessionForTests({ shots: SHOTS });

let page;

async function openEditor(viewport = { width: 1280, height: 800 }) {
	({ page } = await session.newPage(viewport));
	await cannedAnswer(page, 'get_bookmarks', []);
	await showEditor(page, session.launchUrl, session.project);
}

const mechanics = () => windowNamed(page, 'Mechanics');
const family = () => mechanics().getByRole('combobox', { name: 'Mechanics family' });
// A row's head is the one button of the key that opens and closes it.
const row = (key) => mechanics().locator('[aria-expanded]').and(page.getByRole('button', { name: new RegExp(`\\b${key}\\b`) }));
const opened = (key) => mechanics().locator(`[data-mechanic="${key}"]`);

async function save() {
	await saveAndWait(page);
}

const args = (familyId) => ({ installPath: session.install, modPath: session.mod, family: familyId });

/** The object of `key` as `get_mechanics` reads the saved files. */
async function savedObject(familyId, key) {
	const list = await shellCall('get_mechanics', args(familyId));
	return list.objects.find((object) => object.key === key);
}

describe('the Mechanics view', { timeout: 300000 }, () => {
	test('a Find in Project hit opens it on disasters; a disaster is created from a name and saved', async () => {
		await openEditor();
		await page.keyboard.press('Control+Shift+F');
		const find = windowNamed(page, 'Search');
		await find.getByRole('searchbox', { name: 'Search all files' }).fill('rk_peasant_unrest');
		await find.getByRole('region', { name: 'common/disasters/00_disasters.txt' }).getByRole('button').first().click();

		await row('rk_peasant_unrest').waitFor();
		assert.equal(await family().inputValue(), 'disasters');
		await assertFits(mechanics(), { width: 1280, height: 800 });

		const name = mechanics().getByRole('textbox', { name: 'New name' });
		await name.fill('123');
		await name.press('Enter');
		await mechanics().getByText('Use lowercase letters, digits and underscores (start with a letter).').waitFor();
		await name.fill('RK Peasant Unrest');
		await name.press('Enter');
		await mechanics().getByText('"rk_peasant_unrest" already exists.').waitFor();

		await name.fill('My New Disaster!');
		await mechanics().getByRole('button', { name: '＋ New Disasters' }).click();
		const created = opened('my_new_disaster');
		await row('my_new_disaster').and(page.getByRole('button', { expanded: true })).waitFor();
		assert.equal(await created.getByText('mod', { exact: true }).count(), 1);
		assert.equal(await name.inputValue(), '');
		assert.equal(await undoLabel(page), 'Undo Create my_new_disaster');

		// A scalar of the new object, typed into its field.
		await created.getByRole('textbox', { name: 'on_end', exact: true }).fill('rk_test.2');
		assert.equal(await undoLabel(page), 'Undo Edit on_end of my_new_disaster');

		await mechanics().getByRole('searchbox', { name: 'Search mechanics' }).fill('new disaster');
		await row('my_new_disaster').waitFor();
		assert.equal(await row('rk_peasant_unrest').count(), 0);
		await shootAtBothSizes(page, SHOTS, 'disasters');

		// A modifier row of the base game's disaster.
		await mechanics().getByRole('searchbox', { name: 'Search mechanics' }).fill('unrest');
		await row('rk_peasant_unrest').click();
		const unrest = opened('rk_peasant_unrest').getByRole('region', { name: 'modifier', exact: true });
		await unrest.getByRole('spinbutton', { name: 'Global unrest value' }).fill('3');
		assert.equal(await undoLabel(page), 'Undo Edit modifier of rk_peasant_unrest');
		await shootAtBothSizes(page, SHOTS, 'disaster-modifier');

		// A colour, in another family.
		await family().selectOption('governments');
		await row('monarchy').click();
		await opened('monarchy').getByRole('spinbutton', { name: 'Red' }).fill('10');
		assert.equal(await undoLabel(page), 'Undo Edit color of monarchy');
		await shootAtBothSizes(page, SHOTS, 'government-color');

		await save();
		const saved = await savedObject('disasters', 'my_new_disaster');
		assert.deepEqual(
			[saved?.file, saved?.origin, saved?.scalars.find((field) => field.key === 'on_end')?.value],
			['common/disasters/zz_rktoolkit_disasters.txt', 'mod', 'rk_test.2']
		);
		const edited = await savedObject('disasters', 'rk_peasant_unrest');
		assert.deepEqual(edited?.modifierBlocks.find((block) => block.name === 'modifier')?.rows, [
			{ key: 'global_unrest', value: '3' },
			{ key: 'stability_cost_modifier', value: '0.1' }
		]);
		assert.equal(edited?.origin, 'mod');
		const monarchy = await savedObject('governments', 'monarchy');
		assert.deepEqual([monarchy?.color, monarchy?.origin], [[10, 50, 50], 'mod']);
		// Read again after the save, the saved objects are listed from their files.
		await row('monarchy').waitFor();
		await family().selectOption('disasters');
		await row('my_new_disaster').waitFor();
	});

	test('the Tools menu opens it, another family replaces the shown one, and a deleted object leaves the list', async () => {
		await openEditor();
		const view = await openToolOf(page, 'Mechanics…', 'Mechanics');
		await view.getByRole('button', { name: /rk_peasant_unrest/ }).waitFor();
		const shows = (id) => page.waitForFunction(
			(id) => document.querySelector('[aria-label="Mechanics family"]')?.value === id,
			id
		);
		await pick(page, 'Tools', 'Ideas…');
		await shows('idea_groups');
		// A family picked in the window gives way to the one asked for again.
		await family().selectOption('governments');
		await pick(page, 'Tools', 'Ideas…');
		await shows('idea_groups');
		// Without a family, it keeps the one it shows.
		await pick(page, 'Tools', 'Mechanics…');
		await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => resolve())));
		assert.equal(await family().inputValue(), 'idea_groups');

		await family().selectOption('governments');
		await row('monarchy').click();
		await opened('monarchy').waitFor();
		page.once('dialog', (dialog) => dialog.accept());
		await opened('monarchy').getByRole('button', { name: 'Delete…' }).click();
		await row('monarchy').waitFor({ state: 'detached' });
		assert.equal(await undoLabel(page), 'Undo Delete monarchy');
		await row('republic').waitFor();

		await family().selectOption('ai_personalities');
		await mechanics()
			.getByText("This family is hardcoded by the game — existing entries are editable, but new ones can't be added.")
			.waitFor();
		assert.equal(await mechanics().getByRole('textbox', { name: 'New name' }).count(), 0);
		await shootAtBothSizes(page, SHOTS, 'hardcoded');
	});

	test('the object list bench: a new object without a group or sprite, the host section, and a deletion', async () => {
		({ page } = await session.newPage({ width: 1280, height: 800 }));
		await signIn(page, session.launchUrl);
		const query = new URLSearchParams({ install: session.install, mod: session.mod, family: 'buildings', label: 'building' });
		await page.goto(new URL(`/kit/mechanics?${query}`, session.launchUrl).href);
		const list = page.getByRole('list', { name: 'Buildings objects' });
		const head = (key) => list.locator('[aria-expanded]').and(page.getByRole('button', { name: new RegExp(`\\b${key}\\b`) }));
		await head('granary').waitFor();

		const name = page.getByRole('textbox', { name: 'New name' });
		await name.fill('9 Mills');
		await page.getByRole('button', { name: '＋ New building' }).click();
		await page.getByText('Use lowercase letters, digits and underscores.', { exact: true }).waitFor();
		await name.fill('Water Mill');
		await name.press('Enter');
		await list.locator('[data-mechanic="water_mill"]').getByText('host section of').waitFor();
		const edits = page.getByRole('region', { name: 'Edits' });
		await edits.getByText('Create water_mill').waitFor();

		await head('granary').click();
		page.once('dialog', (dialog) => dialog.accept());
		await list.locator('[data-mechanic="granary"]').getByRole('button', { name: 'Delete…' }).click();
		await head('granary').waitFor({ state: 'detached' });
		await shootAtBothSizes(page, SHOTS, 'object-list-bench');
	});
});
