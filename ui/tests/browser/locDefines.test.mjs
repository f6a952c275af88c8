// Browser tests of the Localisation and Defines views against rk-diverar-serve on a copy of testdata
// (mods/main_mod on install), the mod given a generated localisation file of a few hundred entries to page
// through: search, paging, an edit undone and one saved, the missing keys (a canned report) and their
// creation; the defines filter, a bool toggled twice, types kept through a save, and each view's keyboard
// path and fit at 1280x800 and 1920x1080.
import assert from 'node:assert/strict';
import { writeFile } from 'node:fs/promises';
import path from 'node:path';
import { describe, test } from 'node:test';
import { assertFits, openTool as openToolOf, pick, saveAndWait, undoLabel, windowNamed } from './editorPage.mjs';
import { cannedAnswer, shellCall, showEditor, testdataSessionForTests } from './harness.mjs';

const SHOTS = '/tmp/locdef-shots';
const PAGING_ENTRIES = 300;

let page;

const session = testdataSessionForTests({
	shots: SHOTS,
	prepareProject: async ({ mod }) => {
		const lines = Array.from({ length: PAGING_ENTRIES }, (_, i) => ` paging_key_${String(i).padStart(3, '0')}:0 "Paging text ${i}"`);
		await writeFile(path.join(mod, 'localisation/paging_l_english.yml'), `\uFEFFl_english:\n${lines.join('\n')}\n`);
	}
});

/** A fresh page showing the editor on the mod, no stored windows; `canned` answers commands before it loads. */
async function openEditor({ viewport = { width: 1280, height: 800 }, canned = {} } = {}) {
	({ page } = await session.newPage(viewport));
	await cannedAnswer(page, 'get_bookmarks', []);
	for (const [command, value] of Object.entries(canned)) await cannedAnswer(page, command, value);
	await showEditor(page, session.launchUrl, session.project);
}

const openTool = (label, windowName) => openToolOf(page, label, windowName);

const shoot = (name) => session.shoot(page, name);

/** The aria-label of what has the focus after `presses` Tab presses from `start`. */
async function focusAfterTabs(start, presses) {
	await start.focus();
	for (let i = 0; i < presses; i++) await page.keyboard.press('Tab');
	return page.evaluate(() => document.activeElement?.getAttribute('aria-label') ?? document.activeElement?.textContent?.trim());
}

describe('the Localisation view', { timeout: 300000 }, () => {
	test('search pages by 100, an edit is undone and another saved and read back', async () => {
		const { total } = await shellCall('search_loc', { installPath: session.install, modPath: session.mod, query: '', offset: 0, limit: 1 });
		assert.ok(total > 200, `${total} entries`);
		await openEditor();
		const view = await openTool('Localisation…', 'Localisation');
		await view.getByText(`1–100 of ${total}`).waitFor();
		await assertFits(view, { width: 1280, height: 800 });
		// The query, then Next (Prev is disabled), then the first row's text.
		assert.equal(await focusAfterTabs(view.getByRole('searchbox'), 2), 'Text of PROV1');
		assert.equal(await view.getByRole('button', { name: '◀ Prev' }).isDisabled(), true);
		await view.getByText(`${total - 100} more… use Next ▶ to page.`).waitFor();
		await view.getByRole('button', { name: 'Next ▶' }).click();
		await view.getByText(`101–200 of ${total}`).waitFor();
		assert.equal(await view.getByRole('textbox', { name: /^Text of / }).count(), 100);
		await shoot('localisation-search-1280');

		const query = view.getByRole('searchbox', { name: 'Search localisation' });
		await query.fill('mod_only');
		await view.getByText('1–1 of 1').waitFor();
		const text = view.getByRole('textbox', { name: 'Text of mod_only' });
		assert.equal(await text.inputValue(), 'Only in the mod');
		await text.fill('  Edited, spaces kept ');
		await text.press('Tab');
		assert.equal(await undoLabel(page), 'Undo Loc mod_only');
		await page.keyboard.press('Control+z');
		await page.waitForFunction(() => document.querySelector('input[aria-label="Text of mod_only"]')?.value === 'Only in the mod');

		await text.fill('Saved text');
		await text.press('Tab');
		await saveAndWait(page);
		const saved = await shellCall('search_loc', { installPath: session.install, modPath: session.mod, query: 'mod_only', offset: 0, limit: 100 });
		assert.deepEqual(
			saved.hits.map((hit) => [hit.value, hit.file]),
			[
				['Only in the mod', 'localisation/mod_l_english.yml'],
				['Saved text', 'localisation/replace/zz_rktoolkit_l_english.yml']
			]
		);
		// Read again after the save: both files' rows, the newer text in each.
		await view.getByText('1–2 of 2').waitFor();
		assert.deepEqual(await view.getByRole('textbox', { name: 'Text of mod_only' }).evaluateAll((inputs) => inputs.map((i) => i.value)), [
			'Only in the mod',
			'Saved text'
		]);
	});

	test('the Missing tab lists a canned report with its count and creates an entry', async () => {
		const report = [
			{ key: 'new_decision_title', kind: 'decision', entity: 'new_decision', file: 'decisions/new.txt' },
			{ key: 'new_decision_desc', kind: 'decision', entity: 'new_decision', file: 'decisions/new.txt' },
			{ key: 'flavor.1.t', kind: 'event', entity: 'flavor.1', file: 'events/flavor.txt' }
		];
		await openEditor({ canned: { missing_loc_report: report } });
		const view = await openTool('Localisation…', 'Localisation');
		const missingTab = view.getByRole('tab', { name: /^Missing/ });
		await missingTab.click();
		await view.getByText('Loc keys that project-created content').waitFor();
		await missingTab.filter({ hasText: '3' }).waitFor();
		const create = view.getByRole('button', { name: 'create' });
		assert.deepEqual(await create.evaluateAll((buttons) => buttons.map((b) => b.disabled)), [true, true, true]);
		await shoot('localisation-missing-1280');

		const field = view.getByRole('textbox', { name: 'New text of new_decision_desc' });
		await field.fill('  Found the way ');
		await create.nth(1).click();
		await view.getByRole('textbox', { name: 'New text of new_decision_desc' }).waitFor({ state: 'detached' });
		await missingTab.filter({ hasText: '2' }).waitFor();
		assert.equal(await undoLabel(page), 'Undo Create loc new_decision_desc');
		// Undone, the key is missing again.
		await page.keyboard.press('Control+z');
		await missingTab.filter({ hasText: '3' }).waitFor();
		const title = view.getByRole('textbox', { name: 'New text of new_decision_title' });
		await title.fill('Title');
		assert.equal(await focusAfterTabs(title, 1), 'create');
	});
});

