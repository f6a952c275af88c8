// Browser tests of the Technology & Units view against rk-diverar-serve on a copy of testdata (mods/main_mod on
// install): a level appended to the MIL table, saved, read again under its index in the file and its year
// edited and saved; a unit created at a MIL level and listed as arriving there, a unit type that is no script
// word refused with its sentence; a unit opened from its level;
// the view opened from a Find in Project hit; a deletion confirmed, pausing the file; a year typed into a level
// read without one; a modifier written with a plus sign shown and edited; the units check asked for; at
// 1280x800 and 1920x1080.
import assert from 'node:assert/strict';
import { readFile, writeFile } from 'node:fs/promises';
import path from 'node:path';
import { describe, test } from 'node:test';
import { assertFits, chip, openTool, saveAndWait, undoLabel, windowNamed } from './editorPage.mjs';
import { shellCall, shootAtBothSizes, showEditor, testdataSessionForTests } from './harness.mjs';

const SHOTS = '/tmp/rk-technology-shots';

// The DIP table's first level gets a modifier written as modders often do, with a plus sign.
const DIP_FILE = 'common/technologies/dip.txt';
const session = testdataSessionForTests({
	shots: SHOTS,
	prepareProject: async ({ install }) => {
		const file = path.join(install, DIP_FILE);
		await writeFile(file, (await readFile(file, 'utf8')).replace('\tdiplomats = 1\n', '\tdiplomats = 1\n\tartillery_fire = +1\n'));
	}
});

let page;
let commandCalls;

async function openTechnology(viewport = { width: 1280, height: 800 }) {
	({ page, commandCalls } = await session.newPage(viewport));
	await showEditor(page, session.launchUrl, session.project);
	await chip(page).filter({ hasNotText: '…' }).waitFor();
	return openTool(page, 'Technology…', 'Technology');
}

const levelRow = (view, index) => view.getByRole('button', { name: new RegExp(`^Tech ${index}\\b`) });
const unitRow = (view, key) => view.locator(`#unit-row-${key}`);
const args = () => ({ installPath: session.install, modPath: session.mod });

