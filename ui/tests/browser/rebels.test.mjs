// Browser tests of the Rebels view against rk-diverar-serve on a copy of testdata, whose main mod replaces
// common/rebel_types (its one faction is mod_rebels) and history/provinces: Tools → "Rebels…", a faction
// created and edited, one read from the mod given a colour, saved and read back with get_rebels, and the
// provinces that start in revolt opening their province view.
import assert from 'node:assert/strict';
import { writeFile } from 'node:fs/promises';
import path from 'node:path';
import { describe, test } from 'node:test';
import { openTool, saveAndWait, undoLabel, windowNamed } from './editorPage.mjs';
import { cannedAnswer, shellCall, shootAtBothSizes, showEditor, testdataSessionForTests } from './harness.mjs';

const SHOTS = '/tmp/rk-rebels-shots';

// A province of the mod's replaced history folder that a dated block puts in revolt of mod_rebels.
const REVOLT_FILE = 'history/provinces/4 - Rebelholm.txt';
const REVOLT_TEXT = 'owner = SWE\n1400.1.1 = {\n\trevolt = { type = mod_rebels size = 1 }\n}\n';

// A faction with keys the view does not model and an area written as a block.
const EXTRA_FILE = 'common/rebel_types/extra_rebels.txt';
const EXTRA_TEXT = 'extra_rebels = {\n\tcolor = { 10 20 30 }\n\tleader = yes\n\tarea = { nation }\n\tartillery_cap = 2\n\tgovernment = oligarchy\n}\n';

// One faction key defined in two files of the mod.
const TWICE_FILES = ['common/rebel_types/twice_a.txt', 'common/rebel_types/twice_b.txt'];
const TWICE_TEXT = 'twice_rebels = {\n\tcolor = { 40 50 60 }\n}\n';

const session = testdataSessionForTests({
	shots: SHOTS,
	prepareProject: async ({ mod }) => {
		await writeFile(path.join(mod, REVOLT_FILE), REVOLT_TEXT);
		await writeFile(path.join(mod, EXTRA_FILE), EXTRA_TEXT);
		for (const file of TWICE_FILES) await writeFile(path.join(mod, file), TWICE_TEXT);
	}
});

let page;
const rebels = () => windowNamed(page, 'Rebels');
const editorOf = (key) => rebels().locator(`[data-faction="${key}"]`);
const rowOf = (key) => rebels().locator('[aria-expanded]').and(page.getByRole('button', { name: new RegExp(`\\b${key}\\b`) }));

async function openRebels(viewport = { width: 1280, height: 800 }) {
	({ page } = await session.newPage(viewport));
	await cannedAnswer(page, 'get_bookmarks', []);
	await showEditor(page, session.launchUrl, session.project);
	await openTool(page, 'Rebels…', 'Rebels');
	await rowOf('mod_rebels').waitFor();
}

/** Saves as the user does, then the faction as get_rebels reads the saved files. */
async function saveAndRead(key) {
	await saveAndWait(page);
	const list = await shellCall('get_rebels', { installPath: session.install, modPath: session.mod });
	return list.factions.find((faction) => faction.key === key);
}

// The answer carries only the lines a faction has.
const scalarOf = (faction, key) => ({ present: key in faction.values, value: faction.values[key] ?? '' });
const blockPresent = (faction, name) => faction.scriptBlocks.includes(name);

