// Browser test of the province panel writing into a dated block its history file already has, against
// rk-diverar-serve on a copy of testdata: Uppsala's file holds a block of the selected date that sets the
// owner; the owner typed there replaces that block's owner in place, and a core is added beside it, so the
// saved file differs from the old one by exactly those lines. Screenshots at 1280x800 and 1920x1080.
import assert from 'node:assert/strict';
import { readFile, writeFile } from 'node:fs/promises';
import path from 'node:path';
import { describe, test } from 'node:test';
import { bookmark, chip, historyRowValues, saveAndWait, windowNamed, pick } from './editorPage.mjs';
import { cannedAnswer, showEditor, shootAtBothSizes, testdataSessionForTests } from './harness.mjs';

const SHOTS = '/tmp/province-dated-block-shots';
const START = '1444.11.11';
const LATER = '1600.1.1';
const FILE = 'history/provinces/1 - Uppsala.txt';
const BEFORE = `owner = DAN\ncenter_of_trade = 2\n\n${LATER} = {\n\towner = DAN\n\tculture = danish # settled\n}\n`;

const session = testdataSessionForTests({
	shots: SHOTS,
	prepareProject: ({ mod }) => writeFile(path.join(mod, FILE), BEFORE, 'latin1')
});

/** The line diff of `after` against `before`: "-" for a line gone, "+" for a line come, in file order. */
function changedLines(before, after) {
	const a = before.split('\n');
	const b = after.split('\n');
	// Longest common subsequence lengths of every pair of suffixes.
	const common = Array.from({ length: a.length + 1 }, () => new Array(b.length + 1).fill(0));
	for (let i = a.length - 1; i >= 0; i--)
		for (let j = b.length - 1; j >= 0; j--) common[i][j] = a[i] === b[j] ? common[i + 1][j + 1] + 1 : Math.max(common[i + 1][j], common[i][j + 1]);
	const changed = [];
	let i = 0;
	let j = 0;
	while (i < a.length || j < b.length) {
		if (i < a.length && j < b.length && a[i] === b[j]) {
			i++;
			j++;
		} else if (i < a.length && (j === b.length || common[i + 1][j] >= common[i][j + 1])) changed.push(`-${a[i++]}`);
		else changed.push(`+${b[j++]}`);
	}
	return changed;
}

describe('the province panel at a date its file has a block of', { timeout: 120000 }, () => {
	test('a set-once key replaces the block’s value in place, a list key joins the block', async () => {
		const { page } = await session.newPage({ width: 1280, height: 800 });
		await cannedAnswer(page, 'get_bookmarks', [bookmark('Start', START, true), bookmark('Later', LATER, false)]);
		await showEditor(page, session.launchUrl, session.project, {
			beforeReload: (invoke) => invoke('set_selected_date', { modPath: session.mod, date: null })
		});
		await chip(page).filter({ hasNotText: '…' }).click();
		await page.getByRole('dialog', { name: 'Start date' }).getByRole('button', { name: /^Later/ }).click();
		await chip(page).filter({ hasText: '1600' }).waitFor();

		await pick(page, 'View', 'Edits');
		await windowNamed(page, 'Edits').getByRole('button', { name: 'New tab (Ctrl+T)' }).click();
		const launcher = windowNamed(page, 'New tab');
		await launcher.getByRole('button', { name: /^Province/ }).click();
		await launcher.getByRole('searchbox', { name: 'Search provinces by name or id…' }).pressSequentially('Upps');
		await launcher.getByRole('button', { name: /^Uppsala/ }).click();
		const view = windowNamed(page, 'Province #1');
		await view.locator(`h4[title="${LATER}"]`).waitFor();
		assert.deepEqual(await historyRowValues(view, 'Owner'), ['DAN', 'DAN']);

		await view.getByRole('button', { name: 'Edit Owner' }).click();
		const owner = view.getByRole('textbox', { name: 'Owner tag' });
		await owner.fill('');
		await owner.pressSequentially('FRA');
		await page.keyboard.press('Enter');
		assert.deepEqual(await historyRowValues(view, 'Owner'), ['DAN', 'FRA']);
		// Still one block of the date.
		assert.equal(await view.locator(`h4[title="${LATER}"]`).count(), 1);

		await view.getByRole('button', { name: 'Edit Cores' }).click();
		await view.getByRole('textbox', { name: 'New core tag' }).pressSequentially('FRA');
		await view.getByRole('button', { name: 'Add core' }).click();
		await view.getByRole('button', { name: 'Remove core FRA' }).waitFor();
		await shootAtBothSizes(page, SHOTS, 'province-dated-block-pending');

		await saveAndWait(page);
		const after = await readFile(path.join(session.mod, FILE), 'latin1');
		assert.deepEqual(changedLines(BEFORE, after), ['-\towner = DAN', '+\towner = FRA', '+\tadd_core = FRA'], after);
		await shootAtBothSizes(page, SHOTS, 'province-dated-block-saved');
	});
});
