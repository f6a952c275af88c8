// Browser tests of the province view against rk-diverar-serve on a copy of testdata (mods/main_mod on install):
// Uppsala opened from the catalogue's province search, its owner changed at a later date and undone, a timeline
// entry added and everything saved and read back; Stockholm, whose history file the mod does not have yet,
// given a core and reopened from the Edits view into its own docked window; Uppsala moved to another area,
// climate and a new continent and made impassable in the Geography section and saved; each at 1280x800 or
// 1920x1080.
import assert from 'node:assert/strict';
import { readFile } from 'node:fs/promises';
import path from 'node:path';
import { describe, test } from 'node:test';
import { assertNoOverflow, bookmark, chip, editedHistoryRows, historyRowValues, menuBar, pick, saveAndWait, undoLabel, windowNamed } from './editorPage.mjs';
import { cannedAnswer, shellCall, showEditor, testdataSessionForTests } from './harness.mjs';

const SHOTS = '/tmp/d-shots';
const START = '1444.11.11';
const LATER = '1600.1.1';

let page;
let commandCalls;

const session = testdataSessionForTests({ shots: SHOTS });

/** A fresh page showing the editor on the mod at the date of the bookmark named `at`. */
async function openEditor({ viewport = { width: 1280, height: 800 }, at }) {
	({ page, commandCalls } = await session.newPage(viewport));
	await cannedAnswer(page, 'get_bookmarks', [bookmark('Start', START, true), bookmark('Later', LATER, false)]);
	await showEditor(page, session.launchUrl, session.project, {
		beforeReload: (invoke) => invoke('set_selected_date', { modPath: session.mod, date: null })
	});
	await chip(page).filter({ hasNotText: '…' }).waitFor();
	if (at !== 'Start') {
		await chip(page).click();
		await page.getByRole('dialog', { name: 'Start date' }).getByRole('button', { name: new RegExp(`^${at}`) }).click();
	}
}

const detailsCalls = () => commandCalls.filter((call) => call.name === 'get_province_details').map((call) => call.args);

/** Opens the Edits view, then the catalogue in its window, and the province found by `query`. */
async function openFromCatalogue(query, name, id) {
	await pick(page, 'View', 'Edits');
	await windowNamed(page, 'Edits').getByRole('button', { name: 'New tab (Ctrl+T)' }).click();
	const launcher = windowNamed(page, 'New tab');
	await launcher.getByRole('button', { name: /^Province/ }).click();
	await launcher.getByRole('searchbox', { name: 'Search provinces by name or id…' }).fill(query);
	await launcher.getByRole('button', { name: new RegExp(`^${name}`) }).click();
	const view = windowNamed(page, `Province #${id}`);
	await view.getByRole('heading', { name: new RegExp(`^${name} #${id}`) }).waitFor();
	return view;
}

const shoot = (name) => session.shoot(page, name);

