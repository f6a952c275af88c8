// Browser tests of the country panel's wars against rk-diverar-serve on a copy of testdata (mods/main_mod on
// install): at the Reformation bookmark Sweden is at war, so the political brushes offer Occupy; in its
// Diplomacy tab a war is created and given a third party, the Northern War renamed, a past war shown with all
// history and deleted, and after the save the core answers all three as edited.
import assert from 'node:assert/strict';
import { readFile, writeFile } from 'node:fs/promises';
import path from 'node:path';
import { describe, test } from 'node:test';
import { chip, saveAndWait, undoLabel, windowNamed } from './editorPage.mjs';
import { shellCall, testdataSessionForTests } from './harness.mjs';
import { mapPointOnPage, openMapEditor, showMapMode } from './mapPage.mjs';

const SHOTS = '/tmp/rk-wars-shots';
const REFORMATION = '1520.1.1';
const START = '1444.11.11';
const NEW_WAR_FILE = 'history/wars/zz_rktoolkit_border_war.txt';

const session = testdataSessionForTests({
	shots: SHOTS,
	// Stockholm is Swedish in the mod, so clicking it on the political map selects Sweden.
	prepareProject: ({ mod }) => writeFile(path.join(mod, 'history/provinces/2 - Stockholm.txt'), 'owner = SWE\ncontroller = SWE\n')
});

// A non-border pixel of Stockholm (2).
const STOCKHOLM = [6, 4];

describe('the wars of a country', { timeout: 300000 }, () => {
	test('a war created and edited in the Diplomacy tab, Occupy offered while at war, saved and read back', async () => {
		const page = await openMapEditor(session, { width: 1280, height: 800 });
		await chip(page).click();
		await page.getByRole('dialog', { name: 'Start date' }).getByRole('button', { name: /^BM REFORMATION NAME/ }).click();
		await chip(page).filter({ hasText: '1520' }).waitFor();
		await showMapMode(page, 'Political', 'political');

		// The Northern War is under way at the Reformation: the brushes offer occupying and restoring.
		const stockholm = await mapPointOnPage(page, ...STOCKHOLM);
		await page.mouse.click(stockholm.x, stockholm.y);
		const bar = page.getByRole('toolbar').filter({ hasText: 'Editing SWE' });
		await bar.getByRole('button', { name: /Occupy$/ }).waitFor();

		const view = windowNamed(page, 'SWE');
		await view.getByRole('tab', { name: 'Diplomacy' }).click();
		const wars = view.getByRole('region', { name: 'Wars', exact: true });
		await wars.getByRole('button', { name: /Northern War/ }).waitFor();
		await view.getByRole('region', { name: 'War checks' }).waitFor();

		// A new war: the form says what is missing until it can be created.
		await wars.getByRole('button', { name: '+ New war' }).click();
		const form = wars.getByRole('form', { name: 'New war' });
		await form.getByRole('alert').filter({ hasText: 'Pick an attacker and a defender.' }).waitFor();
		await form.getByLabel('Name').fill('Border "War"');
		await form.getByRole('alert').filter({ hasText: 'Name cannot contain double quotes.' }).waitFor();
		await form.getByLabel('Name').fill('Border War');
		await form.getByLabel('Defender').selectOption('DAN');
		await form.getByRole('alert').filter({ hasText: 'Pick a war goal type.' }).waitFor();
		await form.getByLabel('War goal').selectOption('take_core');
		await form.getByLabel('Casus belli').selectOption('cb_core');
		await form.getByLabel('Target province').fill('3');
		await form.getByRole('button', { name: 'Create war' }).click();
		// The war is queued once the taken file names are read back, and the form closes then.
		await form.waitFor({ state: 'detached' });
		assert.equal(await undoLabel(page), 'Undo New war "Border War"');

		// The new war is selected; Norway joins the defenders on the date the war begins.
		const created = view.getByRole('region', { name: 'War Border War' });
		await created.getByRole('button', { name: '+ Add to defenders' }).click();
		const adding = created.getByRole('group', { name: 'Add to defenders' });
		await adding.getByLabel('Country').selectOption('NOR');
		await adding.getByRole('button', { name: 'Add', exact: true }).click();
		await created.getByRole('button', { name: 'NOR', exact: true }).waitFor();
		assert.equal(await undoLabel(page), 'Undo Add NOR to defenders');

		// The Northern War renamed.
		await wars.getByRole('button', { name: /Northern War/ }).click();
		const northern = view.getByRole('region', { name: 'War Northern War' });
		await northern.getByLabel('Name').fill('Kalmar War');
		await northern.getByLabel('Name').press('Enter');
		await wars.getByRole('button', { name: /Kalmar War/ }).waitFor();
		assert.equal(await undoLabel(page), 'Undo Rename war to "Kalmar War"');

		// The wars over by the Reformation show only with all history; the Short War is deleted from there.
		const shortWar = wars.getByRole('button', { name: /Short War/ });
		const longWar = wars.getByRole('button', { name: /Long War/ });
		assert.equal(await shortWar.isVisible(), false, 'a past war hidden by default');
		assert.equal(await longWar.isVisible(), false, 'a past war hidden by default');
		await wars.getByRole('checkbox', { name: 'Show all history' }).check();
		await longWar.waitFor();
		await shortWar.click();
		const short = view.getByRole('region', { name: 'War Short War' });
		await short.getByRole('button', { name: 'Delete war…' }).click();
		await short.getByRole('group', { name: 'Confirm deletion' }).getByRole('button', { name: 'Delete war', exact: true }).click();
		await short.waitFor({ state: 'detached' });
		await shortWar.waitFor({ state: 'detached' });
		assert.equal(await undoLabel(page), 'Undo Delete war Short War');
		// Unticked again, the past wars leave the list and the war under way stays.
		await wars.getByRole('checkbox', { name: 'Show all history' }).uncheck();
		await longWar.waitFor({ state: 'detached' });
		await wars.getByRole('button', { name: /Kalmar War/ }).waitFor();

		for (const [width, height] of [
			[1280, 800],
			[1920, 1080]
		]) {
			await page.setViewportSize({ width, height });
			await session.shoot(page, `wars-${width}x${height}`);
		}

		await saveAndWait(page);

		const saved = await shellCall('get_wars', { installPath: session.install, modPath: session.mod, date: REFORMATION, tag: 'SWE' });
		const byFile = Object.fromEntries(saved.map((war) => [war.file, war]));
		assert.equal(byFile['history/wars/1500_Northern_War.txt'].name, 'Kalmar War');
		assert.equal(byFile['history/wars/1444_Short_War.txt'], undefined, 'the deleted war is gone');
		assert.equal(byFile['history/wars/1430_Long_War.txt'].name, 'Long War');
		const border = byFile[NEW_WAR_FILE];
		assert.equal(border.name, 'Border War');
		assert.deepEqual(border.war_goal, { goal_type: 'take_core', casus_belli: 'cb_core', province: 3, tag: null, raw_extra: [] });
		assert.deepEqual(border.participants, [
			{ tag: 'SWE', side: 'attacker', join_date: START, leave_date: null },
			{ tag: 'DAN', side: 'defender', join_date: START, leave_date: null },
			{ tag: 'NOR', side: 'defender', join_date: START, leave_date: null }
		]);
		assert.equal(border.active_at_date, true);
		// Norway went into the block the war begins with, not a second block of the same date.
		const text = await readFile(path.join(session.mod, NEW_WAR_FILE), 'latin1');
		assert.equal(text.split(`${START} = {`).length, 2, text);
	});
});