describe('the Rebels view', { timeout: 120000 }, () => {
	test('a new faction: refused names, then created, edited, saved and read back', async () => {
		await openRebels();
		const name = rebels().getByRole('textbox', { name: 'New faction name' });
		const create = rebels().getByRole('button', { name: '＋ New faction' });
		await name.fill('1848');
		await create.click();
		await rebels().getByText('Use lowercase letters, digits and underscores (start with a letter).').waitFor();
		await name.fill('Mod');
		await name.press('Enter');
		await rebels().getByText('A faction named "mod_rebels" already exists.').waitFor();

		await name.fill('Peasants');
		await create.click();
		const editor = editorOf('peasants_rebels');
		await editor.waitFor();
		assert.equal(await undoLabel(page), 'Undo Create faction peasants_rebels');
		assert.equal(await name.inputValue(), '');
		// Listed at once, under the title its pending text gives, from the mod's project file.
		await rowOf('peasants_rebels').getByText('Peasants Rebels', { exact: true }).waitFor();
		await rowOf('peasants_rebels').getByText('zz_rktoolkit_rebel_types.txt').waitFor();
		// The template's values show before anything is saved.
		assert.equal(await editor.getByRole('combobox', { name: 'area' }).inputValue(), 'nation');
		assert.equal(await editor.getByRole('spinbutton', { name: 'infantry' }).inputValue(), '0.7');
		assert.equal(await editor.getByRole('textbox', { name: 'demands_description' }).inputValue(), 'peasants_rebels_demand');

		await editor.getByRole('textbox', { name: 'Title', exact: true }).fill('Angry Peasants');
		await rowOf('peasants_rebels').getByText('Angry Peasants').waitFor();
		await editor.getByRole('combobox', { name: 'government' }).selectOption('republic');
		assert.equal(await editor.getByRole('spinbutton', { name: 'cavalry' }).getAttribute('step'), '0.05');
		await editor.getByRole('spinbutton', { name: 'cavalry' }).fill('0.45');
		await editor.getByRole('button', { name: 'dynasty' }).click();
		assert.equal(await editor.getByRole('button', { name: 'dynasty' }).getAttribute('aria-pressed'), 'true');
		await editor.getByRole('textbox', { name: 'religion' }).fill('catholic');
		await editor.getByRole('spinbutton', { name: 'Red' }).fill('300');
		await editor.getByText('0 provinces have a start-date revolt of this type.').waitFor();
		await shootAtBothSizes(page, SHOTS, 'new-faction');

		// The search finds the pending title; "Mod only" keeps both mod factions.
		await rebels().getByRole('searchbox', { name: 'Search rebel factions' }).fill('ANGRY');
		await rowOf('peasants_rebels').waitFor();
		await rowOf('mod_rebels').waitFor({ state: 'detached' });
		await rebels().getByRole('searchbox', { name: 'Search rebel factions' }).fill('');

		const saved = await saveAndRead('peasants_rebels');
		assert.equal(saved.file, 'common/rebel_types/zz_rktoolkit_rebel_types.txt');
		assert.equal(saved.origin, 'mod');
		assert.equal(saved.titleLoc, 'Angry Peasants');
		assert.equal(saved.nameLoc, 'Peasants Rebels');
		assert.deepEqual(saved.color, [255, 150, 150]);
		assert.deepEqual(
			['government', 'cavalry', 'dynasty', 'religion', 'area'].map((key) => [key, scalarOf(saved, key).value]),
			[
				['government', 'republic'],
				['cavalry', '0.45'],
				['dynasty', 'yes'],
				['religion', 'catholic'],
				['area', 'nation']
			]
		);
		assert.deepEqual(saved.rawExtra, []);
		for (const name of ['siege_won_trigger', 'can_negotiate_trigger', 'can_enforce_trigger', 'siege_won_effect', 'demands_enforced_effect', 'spawn_chance', 'movement_evaluation'])
			assert.ok(blockPresent(saved, name), name);
		// Read again after the save: the saved faction stays listed under its saved title.
		await rowOf('peasants_rebels').getByText('Angry Peasants').waitFor();
		await editorOf('peasants_rebels').getByRole('textbox', { name: 'Title', exact: true }).waitFor();
	});

	test('a faction read without a colour gets one, and its start-date revolt opens the province', async () => {
		await openRebels();
		await shootAtBothSizes(page, SHOTS, 'list');
		await rowOf('mod_rebels').click();
		const editor = editorOf('mod_rebels');
		await editor.waitFor();
		assert.equal(await editor.getByRole('spinbutton', { name: 'Green' }).inputValue(), '128');
		await editor.getByRole('spinbutton', { name: 'Green' }).fill('64');
		assert.equal(await undoLabel(page), 'Undo Edit color of mod_rebels');
		await editor.getByRole('textbox', { name: 'demands_description' }).fill('We want bread');
		await editor.getByRole('region', { name: 'spawn_chance trigger' }).getByRole('button', { name: '＋ add' }).click();
		assert.equal(await undoLabel(page), 'Undo Add spawn_chance to mod_rebels');

		const revolt = editor.getByRole('button', { name: /Rebelholm #4/ });
		await revolt.waitFor();
		await editor.getByText('1 province has a start-date revolt of this type.').waitFor();
		assert.equal(await revolt.getAttribute('title'), 'Open #4 on the map');
		assert.match(await revolt.innerText(), /1400\.1\.1/);
		await shootAtBothSizes(page, SHOTS, 'mod-faction');

		const saved = await saveAndRead('mod_rebels');
		assert.deepEqual(saved.color, [128, 64, 128]);
		assert.equal(scalarOf(saved, 'demands_description').value, 'We want bread');
		assert.equal(blockPresent(saved, 'spawn_chance'), true);

		await rowOf('mod_rebels').click();
		await rowOf('mod_rebels').click();
		await editorOf('mod_rebels').getByRole('button', { name: /Rebelholm #4/ }).click();
		await windowNamed(page, 'Province #4').waitFor();
	});

	test('deleting a faction of the project file hides it at once and the save removes it', async () => {
		await openRebels();
		const name = rebels().getByRole('textbox', { name: 'New faction name' });
		await name.fill('Short lived');
		await name.press('Enter');
		await editorOf('short_lived_rebels').waitFor();
		page.once('dialog', (dialog) => {
			assert.equal(dialog.message(), 'Delete rebel faction "short_lived_rebels"?');
			void dialog.accept();
		});
		await editorOf('short_lived_rebels').getByRole('button', { name: 'Delete faction…' }).click();
		await rowOf('short_lived_rebels').waitFor({ state: 'detached' });
		assert.equal(await undoLabel(page), 'Undo Delete faction short_lived_rebels');
		assert.equal(await saveAndRead('short_lived_rebels'), undefined);
	});

	test('unmodelled keys show read-only; an area written as a block is unset, a value off the list has no (unset)', async () => {
		await openRebels();
		await rowOf('extra_rebels').click();
		const editor = editorOf('extra_rebels');
		const advanced = editor.getByRole('region', { name: 'Advanced (read-only)' });
		await advanced.getByText('leader', { exact: true }).waitFor();
		await advanced.getByText('artillery_cap', { exact: true }).waitFor();
		assert.equal(await editor.getByRole('combobox', { name: 'area' }).inputValue(), '');
		assert.equal(await editor.getByRole('combobox', { name: 'area' }).getByRole('option', { name: '(unset)' }).count(), 1);
		assert.equal(await editor.getByRole('combobox', { name: 'government' }).getByRole('option', { name: '(unset)' }).count(), 0);
		assert.equal(await editor.getByRole('spinbutton', { name: 'Blue' }).inputValue(), '30');
		await editor.getByText('0 provinces have a start-date revolt of this type.').waitFor();
		assert.equal(await editor.getByRole('combobox', { name: 'government' }).inputValue(), '');
		await editor.getByRole('combobox', { name: 'government' }).selectOption('monarchy');
		const saved = await saveAndRead('extra_rebels');
		assert.equal(scalarOf(saved, 'government').value, 'monarchy');
		assert.deepEqual(saved.rawExtra, ['leader', 'artillery_cap']);
	});

	test('expanding a faction opens every row of its key, and a second click closes them', async () => {
		await openRebels();
		const rows = rebels().locator('[aria-expanded]').and(page.getByRole('button', { name: /\btwice_rebels\b/ }));
		await rows.nth(1).waitFor();
		await rows.first().click();
		await editorOf('twice_rebels').nth(1).waitFor();
		assert.deepEqual(await rows.evaluateAll((buttons) => buttons.map((button) => button.getAttribute('aria-expanded'))), ['true', 'true']);
		await shootAtBothSizes(page, SHOTS, 'twice-open');
		await rows.nth(1).click();
		await editorOf('twice_rebels').first().waitFor({ state: 'detached' });
		assert.equal(await editorOf('twice_rebels').count(), 0);
	});
});
