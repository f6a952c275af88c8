// Browser tests of the Decisions and Missions views against rk-diverar-serve on a copy of testdata (mods/main_mod
// on install): each opened from the Tools menu and from a Find in Project hit; two decisions created and saved
// into one file; on the Swedish board a cycle refused, two missions linked and one moved, then saved and read
// back; "All series" searched by a mission title, the series' missions read when it is chosen; at 1280x800 and
// 1920x1080.
import assert from 'node:assert/strict';
import { readFile } from 'node:fs/promises';
import path from 'node:path';
import { describe, test } from 'node:test';
import { assertFits, openTool as openToolOf, saveAndWait, undoLabel, windowNamed } from './editorPage.mjs';
import { cannedAnswer, shellCall, shootAtBothSizes, showEditor, testdataSessionForTests } from './harness.mjs';

const SHOTS = '/tmp/rk-decisions-missions-shots';

const session = testdataSessionForTests({ shots: SHOTS });

let page;
let commandCalls;

async function openEditor(viewport = { width: 1280, height: 800 }) {
	({ page, commandCalls } = await session.newPage(viewport));
	await cannedAnswer(page, 'get_bookmarks', []);
	await showEditor(page, session.launchUrl, session.project);
}

const openTool = (label, windowName) => openToolOf(page, label, windowName);

/** Searches the project and opens the first hit in `file`. */
async function openHit(query, file) {
	await page.keyboard.press('Control+Shift+F');
	const find = windowNamed(page, 'Search');
	await find.getByRole('searchbox', { name: 'Search all files' }).fill(query);
	await find.getByRole('region', { name: file }).getByRole('button').first().click();
}

async function save() {
	await saveAndWait(page);
}

const args = () => ({ installPath: session.install, modPath: session.mod });
const modFile = (relative) => readFile(path.join(session.mod, relative), 'utf8');