describe('the Technology & Units view', { timeout: 300000 }, () => {
	test('a level appended and saved is read again under its index in the file, and its year edited', async () => {
		const view = await openTechnology();
		await view.getByRole('tab', { name: 'MIL', selected: true }).waitFor();
		await levelRow(view, 0).filter({ hasText: 'Pikes and Levies' }).waitFor();
		await assertFits(view, { width: 1280, height: 800 });

		const year = view.getByRole('spinbutton', { name: 'Year of the new level' });
		await year.fill('1500');
		await year.press('Enter');
		const appended = view.getByRole('listitem').filter({ hasText: /^＋\s*Tech 4/ });
		await appended.filter({ hasText: '1500' }).filter({ hasText: 'pending' }).waitFor();
		assert.equal(await undoLabel(page), 'Undo Append mil tech level 4');
		await shootAtBothSizes(page, SHOTS, 'level-appended');

		await saveAndWait(page);
		// Read again: the new level is a level of the file, not a pending row.
		await levelRow(view, 4).filter({ hasText: '1500' }).click();
		await appended.waitFor({ state: 'detached' });
		const yearField = view.getByRole('spinbutton', { name: 'Year', exact: true });
		assert.equal(await yearField.inputValue(), '1500');
		await yearField.fill('1510');
		assert.equal(await undoLabel(page), 'Undo Edit mil tech 4 year');
		await saveAndWait(page);

		const catalog = await shellCall('get_technologies', args());
		const mil = catalog.tables.find((table) => table.kind === 'mil');
		assert.deepEqual(
			mil.levels.map((level) => [level.file, level.index, level.year]).at(-1),
			['common/technologies/mil.txt', 4, '1510']
		);
		await levelRow(view, 4).filter({ hasText: '1510' }).waitFor();
	});

	test('a unit created at a MIL level is listed as arriving there; the units check is asked for', async () => {
		const view = await openTechnology();
		await view.getByRole('tab', { name: 'Units' }).click();
		await unitRow(view, 'western_medieval_infantry').waitFor();
		assert.ok(
			commandCalls.some(({ name, args: sent }) => name === 'validate' && sent.domain === 'units' && sent.installPath === session.install && sent.modPath === session.mod && sent.date === null)
		);

		const name = view.getByRole('textbox', { name: 'New unit name' });
		await name.fill('Royal Guard');
		await view.getByRole('combobox', { name: 'Enabled at' }).selectOption({ label: 'MIL Tech 2 (1444)' });
		await view.getByRole('button', { name: '＋ New unit' }).click();
		const created = unitRow(view, 'royal_guard');
		await created.filter({ hasText: 'MIL 2' }).filter({ hasText: 'mod' }).waitFor();
		assert.equal(await created.getAttribute('aria-expanded'), 'true');
		assert.equal(await undoLabel(page), 'Undo Create unit royal_guard');
		assert.equal(await name.inputValue(), '');

		await name.fill('Royal Guard');
		await name.press('Enter');
		await view.getByText('A unit named "royal_guard" already exists.').waitFor();
		await name.fill('1st Guard');
		await name.press('Enter');
		await view.getByText('Use lowercase letters, digits and underscores (start with a letter).').waitFor();
		// A unit type that would add a statement to the new file is refused with the core's sentence.
		await name.fill('Royal Lancers');
		const unitType = view.getByRole('textbox', { name: 'Graphical unit type' });
		assert.equal(await unitType.inputValue(), 'western');
		await unitType.fill('');
		await unitType.pressSequentially('western offensive_morale = 9');
		await view.getByRole('button', { name: '＋ New unit' }).click();
		await view
			.getByRole('alert')
			.filter({ hasText: 'Invalid unit type "western offensive_morale = 9": a word written into a script cannot hold white space' })
			.waitFor();
		assert.equal(await undoLabel(page), 'Undo Create unit royal_guard');
		await shootAtBothSizes(page, SHOTS, 'unit-type-refused');
		await unitType.fill('western');

		const search = view.getByRole('searchbox', { name: 'Search units' });
		await search.fill('royal');
		await unitRow(view, 'western_medieval_infantry').waitFor({ state: 'detached' });
		await created.waitFor();
		await shootAtBothSizes(page, SHOTS, 'unit-created');

		await saveAndWait(page);
		const units = await shellCall('get_units', args());
		const saved = units.find((unit) => unit.key === 'royal_guard');
		assert.deepEqual([saved?.file, saved?.origin, saved?.name, saved?.arrivesTech, saved?.arrivesLevel], ['common/units/royal_guard.txt', 'mod', 'Royal Guard', 'mil', 2]);
	});

	test('a Find in Project hit opens the view; a unit opened from its level; a deletion confirmed pauses the file', async () => {
		({ page, commandCalls } = await session.newPage({ width: 1280, height: 800 }));
		await showEditor(page, session.launchUrl, session.project);
		await chip(page).filter({ hasNotText: '…' }).waitFor();
		await page.keyboard.press('Control+Shift+F');
		const find = windowNamed(page, 'Search');
		await find.getByRole('searchbox', { name: 'Search all files' }).fill('western_medieval_knights');
		await find.getByRole('region', { name: 'common/technologies/mil.txt' }).getByRole('button').first().click();
		const view = windowNamed(page, 'Technology');
		await levelRow(view, 0).waitFor();
		await levelRow(view, 0).click();
		await view.getByTitle('Open western_medieval_infantry').click();
		await unitRow(view, 'western_medieval_infantry').and(page.locator('[aria-expanded="true"]')).waitFor();
		await view.getByRole('tab', { name: 'Units', selected: true }).waitFor();
		await view.getByText('common/units/western_medieval_infantry.txt').waitFor();

		// The ADM table, which the other tests leave as testdata has it.
		await view.getByRole('tab', { name: 'ADM' }).click();
		await levelRow(view, 1).click();
		let question = '';
		page.once('dialog', (dialog) => {
			question = dialog.message();
			void dialog.accept();
		});
		await view.getByRole('button', { name: 'Delete level' }).click();
		await levelRow(view, 1).waitFor({ state: 'detached' });
		assert.equal(
			question,
			'Delete ADM tech 1 (Chancery)?\n\n1 later level will shift down by one. In game their names and flavor text come from index-based loc keys, so those shift too.'
		);
		await view.getByText('Level 1 queued for deletion. Later levels renumber when it applies, so editing is paused for this file until you save.').waitFor();
		assert.equal(await view.getByRole('button', { name: '＋ Append level' }).isDisabled(), true);
		await levelRow(view, 2).click();
		assert.equal(await view.getByRole('spinbutton', { name: 'Year', exact: true }).isDisabled(), true);
		await view.getByRole('button', { name: 'Delete level' }).click();
		await view.getByRole('alert').filter({ hasText: 'Save the project first — this file has other pending level edits' }).waitFor();
		await shootAtBothSizes(page, SHOTS, 'level-deleted');

		await view.getByRole('tab', { name: 'Tech Groups' }).click();
		await view.getByRole('spinbutton', { name: 'start_level of western' }).waitFor();
		await shootAtBothSizes(page, SHOTS, 'groups');
	});

	test('a modifier written +1 shows its value and takes a typed one', async () => {
		const view = await openTechnology();
		await view.getByRole('tab', { name: 'DIP' }).click();
		await levelRow(view, 0).click();
		const field = view.getByRole('list', { name: 'Modifiers' }).getByRole('spinbutton', { name: 'artillery_fire', exact: true });
		assert.equal(await field.inputValue(), '1');
		await shootAtBothSizes(page, SHOTS, 'plus-sign');
		await field.press('End');
		await page.keyboard.press('Backspace');
		await page.keyboard.type('2.5');
		assert.equal(await field.inputValue(), '2.5');
		await saveAndWait(page);
		const catalog = await shellCall('get_technologies', args());
		const dip = catalog.tables.find((table) => table.kind === 'dip');
		assert.deepEqual(
			dip.levels[0].modifiers.map((row) => [row.key, row.value]),
			[
				['naval_maintenance_modifier', '-0.1'],
				['diplomats', '1'],
				['artillery_fire', '2.5']
			]
		);
	});

	test('a level read without a year gets the line inserted, saved without error', async () => {
		const view = await openTechnology();
		await view.getByRole('tab', { name: 'ADM' }).click();
		await levelRow(view, 2).filter({ hasText: 'Printing Press' }).click();
		const yearField = view.getByRole('spinbutton', { name: 'Year', exact: true });
		assert.equal(await yearField.inputValue(), '');
		await yearField.fill('1480');
		assert.equal(await undoLabel(page), 'Undo Edit adm tech 2 year');
		// The inserted year is no modifier row.
		const modifiers = view.getByRole('list', { name: 'Modifiers' });
		await modifiers.getByTitle('production_efficiency', { exact: true }).waitFor();
		assert.equal(await modifiers.getByTitle('year', { exact: true }).count(), 0);
		await saveAndWait(page);
		const catalog = await shellCall('get_technologies', args());
		const adm = catalog.tables.find((table) => table.kind === 'adm');
		assert.deepEqual(
			[adm.levels[2].year, adm.levels[2].modifiers.map((row) => row.key)],
			['1480', ['production_efficiency']]
		);
		await levelRow(view, 2).filter({ hasText: '1480' }).waitFor();
	});
});
