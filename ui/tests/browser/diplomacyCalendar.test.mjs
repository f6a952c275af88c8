// Browser test of the Diplomacy tab on a project whose game starts at 57.1.1 (its default bookmark and its
// START_DATE say so), against rk-diverar-serve on a copy of testdata: the add form starts a new alliance at
// 57.1.1, warns of no inactivity, and the alliance stays in the list, pending and after the save; a relation
// dated 1444.11.11 shows as "future" there. Screenshots at 1280x800 and 1920x1080.
import assert from 'node:assert/strict';
import { mkdir, readFile, writeFile } from 'node:fs/promises';
import path from 'node:path';
import { describe, test } from 'node:test';
import { chip, openEntityWindow, pickOption, saveAndWait } from './editorPage.mjs';
import { shellCall, showEditor, shootAtBothSizes, testdataSessionForTests } from './harness.mjs';

const SHOTS = '/tmp/diplo-calendar-shots';
const START = '57.1.1';

const session = testdataSessionForTests({
	shots: SHOTS,
	prepareProject: async ({ mod }) => {
		// The mod's own start bookmark shadows the base game's file of that name.
		await mkdir(path.join(mod, 'common/bookmarks'), { recursive: true });
		await writeFile(
			path.join(mod, 'common/bookmarks/00_start.txt'),
			`bookmark = {\n\tname = "BM_START_NAME"\n\tdesc = "BM_START_DESC"\n\tdate = ${START}\n\tcenter = 2\n\tdefault = yes\n\tcountry = SWE\n}\n`
		);
		const defines = path.join(mod, 'common/defines/zz_rktoolkit_defines.lua');
		await writeFile(defines, (await readFile(defines, 'utf8')).replace('"1500.1.1"', `"${START}"`));
	}
});

describe('diplomacy on a project with its own calendar', { timeout: 300000 }, () => {
	test('a new alliance starts at the project start and stays listed after the save', async () => {
		const { page } = await session.newPage({ width: 1280, height: 800 });
		await showEditor(page, session.launchUrl, session.project);
		await chip(page).filter({ hasNotText: '…' }).waitFor();
		const sweden = await openEntityWindow(page, { kind: 'Country', query: 'Swe', item: 'Sweden', caption: 'SWE' });
		await sweden.getByRole('heading', { name: /SWE/ }).waitFor();
		await sweden.getByRole('tab', { name: 'Diplomacy' }).click();
		const diplomacy = sweden.getByRole('region', { name: 'Diplomacy' });

		await diplomacy.getByRole('button', { name: '+ Add relation' }).click();
		const form = diplomacy.getByRole('form', { name: 'Add relation' });
		const years = form.getByRole('spinbutton', { name: 'Year' });
		assert.equal(await years.first().inputValue(), '57');
		await form.getByRole('combobox', { name: 'Type' }).selectOption('alliance');
		const partner = form.getByRole('combobox', { name: 'Partner' });
		await pickOption(page, partner, 'NOR');
		assert.equal(await form.getByText(/not active at/).count(), 0);
		await form.getByRole('button', { name: 'Add', exact: true }).click();

		const alliances = diplomacy.locator('details').filter({ has: page.locator('summary', { hasText: 'Alliances' }) });
		const alliance = alliances.getByRole('listitem', { name: 'Relation with NOR' }).filter({ hasText: /→/ });
		await alliance.filter({ hasText: 'pending save' }).waitFor();
		assert.equal(await alliance.filter({ hasText: 'future' }).count(), 0);
		await shootAtBothSizes(page, SHOTS, 'alliance-pending');

		await saveAndWait(page);
		const saved = await shellCall('get_diplomacy', { installPath: session.install, modPath: session.mod, tag: 'SWE' });
		const added = saved.find((row) => row.file === 'history/diplomacy/zz_rktoolkit_diplomacy.txt' && row.relation_type === 'alliance');
		assert.deepEqual([added?.first, added?.second, added?.start_date, added?.end_date, added?.active_at_start], ['SWE', 'NOR', START, '9999.1.1', true]);
		// After the save the row is the file's, still in the list of active relations.
		await alliance.filter({ hasNotText: 'pending save' }).filter({ hasText: '9999' }).waitFor();
		assert.equal(await alliance.filter({ hasText: 'future' }).count(), 0);

		// A relation of the base game dated 1444.11.11 lies after this game's start.
		await diplomacy.getByRole('checkbox', { name: 'Show all history' }).check();
		await diplomacy.getByText('future').first().waitFor();
		await shootAtBothSizes(page, SHOTS, 'alliance-saved');
	});
});
