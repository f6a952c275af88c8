// Browser tests of the country view's Diplomacy tab and its Delete country dialog against rk-diverar-serve on a
// copy of testdata (mods/main_mod on install): Sweden gains an alliance with Norway, loses its warning to Denmark
// and its guarantee of Norway gets an end date; Denmark's deletion is refused while those are unsaved, then, once
// they are saved, queued with its provinces handed to Sweden; both saves are read back through the dispatcher;
// screenshots at 1280x800 and 1920x1080.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import { openEntityWindow, savedStatus, windowNamed } from './editorPage.mjs';
import { shellCall, showEditor, shootAtBothSizes, testdataSessionForTests } from './harness.mjs';

const SHOTS = '/tmp/diplo-shots';
const session = testdataSessionForTests({ shots: SHOTS });

async function openCountry(page, query, name, tag) {
	const view = await openEntityWindow(page, { kind: 'Country', query, item: name, caption: tag });
	await view.getByRole('heading', { name: new RegExp(tag) }).waitFor();
	return view;
}

describe('country diplomacy', { timeout: 300000 }, () => {
	test('adds and deletes relations, deletes a country with a transfer, and saves them', async () => {
		const { page } = await session.newPage({ width: 1280, height: 800 });
		await showEditor(page, session.launchUrl, session.project);
		const sweden = await openCountry(page, 'Swe', 'Sweden', 'SWE');
		await sweden.getByRole('tab', { name: 'Diplomacy' }).click();
		const diplomacy = sweden.getByRole('region', { name: 'Diplomacy' });
		await diplomacy.getByRole('listitem', { name: 'Relation with DAN' }).first().waitFor();
		await diplomacy.getByRole('region', { name: 'Diplomacy checks' }).waitFor();

		await diplomacy.getByRole('button', { name: '+ Add relation' }).click();
		const form = diplomacy.getByRole('form', { name: 'Add relation' });
		await form.getByRole('combobox', { name: 'Type' }).selectOption('alliance');
		const partner = form.getByRole('combobox', { name: 'Partner' });
		await partner.click();
		await page.keyboard.type('NOR');
		await page.getByRole('option', { name: /NOR/ }).first().waitFor();
		await page.keyboard.press('Enter');
		assert.equal(await partner.inputValue(), 'NOR');
		await form.getByRole('button', { name: 'Add', exact: true }).click();
		const pendingAlliance = diplomacy.getByRole('listitem', { name: 'Relation with NOR' }).filter({ hasText: 'pending save' });
		await pendingAlliance.waitFor();

		const warning = diplomacy.locator('details').filter({ hasText: 'Warnings given' }).getByRole('listitem', { name: 'Relation with DAN' });
		await warning.getByRole('button', { name: 'Delete relation' }).click();
		await warning.getByRole('alertdialog', { name: 'Delete this relation?' }).getByRole('button', { name: 'Delete' }).click();
		await warning.waitFor({ state: 'detached' });

		const guarantee = diplomacy.locator('details').filter({ hasText: 'Guarantees given' }).getByRole('listitem', { name: 'Relation with NOR' });
		await guarantee.getByRole('button', { name: 'Edit dates' }).click();
		const endYear = guarantee.getByRole('textbox', { name: 'Year' }).or(guarantee.getByRole('spinbutton', { name: 'Year' })).nth(1);
		await endYear.fill('1500');
		await endYear.press('Tab');
		await guarantee.getByRole('button', { name: 'Apply' }).click();
		await guarantee.getByText('→ 1 January 1500').waitFor();
		await shootAtBothSizes(page, SHOTS, 'diplomacy-pending');

		// Denmark's plan removes blocks of union.txt, which the queued deletion above already changes.
		const denmark = await openCountry(page, 'DAN', 'DAN', 'DAN');
		await denmark.getByRole('button', { name: 'Delete country…' }).click();
		const dialog = page.getByRole('dialog', { name: /^Delete (DAN|Denmark)$/ });
		await dialog.getByRole('list', { name: 'Impact' }).waitFor();
		await dialog.getByRole('button', { name: 'Delete country' }).click();
		await dialog.getByRole('alert').getByText('Save or undo the pending changes to these files first: history/diplomacy/union.txt').waitFor();
		await dialog.getByRole('button', { name: 'Cancel' }).click();
		await dialog.waitFor({ state: 'detached' });
		assert.equal(await page.getByRole('dialog').count(), 0);

		await page.keyboard.press('Control+s');
		await savedStatus(page).waitFor();
		const saved = await shellCall('get_diplomacy', { installPath: session.install, modPath: session.mod, tag: 'SWE' });
		const relation = (type, second, file = 'history/diplomacy/union.txt') =>
			saved.find((row) => row.relation_type === type && row.first === 'SWE' && row.second === second && row.file === file);
		assert.deepEqual(
			[relation('alliance', 'NOR', 'history/diplomacy/zz_rktoolkit_diplomacy.txt')?.start_date, relation('alliance', 'NOR', 'history/diplomacy/zz_rktoolkit_diplomacy.txt')?.end_date],
			['1444.11.11', '9999.1.1']
		);
		assert.equal(relation('warning', 'DAN'), undefined);
		assert.deepEqual([relation('guarantee', 'NOR')?.start_date, relation('guarantee', 'NOR')?.end_date], ['1444.11.11', '1500.1.1']);

		await denmark.getByRole('button', { name: 'Delete country…' }).click();
		const impact = dialog.getByRole('list', { name: 'Impact' });
		await impact.getByText(/owned provinces? → made uncolonized/).waitFor();
		await dialog.getByRole('combobox').selectOption({ label: 'Transfer to Sweden' });
		await impact.getByText(/owned provinces? → transferred to Sweden/).waitFor();
		await shootAtBothSizes(page, SHOTS, 'delete-dialog');
		await dialog.getByRole('button', { name: 'Delete country' }).click();
		await dialog.waitFor({ state: 'detached' });

		await page.keyboard.press('Control+s');
		await savedStatus(page).waitFor();
		const countries = await shellCall('list_countries', { installPath: session.install, modPath: session.mod });
		assert.equal(countries.some((country) => country.tag === 'DAN'), false);
		assert.equal(countries.some((country) => country.tag === 'SWE'), true);
		const after = await shellCall('get_diplomacy', { installPath: session.install, modPath: session.mod, tag: 'DAN' });
		assert.deepEqual(after, []);
		const radius = await shellCall('get_country_blast_radius', { installPath: session.install, modPath: session.mod, tag: 'DAN' });
		assert.deepEqual(radius.ownedProvinces, []);
		const sweden2 = await shellCall('get_country_blast_radius', { installPath: session.install, modPath: session.mod, tag: 'SWE' });
		assert.ok(sweden2.ownedProvinces.length > 0);
	});
});
