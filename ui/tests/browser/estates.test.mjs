// Browser tests of the Estates views against rk-diverar-serve on a copy of testdata (mods/main_mod on install):
// the Estates view opened from the Tools menu, a privilege created from a typed name under its owning estate;
// Sweden's Estates tab at a later date, a privilege granted there, a second grant revoked while pending, the
// estate's "edit" opening the Estates view on it; everything saved and read back; at 1280x800 and 1920x1080.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import { assertFits, bookmark, chip, openTool, pick, saveAndWait, undoLabel, windowNamed } from './editorPage.mjs';
import { cannedAnswer, shellCall, shootAtBothSizes, showEditor, testdataSessionForTests } from './harness.mjs';

const SHOTS = '/tmp/rk-estates-shots';
const START = '1444.11.11';
const LATER = '1600.1.1';

const session = testdataSessionForTests({ shots: SHOTS });

let page;

async function openEditor(viewport = { width: 1280, height: 800 }) {
	({ page } = await session.newPage(viewport));
	await cannedAnswer(page, 'get_bookmarks', [bookmark('Start', START, true), bookmark('Later', LATER)]);
	await showEditor(page, session.launchUrl, session.project, {
		beforeReload: (invoke) => invoke('set_selected_date', { modPath: session.mod, date: null })
	});
	await chip(page).filter({ hasNotText: '…' }).waitFor();
}

async function pickLaterDate() {
	await chip(page).click();
	await page.getByRole('dialog', { name: 'Start date' }).getByRole('button', { name: new RegExp(`^Later`) }).click();
}

const estatesView = () => windowNamed(page, 'Estates');
const row = (key) => estatesView().locator(`#est-row-${key}`);

/** Opens Sweden from the catalogue of a new tab beside the open view, on its Estates tab. */
async function openSwedenEstates() {
	await estatesView().getByRole('button', { name: 'New tab (Ctrl+T)' }).click();
	const launcher = windowNamed(page, 'New tab');
	await launcher.getByRole('button', { name: /^Country/ }).click();
	await launcher.getByRole('searchbox', { name: 'Search countries…' }).fill('SWE');
	await launcher.getByRole('button', { name: /^Sweden/ }).first().click();
	const view = page.getByRole('region', { name: 'Country SWE' });
	await view.getByRole('tab', { name: /^Estates/ }).click();
	return view.getByRole('region', { name: 'Estates', exact: true });
}

const args = () => ({ installPath: session.install, modPath: session.mod });

