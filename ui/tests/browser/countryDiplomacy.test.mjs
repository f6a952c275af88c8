// Browser tests of the country view's Diplomacy tab and its Delete country dialog against rk-diverar-serve on a
// copy of testdata (mods/main_mod on install): Sweden gains an alliance with Norway, loses its warning to Denmark
// and its guarantee of Norway gets an end date; Denmark's deletion is refused while those are unsaved, then, once
// they are saved, queued with its provinces handed to Sweden; two of Sweden's royal marriages in one file are
// re-dated and two deleted, each edit reaching its own block; the saves are read back through the dispatcher;
// screenshots at 1280x800 and 1920x1080.
import assert from 'node:assert/strict';
import { mkdir, readFile, writeFile } from 'node:fs/promises';
import path from 'node:path';
import { describe, test } from 'node:test';
import { openEntityWindow, pickOption, saveAndWait, windowNamed } from './editorPage.mjs';
import { shellCall, showEditor, shootAtBothSizes, testdataSessionForTests } from './harness.mjs';

const SHOTS = '/tmp/diplo-shots';

// Four royal marriages of Sweden and Norway in one file of the mod, told apart by their dates: removing an
// earlier one shifts the place of every later one. The block of another case before them is no relation, yet
// the save counts it among the blocks of their key.
const MARRIAGES = 'history/diplomacy/nordic_marriages.txt';
const CASED_BLOCK = 'Royal_Marriage = { first = SWE second = NOR start_date = 1300.1.1 }\n';
const MARRIAGE_TEXT =
	CASED_BLOCK +
	'royal_marriage = { first = SWE second = NOR start_date = 1400.1.1 }\n' +
	'royal_marriage = { first = NOR second = SWE start_date = 1410.1.1 }\n' +
	'royal_marriage = { first = SWE second = NOR start_date = 1420.1.1 }\n' +
	'royal_marriage = { first = SWE second = NOR start_date = 1430.1.1 end_date = 1500.1.1 }\n';

const session = testdataSessionForTests({
	shots: SHOTS,
	prepareProject: async ({ mod }) => {
		await mkdir(path.join(mod, path.dirname(MARRIAGES)), { recursive: true });
		await writeFile(path.join(mod, MARRIAGES), MARRIAGE_TEXT);
	}
});

async function openCountry(page, query, name, tag) {
	const view = await openEntityWindow(page, { kind: 'Country', query, item: name, caption: tag });
	await view.getByRole('heading', { name: new RegExp(tag) }).waitFor();
	return view;
}

/** A new editor page with Sweden's Diplomacy tab open. */
async function openSwedenDiplomacy() {
	const { page } = await session.newPage({ width: 1280, height: 800 });
	await showEditor(page, session.launchUrl, session.project);
	const sweden = await openCountry(page, 'Swe', 'Sweden', 'SWE');
	await sweden.getByRole('tab', { name: 'Diplomacy' }).click();
	return { page, sweden, diplomacy: sweden.getByRole('region', { name: 'Diplomacy' }) };
}

describe('country diplomacy', { timeout: 300000 }, () => {
	test('adds and deletes relations, deletes a country with a transfer, and saves them', async () => {
		const { page, sweden, diplomacy } = await openSwedenDiplomacy();
		await diplomacy.getByRole('listitem', { name: 'Relation with DAN' }).first().waitFor();
		await diplomacy.getByRole('region', { name: 'Diplomacy checks' }).waitFor();

		await diplomacy.getByRole('button', { name: '+ Add relation' }).click();
		const form = diplomacy.getByRole('form', { name: 'Add relation' });
		await form.getByRole('combobox', { name: 'Type' }).selectOption('alliance');
		const partner = form.getByRole('combobox', { name: 'Partner' });
		await pickOption(page, partner, 'NOR');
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

		await saveAndWait(page);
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

		await saveAndWait(page);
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

	test('re-dates and deletes relations of one file, each edit reaching its own block', async () => {
		const { page, diplomacy } = await openSwedenDiplomacy();
		const marriages = diplomacy.locator('details').filter({ has: page.locator('summary', { hasText: 'Royal marriages' }) });
		const marriage = (dates) => marriages.getByRole('listitem', { name: 'Relation with NOR' }).filter({ hasText: dates });
		await marriage('1 January 1430 → 1 January 1500').waitFor();

		async function remove(dates) {
			const row = marriage(dates);
			await row.getByRole('button', { name: 'Delete relation' }).click();
			await row.getByRole('alertdialog', { name: 'Delete this relation?' }).getByRole('button', { name: 'Delete' }).click();
			await row.waitFor({ state: 'detached' });
		}
		// `which` 0 is the start's year, 1 the end's.
		async function redate(dates, which, year, shown) {
			const row = marriage(dates);
			await row.getByRole('button', { name: 'Edit dates' }).click();
			const field = row.getByRole('textbox', { name: 'Year' }).or(row.getByRole('spinbutton', { name: 'Year' })).nth(which);
			await field.fill(year);
			await field.press('Tab');
			await row.getByRole('button', { name: 'Apply' }).click();
			await marriage(shown).waitFor();
		}
		// Each edit after the first deletion addresses a block that deletion has moved up. The editor offers an
		// absent end as 9999.1.1, which Apply then writes.
		await remove('1 January 1400 → —');
		await redate('1 January 1410 → —', 0, '1411', '1 January 1411 → 1 January 9999');
		await remove('1 January 1420 → —');
		await redate('1 January 1430 → 1 January 1500', 1, '1520', '1 January 1430 → 1 January 1520');
		await shootAtBothSizes(page, SHOTS, 'diplomacy-one-file');

		await saveAndWait(page);
		const saved = await shellCall('get_diplomacy', { installPath: session.install, modPath: session.mod, tag: 'SWE' });
		const inFile = saved
			.filter((row) => row.file === MARRIAGES)
			.map((row) => [row.block_index, row.first, row.second, row.start_date, row.end_date]);
		assert.deepEqual(inFile, [
			[0, 'NOR', 'SWE', '1411.1.1', '9999.1.1'],
			[1, 'SWE', 'NOR', '1430.1.1', '1520.1.1']
		]);
		const text = await readFile(path.join(session.mod, MARRIAGES), 'latin1');
		assert.ok(text.startsWith(CASED_BLOCK), text);
		// After the save the rows are the file's again, with nothing pending.
		await marriage('1 January 1411 → 1 January 9999').waitFor();
		assert.equal(await marriages.getByText('pending save').count(), 0);
	});
});