describe('the Defines view', { timeout: 300000 }, () => {
	test('filter, a bool toggled twice, a number and a text define saved and read back with their types', async () => {
		await openEditor();
		const view = await openTool('Defines…', 'Defines');
		const total = (await shellCall('get_defines', { installPath: session.install, modPath: session.mod })).length;
		await view.getByText(`${total} of ${total}`).waitFor();
		await assertFits(view, { width: 1280, height: 800 });
		// The filter, the toggle, the first group's header, then its first row's editor.
		assert.equal(await focusAfterTabs(view.getByRole('searchbox'), 3), 'Value of NDefines.NGame.DEBUG_MODE');
		await shoot('defines-1280');
		await view.getByRole('searchbox', { name: 'Search defines' }).fill('start');
		await view.getByText(`1 of ${total}`).waitFor();
		assert.deepEqual(await view.locator('code').allInnerTexts(), ['START_DATE']);
		await view.getByText('base: 1444.11.11').waitFor();
		await view.getByRole('searchbox', { name: 'Search defines' }).fill('');

		const debug = view.getByRole('button', { name: 'Value of NDefines.NGame.DEBUG_MODE' });
		assert.equal(await debug.innerText(), 'false');
		await debug.click();
		await view.getByRole('button', { name: 'Value of NDefines.NGame.DEBUG_MODE', pressed: true }).waitFor();
		await debug.click();
		await view.getByRole('button', { name: 'Value of NDefines.NGame.DEBUG_MODE', pressed: false }).waitFor();
		// Two undo steps, the second setting the first value back.
		await pick(page, 'View', 'Edits');
		const steps = windowNamed(page, 'Edits').getByRole('button', { name: /Define NGame\.DEBUG_MODE/ });
		await steps.nth(1).waitFor();
		assert.equal(await steps.count(), 2);
		await steps.nth(1).click();
		await windowNamed(page, 'Edits').getByText('set NGame.DEBUG_MODE = false').waitFor();
		await page.keyboard.press('Control+z');
		await view.getByRole('button', { name: 'Value of NDefines.NGame.DEBUG_MODE', pressed: true }).waitFor();
		await page.keyboard.press('Control+z');
		await view.getByRole('button', { name: 'Value of NDefines.NGame.DEBUG_MODE', pressed: false }).waitFor();

		const rows = view.getByRole('spinbutton', { name: 'Value of NDefines.NGame.MAX_ROWS' });
		await rows.fill('20');
		await rows.press('Tab');
		await view.getByText('base: 12').waitFor();
		const end = view.getByRole('textbox', { name: 'Value of NDefines.NGame.END_DATE' });
		await end.fill('1900');
		await end.press('Tab');
		await view.getByRole('button', { name: /^Overridden only/ }).click();
		await view.getByText(`4 of ${total}`).waitFor();
		await shoot('defines-overridden-1280');
		await saveAndWait(page);
		const read = await shellCall('get_defines', { installPath: session.install, modPath: session.mod });
		const savedDefine = (key) => {
			const { value, valueType, overridden } = read.find((entry) => entry.key === key);
			return { value, valueType, overridden };
		};
		assert.deepEqual(savedDefine('MAX_ROWS'), { value: '20', valueType: 'number', overridden: true });
		assert.deepEqual(savedDefine('END_DATE'), { value: '1900', valueType: 'string', overridden: true });
		assert.deepEqual(savedDefine('DEBUG_MODE'), { value: 'false', valueType: 'bool', overridden: false });
		// The saved values, read again, with the reset to base beside them.
		assert.equal(await view.getByRole('spinbutton', { name: 'Value of NDefines.NGame.MAX_ROWS' }).inputValue(), '20');
		await view.getByText(`4 of ${total}`).waitFor();
		await view.getByRole('button', { name: 'Reset NDefines.NGame.END_DATE to base' }).click();
		assert.equal(await view.getByRole('textbox', { name: 'Value of NDefines.NGame.END_DATE' }).inputValue(), '1821.1.2');
	});
});