describe('the Decisions view', { timeout: 300000 }, () => {
	test('opens from the Tools menu and from a hit, creates two decisions and saves them into one file', async () => {
		await openEditor();
		const view = await openTool('Decisions…', 'Decisions');
		await view.getByRole('button', { name: /Found Kalmar Union|rk_found_kalmar_union/ }).waitFor();
		await assertFits(view, { width: 1280, height: 800 });

		const key = view.getByRole('textbox', { name: 'New decision key' });
		await key.fill('My_Decision');
		await key.press('Enter');
		await view.getByText('Use lowercase letters, digits and underscores (start with a letter).').waitFor();
		await key.fill('rk_found_kalmar_union');
		await key.press('Enter');
		await view.getByText('A decision named "rk_found_kalmar_union" already exists.').waitFor();

		await key.fill('rk_first_decision');
		await key.press('Enter');
		// The new one opens with its text made from the key and its three blocks.
		const first = view.locator('[data-decision="rk_first_decision"]');
		await first.getByRole('textbox', { name: 'Title' }).waitFor();
		assert.equal(await first.getByRole('textbox', { name: 'Title' }).inputValue(), 'Rk First Decision');
		await first.getByText('Save the project to evaluate availability for this new decision.').waitFor();
		await first.getByRole('region', { name: 'effect effect' }).waitFor();
		await view.getByRole('button', { name: 'New decision', exact: false }).waitFor();
		await key.fill('rk_second_decision');
		await view.getByRole('button', { name: '＋ New decision' }).click();
		await view.locator('[data-decision="rk_second_decision"]').getByRole('textbox', { name: 'Title' }).waitFor();
		assert.equal(await undoLabel(page), 'Undo Create decision rk_second_decision');
		assert.equal(await view.getByText('unsaved', { exact: true }).count(), 2);

		// The major switch of a saved decision without one is inserted.
		await view.getByRole('textbox', { name: 'New decision key' }).fill('');
		await view.getByRole('searchbox', { name: 'Search decisions' }).fill('fleet');
		await view.getByRole('button', { name: /rk_build_fleet/ }).click();
		const fleet = view.locator('[data-decision="rk_build_fleet"]');
		await fleet.getByRole('checkbox', { name: 'Major decision' }).check();
		assert.equal(await undoLabel(page), 'Undo Set decision major');
		// Each block is read with the pending edits of its own file only.
		const reads = commandCalls.filter((call) => call.name === 'parse_script_block_with_edits');
		assert.ok(reads.some((call) => call.args.file === 'decisions/00_rk_decisions.txt' && call.args.edits.length === 1));
		assert.deepEqual(
			reads.flatMap((call) => call.args.edits.filter((edit) => edit.file !== call.args.file)),
			[]
		);
		await fleet.getByRole('button', { name: 'Who can take this?' }).click();
		await fleet.getByText(/matching countr/).waitFor();
		await shootAtBothSizes(page, SHOTS, 'decisions');

		await save();
		const text = await modFile('decisions/zz_rktoolkit_decisions.txt');
		assert.equal(text.match(/country_decisions = \{/g)?.length, 1, text);
		assert.match(text, /\trk_first_decision = \{/);
		assert.match(text, /\trk_second_decision = \{/);
		const rows = await shellCall('get_decisions', args());
		const listed = await Promise.all(rows.map((row) => shellCall('get_decision', { ...args(), file: row.file, path: row.path })));
		const byKey = new Map(listed.map((decision) => [decision.key, decision]));
		assert.deepEqual(
			['rk_first_decision', 'rk_second_decision'].map((name) => [byKey.get(name)?.file, byKey.get(name)?.title, byKey.get(name)?.hasEffect]),
			[
				['decisions/zz_rktoolkit_decisions.txt', 'Rk First Decision', true],
				['decisions/zz_rktoolkit_decisions.txt', 'Rk Second Decision', true]
			]
		);
		assert.equal(byKey.get('rk_build_fleet')?.major, true);
		// After the save the list reads them from the file.
		await view.getByRole('searchbox', { name: 'Search decisions' }).fill('rk_');
		await view.getByRole('button', { name: /rk_first_decision/ }).waitFor();
		assert.equal(await view.getByText('unsaved', { exact: true }).count(), 0);
	});
});

describe('the Missions view', { timeout: 300000 }, () => {
	test('shows Sweden\'s series, refuses a cycle, links and moves missions, and saves them', async () => {
		await openEditor();
		const view = await openTool('Missions…', 'Missions');
		await view.getByRole('searchbox', { name: 'Search countries' }).fill('swe');
		await view.getByRole('button', { name: /Sweden/ }).click();
		const board = view.getByRole('group', { name: 'Mission board' });
		const card = (key) => board.locator(`[data-mission="${key}"]`);
		await card('rk_swe_trade').waitFor();
		assert.equal(await card('rk_dan_sound').count(), 0);

		// trade → baltic would close the cycle baltic → navy → trade.
		await view.getByRole('button', { name: '🔗 Link requirements' }).click();
		await card('rk_swe_trade').click();
		await card('rk_swe_baltic').click();
		await view.getByText('Rejected: linking "rk_swe_trade" → "rk_swe_baltic" would create a requirement cycle.').waitFor();
		assert.equal(await undoLabel(page), 'Undo');
		// A requirement already there.
		await card('rk_swe_baltic').click();
		await card('rk_swe_navy').click();
		await view.getByText('"rk_swe_navy" already requires "rk_swe_baltic".').waitFor();
		// baltic becomes a prerequisite of trade as well.
		await card('rk_swe_baltic').click();
		await card('rk_swe_trade').click();
		assert.equal(await undoLabel(page), 'Undo Require rk_swe_baltic for rk_swe_trade');
		await view.getByRole('button', { name: /^Linking/ }).click();
		// Undone, the board drops the requirement; redone, it shows it again.
		await card('rk_swe_trade').click();
		const requirements = view.getByRole('region', { name: 'Mission rk_swe_trade' }).getByRole('region', { name: 'Requirements' }).locator('li code');
		await page.keyboard.press('Control+z');
		await page.waitForFunction(() => document.querySelectorAll('[aria-label="Requirements"] li').length === 1);
		assert.deepEqual(await requirements.allInnerTexts(), ['rk_swe_navy']);
		await page.keyboard.press('Control+y');
		await page.waitForFunction(() => document.querySelectorAll('[aria-label="Requirements"] li').length === 2);

		// The trade mission dragged down two rows.
		const box = await card('rk_swe_trade').boundingBox();
		await page.mouse.move(box.x + box.width / 2, box.y + box.height / 2);
		await page.mouse.down();
		await page.mouse.move(box.x + box.width / 2, box.y + box.height / 2 + 2 * 94, { steps: 8 });
		await page.mouse.up();
		assert.equal(await undoLabel(page), 'Undo Move rk_swe_trade to row 5');

		await card('rk_swe_trade').click();
		const editor = view.getByRole('region', { name: 'Mission rk_swe_trade' });
		await editor.getByText('row 5').waitFor();
		assert.deepEqual(await editor.getByRole('region', { name: 'Requirements' }).locator('li code').allInnerTexts(), ['rk_swe_navy', 'rk_swe_baltic']);
		await editor.getByRole('textbox', { name: 'Completed by' }).fill('soon');
		await editor.getByRole('textbox', { name: 'Completed by' }).press('Enter');
		await editor.getByText('Completed by takes one date, such as 1478.1.15.').waitFor();
		assert.equal(await undoLabel(page), 'Undo Move rk_swe_trade to row 5');
		await shootAtBothSizes(page, SHOTS, 'missions');

		// A mission added in an empty cell and deleted again, found in its series as read with the pending edits.
		await board.getByRole('button', { name: 'Add a mission to rk_swe_missions on row 6' }).click();
		const missionKey = view.getByRole('textbox', { name: 'Mission key' });
		await missionKey.fill('rk_swe_navy');
		await missionKey.press('Enter');
		await view.getByText('A mission with this key already exists on the board.').waitFor();
		await missionKey.fill('rk_swe_extra');
		await missionKey.press('Enter');
		await card('rk_swe_extra').waitFor();
		assert.equal(await undoLabel(page), 'Undo Add mission rk_swe_extra');
		page.once('dialog', (dialog) => {
			assert.equal(dialog.message(), 'Delete mission "rk_swe_extra"? Dependent missions will have this requirement removed.');
			void dialog.accept();
		});
		await view.getByRole('button', { name: 'Delete mission…' }).click();
		await card('rk_swe_extra').waitFor({ state: 'detached' });
		assert.equal(await undoLabel(page), 'Undo Delete mission rk_swe_extra');

		// Two new series for Sweden before a save: the first creates the file, the second goes into it.
		for (const key of ['swe_missions', 'swe_more_missions']) {
			await view.getByRole('button', { name: '＋ New series' }).click();
			const field = view.getByRole('textbox', { name: 'Series key' });
			assert.equal(await field.inputValue(), 'swe_missions');
			await field.fill(key);
			await view.getByRole('button', { name: 'Create series' }).click();
			await card(`${key}_1`).waitFor();
		}
		await view.getByRole('button', { name: '＋ New series' }).click();
		await view.getByRole('button', { name: 'Create series' }).click();
		await view.getByText('A series with this key already exists.').waitFor();
		await view.getByRole('button', { name: 'Cancel' }).click();

		await save();
		// Each mission picture is fetched once in the session, however often the board was drawn again by the
		// edits, the undo, the redo and the save.
		await card('rk_swe_trade').waitFor();
		const spriteCalls = new Map();
		for (const call of commandCalls.filter((call) => call.name === 'get_sprite')) spriteCalls.set(call.args.name, (spriteCalls.get(call.args.name) ?? 0) + 1);
		assert.ok(spriteCalls.size > 0, 'the board shows mission pictures');
		assert.deepEqual([...spriteCalls].filter(([, count]) => count > 1), []);
		const saved = await shellCall('get_mission_series', args());
		const whole = (row) => shellCall('get_series_missions', { ...args(), file: row.file, path: row.path });
		const swe = await whole(saved.find((series) => series.key === 'rk_swe_missions'));
		const trade = swe.missions.find((mission) => mission.key === 'rk_swe_trade');
		assert.deepEqual([trade.requiredMissions, trade.position], [['rk_swe_navy', 'rk_swe_baltic'], 5]);
		assert.deepEqual(
			swe.missions.map((mission) => mission.key),
			['rk_swe_baltic', 'rk_swe_navy', 'rk_swe_trade']
		);
		assert.match(await modFile('missions/00_rk_missions.txt'), /rk_swe_trade = \{/);
		const created = await Promise.all(saved.filter((series) => series.file === 'missions/zz_rktoolkit_missions.txt').map(whole));
		assert.deepEqual(
			created.map((series) => [series.key, series.slot, series.missions.map((mission) => mission.key)]),
			[
				['swe_missions', 1, ['swe_missions_1']],
				['swe_more_missions', 1, ['swe_more_missions_1']]
			]
		);
		const potentials = await shellCall('evaluate_series_potential', { ...args(), tag: 'SWE' });
		assert.deepEqual(
			potentials.filter((row) => row.yes.includes('SWE')).map((row) => row.key),
			['rk_swe_missions', 'swe_missions', 'swe_more_missions']
		);
	});
});

describe('Find in Project', { timeout: 300000 }, () => {
	test('"All series" finds a series by a mission title from the rows and reads its missions when chosen', async () => {
		await openEditor();
		const view = await openTool('Missions…', 'Missions');
		await view.getByRole('button', { name: 'All series' }).click();
		await view.getByRole('searchbox', { name: 'Search series' }).pressSequentially('royal navy');
		const choice = view.getByRole('button', { name: 'rk_swe_missions', exact: true });
		await choice.waitFor();
		assert.equal(await view.getByRole('button', { name: 'rk_dan_missions', exact: true }).count(), 0);
		const reads = () => commandCalls.filter((call) => call.name === 'get_series_missions').map((call) => call.args.path);
		assert.deepEqual(reads(), []);
		await choice.click();
		const board = view.getByRole('group', { name: 'Mission board' });
		await board.locator('[data-mission="rk_swe_navy"]').waitFor();
		assert.deepEqual(reads(), [['rk_swe_missions']]);
		await shootAtBothSizes(page, SHOTS, 'missions-all-series');
	});

	test('a hit in decisions/ opens the Decisions view, one in missions/ the Missions view', async () => {
		await openEditor();
		await openHit('rk_build_fleet', 'decisions/00_rk_decisions.txt');
		await windowNamed(page, 'Decisions').getByRole('button', { name: /rk_build_fleet/ }).waitFor();
		await openHit('rk_dan_sound', 'missions/00_rk_missions.txt');
		await windowNamed(page, 'Missions').getByRole('searchbox', { name: 'Search countries' }).waitFor();
	});
});