describe('the Estates views', { timeout: 300000 }, () => {
	test('a privilege created, granted at a date in a country, a pending grant revoked, saved and read back', async () => {
		await openEditor();
		await pickLaterDate();
		await openTool(page, 'Estates…', 'Estates');
		await row('estate_nobles').waitFor();
		await assertFits(estatesView(), { width: 1280, height: 800 });
		await row('estate_nobles').click();
		await estatesView().locator('#est-name-estate_nobles').waitFor();
		const curia = estatesView().getByRole('button', { name: 'contributes_to_curia_treasury' });
		assert.equal((await curia.innerText()).trim(), 'no');
		await curia.click();
		assert.equal((await curia.innerText()).trim(), 'yes');
		assert.equal(await undoLabel(page), 'Undo Edit contributes_to_curia_treasury of estate_nobles');
		await shootAtBothSizes(page, SHOTS, 'estate-open');

		await estatesView().getByRole('tab', { name: /^Privileges/ }).click();
		await row('estate_nobles_levies').waitFor();
		const name = estatesView().getByRole('textbox', { name: 'New privilege name' });
		await name.fill('Royal Guard');
		await name.press('Enter');
		await estatesView().getByText('Pick the owning estate first.').waitFor();
		await estatesView().getByRole('combobox', { name: 'Owning estate' }).selectOption('estate_nobles');
		await estatesView().getByRole('button', { name: '＋ New privilege' }).click();
		await row('estate_nobles_royal_guard').and(page.locator('[aria-expanded="true"]')).waitFor();
		assert.equal(await undoLabel(page), 'Undo Create privilege estate_nobles_royal_guard');
		assert.equal(await name.inputValue(), '');
		await estatesView().getByRole('button', { name: 'Delete privilege…' }).waitFor();
		await shootAtBothSizes(page, SHOTS, 'privilege-created');

		const section = await openSwedenEstates();
		const noblesGroup = section.getByRole('group', { name: 'Estate Nobles' });
		await noblesGroup.getByRole('button', { name: '＋ grant privilege…' }).click();
		await noblesGroup.getByRole('combobox', { name: 'Privilege to grant' }).selectOption('estate_nobles_levies');
		await noblesGroup.getByTitle(`granted ${LATER}`).filter({ hasText: 'Estate Nobles Levies' }).waitFor();
		assert.equal(await undoLabel(page), 'Undo Grant estate_nobles_levies to SWE');

		// The picker stays open while the queue changes under it: here the first grant undone and done again.
		await noblesGroup.getByRole('button', { name: '＋ grant privilege…' }).click();
		const picker = noblesGroup.getByRole('combobox', { name: 'Privilege to grant' });
		await picker.waitFor();
		const levies = noblesGroup.getByTitle(`granted ${LATER}`).filter({ hasText: 'Estate Nobles Levies' });
		await page.keyboard.press('Control+z');
		await levies.waitFor({ state: 'detached' });
		await page.keyboard.press('Control+y');
		await levies.waitFor();
		assert.equal(await picker.isVisible(), true);

		// A second grant, taken back while pending: its step leaves the queue.
		await picker.selectOption('estate_nobles_land_rights');
		const landRights = noblesGroup.getByTitle(`granted ${LATER}`).filter({ hasText: 'Estate Nobles Land Rights' });
		await landRights.waitFor();
		assert.equal(await undoLabel(page), 'Undo Grant estate_nobles_land_rights to SWE');
		await landRights.getByRole('button', { name: 'Revoke' }).click();
		await landRights.waitFor({ state: 'detached' });
		assert.equal(await undoLabel(page), 'Undo Grant estate_nobles_levies to SWE');
		await section.getByText('1 starting privilege', { exact: true }).waitFor();
		await shootAtBothSizes(page, SHOTS, 'country-estates');

		await saveAndWait(page);

		const country = await shellCall('get_country_estates', { ...args(), date: LATER, tag: 'SWE' });
		assert.deepEqual(
			country.starting.map(({ privilege, estate, date }) => ({ privilege, estate, date })),
			[{ privilege: 'estate_nobles_levies', estate: 'estate_nobles', date: LATER }]
		);
		const atStart = await shellCall('get_country_estates', { ...args(), date: START, tag: 'SWE' });
		assert.deepEqual(atStart.starting, []);
		const catalog = await shellCall('get_estates', args());
		const created = catalog.privileges.find((object) => object.key === 'estate_nobles_royal_guard');
		assert.deepEqual([created?.file, created?.origin, created?.icon], ['common/estate_privileges/zz_rktoolkit_estate_privileges.txt', 'mod', 'privilege_grant_autonomy']);
		const nobles = catalog.estates.find((object) => object.key === 'estate_nobles');
		assert.ok(nobles?.privileges.includes('estate_nobles_royal_guard'));
		assert.deepEqual(nobles?.scalars.find((scalar) => scalar.key === 'contributes_to_curia_treasury'), {
			key: 'contributes_to_curia_treasury',
			kind: 'bool',
			present: true,
			value: 'yes'
		});

		// The estate's "edit" opens the Estates view on it.
		await noblesGroup.getByRole('button', { name: 'edit' }).click();
		await row('estate_nobles').and(page.locator('[aria-expanded="true"]')).waitFor();
		await estatesView().locator('#est-name-estate_nobles').waitFor();

		// Read again after the save, the created privilege is listed from its file, and the granted one names its holder.
		await estatesView().getByRole('tab', { name: /^Privileges/ }).click();
		await row('estate_nobles_royal_guard').waitFor();
		await row('estate_nobles_levies').click();
		await estatesView().getByRole('button', { name: 'Show availability & who starts with it…' }).click();
		await estatesView().getByText('Held at start by 1 country', { exact: true }).waitFor();
		const holder = estatesView().getByRole('group', { name: 'Holders' }).getByRole('button', { name: /^Sweden/ });
		assert.equal(await holder.getAttribute('title'), `granted ${LATER}`);
		await estatesView().getByText(/^can_select: \d+ yes, \d+ no, \d+ unknown/).waitFor();
		await shootAtBothSizes(page, SHOTS, 'privilege-holders');
	});

	test('a Find in Project hit opens the view; a privilege deleted leaves its list and its estate', async () => {
		await openEditor();
		await page.keyboard.press('Control+Shift+F');
		const find = windowNamed(page, 'Search');
		await find.getByRole('searchbox', { name: 'Search all files' }).fill('estate_church_tithe');
		await find.getByRole('region', { name: 'common/estate_privileges/00_privileges.txt' }).getByRole('button').first().click();
		await row('estate_church').waitFor();

		await estatesView().getByRole('tab', { name: /^Privileges/ }).click();
		await row('estate_church_tithe').click();
		page.once('dialog', (dialog) => {
			assert.equal(dialog.message(), 'Delete privilege "estate_church_tithe"?');
			void dialog.accept();
		});
		await estatesView().getByRole('button', { name: 'Delete privilege…' }).click();
		await row('estate_church_tithe').waitFor({ state: 'detached' });
		assert.equal(await undoLabel(page), 'Undo Delete privilege estate_church_tithe');
		await saveAndWait(page);
		const catalog = await shellCall('get_estates', args());
		assert.equal(catalog.privileges.find((object) => object.key === 'estate_church_tithe'), undefined);
		assert.deepEqual(catalog.estates.find((object) => object.key === 'estate_church')?.privileges, []);
	});
});