describe('the Defines list scrolled', { timeout: 300000 }, () => {
	const entries = Array.from({ length: 300 }, (_, i) => {
		const key = `KEY_${String(i).padStart(3, '0')}`;
		return { namespace: 'NPaging', key, dotted: `NDefines.NPaging.${key}`, value: String(i), valueType: 'number', baseValue: String(i), overridden: false };
	});

	test('a new filter starts at the top even before the scroll event of the last wheel has come', async () => {
		await openEditor({ canned: { get_defines: entries } });
		const view = await openTool('Defines…', 'Defines');
		await view.getByText('300 of 300').waitFor();
		const list = view.locator('.lines');
		// The list is scrolled while its scroll events are held back, as when a wheel and a key fall in one frame.
		await list.evaluate((element) => {
			const hold = (event) => event.target === element && event.stopImmediatePropagation();
			window.addEventListener('scroll', hold, { capture: true });
			element.scrollTop = 3000;
		});
		assert.ok((await list.evaluate((element) => element.scrollTop)) > 0);
		await view.getByRole('searchbox', { name: 'Search defines' }).press('k');
		await view.getByText('300 of 300').waitFor();
		await view.getByRole('spinbutton', { name: 'Value of NDefines.NPaging.KEY_000' }).waitFor();
		assert.equal(await list.evaluate((element) => element.scrollTop), 0);
	});

	test('a row being edited keeps its value while the list scrolls under it', async () => {
		await openEditor({ canned: { get_defines: entries } });
		const view = await openTool('Defines…', 'Defines');
		await view.getByText('300 of 300').waitFor();
		const field = view.getByRole('spinbutton', { name: 'Value of NDefines.NPaging.KEY_003' });
		await field.click();
		await field.press('End');
		await page.keyboard.type('7');
		// Fifteen lines down: the header and the first two rows are no longer drawn, the edited row still is.
		await view.locator('.lines').evaluate((element) => (element.scrollTop = 450));
		await view.getByRole('spinbutton', { name: 'Value of NDefines.NPaging.KEY_000' }).waitFor({ state: 'detached' });
		assert.equal(await page.evaluate(() => document.activeElement?.getAttribute('aria-label')), 'Value of NDefines.NPaging.KEY_003');
		assert.equal(await field.inputValue(), '37');
	});
});

describe('both views at 1920x1080', { timeout: 300000 }, () => {
	test('each fits, its rows are reached with Tab, and groups collapse across refilters', async () => {
		const viewport = { width: 1920, height: 1080 };
		await openEditor({ viewport });
		const localisation = await openTool('Localisation…', 'Localisation');
		await localisation.getByText(/^1–100 of \d+$/).waitFor();
		await assertFits(localisation, viewport);
		assert.equal(await focusAfterTabs(localisation.getByRole('searchbox'), 2), 'Text of PROV1');
		await shoot('localisation-1920');

		const view = await openTool('Defines…', 'Defines');
		await view.getByRole('button', { name: 'NGame 4' }).waitFor();
		await assertFits(view, viewport);
		assert.equal(await focusAfterTabs(view.getByRole('searchbox'), 3), 'Value of NDefines.NGame.DEBUG_MODE');
		await shoot('defines-1920');
		await view.getByRole('button', { name: 'NGame 4' }).click();
		await view.getByRole('button', { name: 'Value of NDefines.NGame.DEBUG_MODE' }).waitFor({ state: 'detached' });
		await view.getByRole('searchbox').fill('zzz');
		await view.getByText('No matching defines.').waitFor();
		await view.getByRole('searchbox').fill('');
		// Collapsed stays collapsed across refilters.
		await view.getByRole('button', { name: 'NGame 4' }).waitFor();
		assert.equal(await view.getByRole('button', { name: 'Value of NDefines.NGame.DEBUG_MODE' }).count(), 0);
	});
});
