// Browser tests of the province view's Monuments and Military & Unrest tabs against rk-diverar-serve on a copy
// of testdata, whose great projects put kalmar_castle (with a time block) and kalmar_cathedral (without one) in
// Kalmar (#3): a monument copied into the province, the months of the cathedral written, the company "Black
// Army" added, everything saved and read back with the commands; at 1280x800 and 1920x1080.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import { openEntityWindow, saveAndWait, undoLabel } from './editorPage.mjs';
import { cannedAnswer, shellCall, shootAtBothSizes, showEditor, testdataSessionForTests } from './harness.mjs';

const SHOTS = '/tmp/rk-province-mechanics-shots';
const KALMAR = 3;

const session = testdataSessionForTests({ shots: SHOTS });

let page;

async function openKalmar() {
	({ page } = await session.newPage({ width: 1280, height: 800 }));
	await cannedAnswer(page, 'get_bookmarks', []);
	await showEditor(page, session.launchUrl, session.project);
	const view = await openEntityWindow(page, { kind: 'Province', query: 'Kalmar', item: 'Kalmar', caption: `Province #${KALMAR}` });
	await view.getByRole('heading', { name: /^Kalmar/ }).waitFor();
	return view;
}

const tab = (view, name) => view.getByRole('tab', { name, exact: true });

describe('the province view of great projects and mercenaries', { timeout: 180000 }, () => {
	test('a monument copied, months written without a time block, a company added, saved and read back', async () => {
		const view = await openKalmar();
		await tab(view, 'Monuments').click();
		const section = view.getByRole('region', { name: 'Great Projects' });
		const row = (key) => section.locator(`li[data-project="${key}"]`);
		await row('kalmar_castle').waitFor();
		await row('kalmar_cathedral').waitFor();
		// A canal of the province is listed like a monument.
		await row('kalmar_sound_canal').getByText('canal', { exact: true }).waitFor();

		// Copy the castle as a new project of the province.
		await section.getByRole('button', { name: '+ Add great project' }).click();
		const name = section.getByRole('textbox', { name: 'Name' });
		await name.fill('Kalmar Castle');
		await section.getByRole('button', { name: 'Create', exact: true }).click();
		await section.getByText('A great project named "kalmar_castle" already exists here.').waitFor();
		await name.fill('Kalmar Tower');
		await section.getByRole('button', { name: 'Create', exact: true }).click();
		await section.getByText('Pick a monument to copy the tier structure and gfx from.').waitFor();
		await section.getByRole('combobox').fill('Castle');
		await section.getByRole('option', { name: /Castle \(#3\)/ }).click();
		await section.getByRole('button', { name: 'Create', exact: true }).click();
		await row('kalmar_tower').getByText('mod', { exact: true }).waitFor();
		assert.equal(await undoLabel(page), 'Undo Create great project kalmar_tower');
		// The new project opens with the values copied from the castle.
		const tower = row('kalmar_tower').locator('[data-project="kalmar_tower"]');
		assert.equal(await tower.getByRole('spinbutton', { name: 'months', exact: true }).first().inputValue(), '60');
		assert.equal(await tower.getByRole('spinbutton', { name: 'build_cost' }).inputValue(), '2500');

		// The cathedral has no time block: its months go in with one.
		await row('kalmar_cathedral').getByRole('button', { name: /Cathedral|kalmar_cathedral/ }).click();
		const cathedral = row('kalmar_cathedral').locator('[data-project="kalmar_cathedral"]');
		const months = cathedral.getByRole('spinbutton', { name: 'months', exact: true }).first();
		assert.equal(await months.inputValue(), '');
		await months.fill('90');
		assert.equal(await undoLabel(page), 'Undo Edit months of kalmar_cathedral');
		assert.equal(await months.inputValue(), '90');
		await shootAtBothSizes(page, SHOTS, 'monument-open');
		// Its first tier holds a nested province modifier, shown read-only, and an on_upgraded effect.
		const tier = cathedral.getByRole('region', { name: 'Tier 1', exact: true });
		await tier.getByRole('button', { name: /Tier 1/ }).click();
		await tier.getByText('Nested content — edit in the raw file to avoid data loss.').waitFor();
		await tier.getByRole('button', { name: /on_upgraded/ }).waitFor();
		await tier.scrollIntoViewIfNeeded();
		await shootAtBothSizes(page, SHOTS, 'monuments');

		await tab(view, 'Military & Unrest').click();
		const mercenaries = view.getByRole('region', { name: 'Mercenaries' });
		await mercenaries.getByRole('button', { name: '+ Add company' }).click();
		await mercenaries.getByRole('textbox', { name: 'Name' }).fill('Black Army');
		await mercenaries.getByRole('textbox', { name: 'Name' }).press('Enter');
		const company = mercenaries.locator('[data-company="merc_black_army"]');
		await company.first().waitFor();
		assert.equal(await undoLabel(page), 'Undo Create company merc_black_army');
		assert.equal(await company.getByRole('spinbutton', { name: 'home_province' }).inputValue(), String(KALMAR));
		await shootAtBothSizes(page, SHOTS, 'mercenaries');
		// The scaffold's modifier row and its recruitment condition below the values.
		const modifier = company.getByRole('region', { name: 'Modifier', exact: true });
		await modifier.getByTitle('land_morale', { exact: true }).waitFor();
		await modifier.scrollIntoViewIfNeeded();
		await shootAtBothSizes(page, SHOTS, 'mercenary-modifier');

		await saveAndWait(page);

		const paths = { installPath: session.install, modPath: session.mod };
		const { monuments } = await shellCall('get_province_monuments', { ...paths, id: KALMAR });
		const saved = (key) => monuments.find((project) => project.key === key);
		assert.ok(saved('kalmar_tower'), 'the copied monument is saved in Kalmar');
		assert.equal(saved('kalmar_tower').origin, 'mod');
		assert.equal(saved('kalmar_tower').file, 'common/great_projects/zz_rktoolkit_great_projects.txt');
		const cathedralMonths = saved('kalmar_cathedral').scalars.find((field) => field.key === 'months');
		assert.deepEqual([cathedralMonths.present, cathedralMonths.value], [true, '90']);
		const { companies } = await shellCall('get_province_mercenaries', { ...paths, id: KALMAR });
		const army = companies.find((entry) => entry.key === 'merc_black_army');
		assert.ok(army, 'the new company is saved homed in Kalmar');
		assert.equal(army.file, 'common/mercenary_companies/zz_rktoolkit_mercenaries.txt');
		assert.equal(army.triggerPresent, true);
		await page.close();
	});
});