describe('the province view', { timeout: 120000 }, () => {
	test('an owner changed at a later date, undone, a timeline entry added and both saved', async () => {
		await openEditor({ at: 'Later' });
		await chip(page).filter({ hasText: '1600' }).waitFor();
		const view = await openFromCatalogue('Upps', 'Uppsala', 1);
		assert.deepEqual(detailsCalls().at(-1), { installPath: session.install, modPath: session.mod, id: 1, date: LATER });
		await view.getByText('history/provinces/1 - Uppsala.txt').waitFor();
		assert.equal(await view.getByText('new file').count(), 0);
		assert.deepEqual(await historyRowValues(view, 'Owner'), ['DAN', 'DAN']);
		await view.getByText('No dated history entries.').waitFor();

		await view.getByRole('button', { name: 'Edit Owner' }).click();
		await view.getByRole('textbox', { name: 'Owner tag' }).fill('fra');
		await page.keyboard.press('Enter');
		// A new dated block at the selected date; the start value stays.
		await view.locator(`h4[title="${LATER}"]`).waitFor();
		assert.deepEqual(await historyRowValues(view, 'Owner'), ['DAN', 'FRA']);
		assert.equal(await undoLabel(page), 'Undo Set owner of Uppsala to FRA');
		assert.deepEqual(await editedHistoryRows(view), ['Owner']);
		await shoot('province-owner-1280');

		await page.keyboard.press('Control+z');
		await view.getByText('No dated history entries.').waitFor();
		assert.deepEqual(await historyRowValues(view, 'Owner'), ['DAN', 'DAN']);
		assert.deepEqual(await editedHistoryRows(view), []);

		await view.getByRole('button', { name: 'Edit Owner' }).click();
		await view.getByRole('textbox', { name: 'Owner tag' }).fill('SWE');
		await page.keyboard.press('Enter');
		await view.getByRole('button', { name: '+ Add dated entry' }).click();
		const year = view.getByRole('spinbutton', { name: 'Year' });
		await year.fill('1650');
		await year.press('Tab');
		await view.getByRole('textbox', { name: 'New entry key' }).fill('religion');
		await view.getByRole('textbox', { name: 'New entry value' }).fill('catholic');
		await view.getByRole('button', { name: 'Add', exact: true }).click();
		await view.locator('h4[title="1650.11.11"]').waitFor();
		assert.equal(await undoLabel(page), 'Undo Add religion = catholic at 1650.11.11 to Uppsala');
		await shoot('province-timeline-1280');

		const reread = page.waitForResponse((response) => response.url().endsWith('/get_province_details'));
		await saveAndWait(page);
		const saved = await shellCall('get_province_details', { installPath: session.install, modPath: session.mod, id: 1, date: '1700.1.1' });
		assert.deepEqual(
			saved.dated_blocks.map((block) => [block.date, block.entries.map((entry) => `${entry.key} = ${entry.value}`)]),
			[
				[LATER, ['owner = SWE']],
				['1650.11.11', ['religion = catholic']]
			]
		);
		assert.match(await readFile(path.join(session.mod, 'history/provinces/1 - Uppsala.txt'), 'latin1'), /^owner = DAN\b/);
		// Read again after the save: the blocks once each, from the file now, no longer from the queue.
		await reread;
		await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))));
		assert.deepEqual(await view.locator('h4[title]').evaluateAll((headers) => headers.map((h) => h.title)), [LATER, '1650.11.11']);
		assert.deepEqual(await historyRowValues(view, 'Owner'), ['DAN', 'SWE']);
		assert.deepEqual(await editedHistoryRows(view), []);
	});

	test('a province without a history file gets a core, and the Edits view reopens it docked right', async () => {
		const viewport = { width: 1920, height: 1080 };
		await openEditor({ viewport, at: 'Start' });
		const first = await openFromCatalogue('Stock', 'Stockholm', 2);
		await first.getByText('history/provinces/2 - Stockholm.txt').waitFor();
		await first.getByText('new file').waitFor();
		await first.getByRole('button', { name: 'Edit Cores' }).click();
		await first.getByRole('textbox', { name: 'New core tag' }).fill('swe');
		await first.getByRole('button', { name: 'Add core' }).click();
		await first.getByRole('button', { name: 'Remove core SWE' }).waitFor();
		assert.equal(await undoLabel(page), 'Undo Add core SWE to Stockholm');
		assert.deepEqual(await editedHistoryRows(first), ['Cores']);
		// The tab goes; the Edits view's jump opens the province in a window of its own.
		await page.keyboard.press('Control+w');
		await first.waitFor({ state: 'detached' });
		const edits = windowNamed(page, 'Edits');
		await edits.getByRole('button', { name: /Add core SWE to Stockholm/ }).click();
		await edits.getByText('create file', { exact: true }).waitFor();
		await edits.getByRole('button', { name: 'Jump' }).click();
		const view = windowNamed(page, 'Province #2');
		await view.getByRole('heading', { name: /^Stockholm #2/ }).waitFor();
		assert.deepEqual(await historyRowValues(view, 'Cores'), ['SWE', 'SWE']);
		const box = await view.boundingBox();
		assert.ok(box.x + box.width <= viewport.width && box.x > viewport.width / 2, JSON.stringify(box));
		assert.equal(Math.round(box.width), 360);
		await assertNoOverflow(view);
		await shoot('province-new-file-1920');
	});

	test('the geography section moves the province between lists and creates a continent, all saved', async () => {
		await openEditor({ viewport: { width: 1920, height: 1080 }, at: 'Start' });
		const view = await openFromCatalogue('Upps', 'Uppsala', 1);
		const geography = view.locator('.geography');
		const row = (label) => geography.locator('.field-row').filter({ hasText: new RegExp(`^${label}`) });
		const combo = (label) => row(label).getByRole('combobox');
		async function choose(label, query, option) {
			await combo(label).click();
			await combo(label).fill(query);
			await view.getByRole('option', { name: option }).click();
		}
		// The rows come with the options.
		await combo('Area').waitFor();
		assert.equal(await combo('Area').inputValue(), 'Uppland Area');
		assert.equal(await combo('Continent').inputValue(), 'Europe');

		await choose('Area', 'smaland', /smaland/i);
		assert.equal(await undoLabel(page), 'Undo Set area of #1');
		await row('Area').getByText('edited').waitFor();
		await choose('Climate Zone', 'arctic', /arctic/i);
		assert.equal(await undoLabel(page), 'Undo Set climate of #1');

		await choose('Continent', 'create', '＋ Create new continent…');
		await view.getByRole('textbox', { name: 'Continent name' }).fill('Terra Nova');
		await page.keyboard.press('Enter');
		await row('Continent').getByText('edited').waitFor();
		assert.equal(await undoLabel(page), 'Undo Create continent Terra Nova');
		assert.equal(await combo('Continent').inputValue(), 'Terra Nova');

		await row('Impassable').getByRole('checkbox').check();
		await row('Impassable').getByText('Impassable (wasteland)').waitFor();
		assert.equal(await undoLabel(page), 'Undo Set impassable on #1');
		await assertNoOverflow(view);
		await shoot('province-geography-1920');

		await saveAndWait(page);
		const saved = await shellCall('get_province_details', { installPath: session.install, modPath: session.mod, id: 1, date: null });
		const { area, climate, continent, impassable } = saved.geography;
		assert.deepEqual([area?.key, climate?.key, continent?.key, impassable], ['smaland_area', 'arctic', 'terra_nova_continent', true]);
		assert.match(await readFile(path.join(session.mod, 'map/continent.txt'), 'latin1'), /terra_nova_continent = \{/);
	});
});
