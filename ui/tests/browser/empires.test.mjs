// Browser tests of the Empires view against rk-diverar-serve on a copy of testdata, where Stockholm (2) and Gävle
// (4) are in the Empire, the mod's Sweden is an elector and the Mandate of Heaven's emperor is undated, but no
// hre.txt or reform file exists yet: Tools → "Empires…", two successions queued before a save and both read back
// after it, the undated emperor changed and removed where it stands, an elector cleared and another set, the
// members marked on the political map and one taken out with the −HRE brush, two reforms, the second requiring
// the first, and an incident with an option weight changed; each saved and read back from the files.
import assert from 'node:assert/strict';
import { appendFile, readFile, writeFile } from 'node:fs/promises';
import path from 'node:path';
import { describe, test } from 'node:test';
import { pick, savedStatus, saveAndWait, undoLabel, windowNamed } from './editorPage.mjs';
import { shellCall, shootAtBothSizes, testdataSessionForTests } from './harness.mjs';
import { mapPixelColour, mapPointOnPage, showMapEditor, showMapMode, strokeMap } from './mapPage.mjs';

const SHOTS = '/tmp/rk-empires-shots';

const session = testdataSessionForTests({
	shots: SHOTS,
	prepareProject: async ({ mod }) => {
		// The mod replaces history/provinces.
		for (const file of ['history/provinces/2 - Stockholm.txt', 'history/provinces/4 - Gavle.txt']) await writeFile(path.join(mod, file), 'owner = SWE\nhre = yes\n');
		await appendFile(path.join(mod, 'history/countries/SWE - Sweden.txt'), '\nelector = yes\n');
		// An undated emperor of the Mandate of Heaven, before the dated succession of the same file.
		await writeFile(path.join(mod, 'history/diplomacy/celestial_empire.txt'), 'celestial_emperor = SWE\n1500.1.1 = { celestial_emperor = DAN }\n');
	}
});

// Non-border pixels of Stockholm (2) and Gävle (4), both members, and of Kalmar (3), which is not.
const STOCKHOLM = [6, 4];
const GAVLE = [6, 1];
const KALMAR = [1, 6];

let page;
const empires = () => windowNamed(page, 'Empires');
const tab = (name) => empires().getByRole('tab', { name, exact: true });

async function openEmpires(viewport = { width: 1280, height: 800 }) {
	({ page } = await session.newPage(viewport));
	await showMapEditor(page, session.launchUrl, session, { brushSize: 1 });
	await pick(page, 'Tools', 'Empires…');
	await empires().waitFor();
	await empires().getByText(/provinces in the Empire at/).waitFor();
}

const save = () => saveAndWait(page);

const modFile = (rel) => readFile(path.join(session.mod, rel), 'utf8');
const paths = () => ({ installPath: session.install, modPath: session.mod });

/** Picks `label` in a search dropdown found by its placeholder. */
async function choose(scope, placeholder, label) {
	await scope.getByPlaceholder(placeholder).click();
	await scope.getByPlaceholder(placeholder).fill(label);
	await page.getByRole('option', { name: label, exact: true }).click();
}

describe('the Empires view', { timeout: 180000 }, () => {
	test('two successions queued before a save are both in the file after it', async () => {
		await openEmpires();
		const timeline = empires().getByRole('region', { name: 'Emperor timeline' });
		await timeline.getByText('No emperor successions defined.').waitFor();
		await timeline.getByText('New successions are written to hre.txt (created on save).').waitFor();
		const date = timeline.getByRole('textbox', { name: 'Succession date' });
		const add = timeline.getByRole('button', { name: '＋ Add succession' });
		assert.equal(await add.isDisabled(), true);

		await date.fill('1440.1.1');
		await choose(timeline, 'new emperor tag…', 'DAN');
		await add.click();
		assert.equal(await undoLabel(page), 'Undo Add HRE emperor DAN @ 1440.1.1');
		await date.fill('1444.1.1');
		await choose(timeline, 'new emperor tag…', 'Sweden');
		await add.click();
		assert.equal(await undoLabel(page), 'Undo Add HRE emperor SWE @ 1444.1.1');
		const rows = timeline.getByRole('list', { name: 'HRE emperor successions' }).getByRole('listitem');
		await rows.nth(1).getByText('1444.1.1').waitFor();
		assert.deepEqual(await rows.locator('.date').allInnerTexts(), ['1440.1.1', '1444.1.1']);
		await timeline.getByText(/^Emperor at 1444\.11\.11:\s*Sweden/).waitFor();
		await shootAtBothSizes(page, SHOTS, 'timeline');

		// The timeline's read after the save is held back: a succession added meanwhile must still go into the
		// file the save created, not create it a second time.
		let release;
		const held = new Promise((resolve) => (release = resolve));
		await page.route('**/__rk/invoke/get_emperor_timeline', async (route) => {
			await held;
			await route.continue();
		});
		await save();
		assert.equal(await modFile('history/diplomacy/hre.txt').then((text) => /1440\.1\.1 = \{ emperor = DAN \}[\s\S]*1444\.1\.1 = \{ emperor = SWE \}/.test(text)), true);
		const read = await shellCall('get_emperor_timeline', { ...paths(), kind: 'hre' });
		assert.deepEqual(
			read.entries.map((entry) => `${entry.date} ${entry.tag}`),
			['1440.1.1 DAN', '1444.1.1 SWE']
		);
		assert.deepEqual(await rows.locator('.date').allInnerTexts(), ['1440.1.1', '1444.1.1']);
		await date.fill('1450.1.1');
		await choose(timeline, 'new emperor tag…', 'NOR');
		await add.click();
		assert.equal(await undoLabel(page), 'Undo Add HRE emperor NOR @ 1450.1.1');
		// Once let go, the route passes every later read straight on.
		release();
		await timeline.getByText('New successions are written to hre.txt.').waitFor();
		await rows.nth(2).getByText('1450.1.1').waitFor();

		// The saved entry takes another holder and goes again, one undo step each.
		await rows.first().getByRole('combobox').click();
		await page.getByRole('option', { name: '— none (---) —' }).click();
		assert.equal(await undoLabel(page), 'Undo Set HRE emperor --- @ 1440.1.1');
		await rows.first().getByText('— none —').waitFor();
		await rows.nth(1).getByRole('button', { name: 'Remove succession' }).click();
		assert.equal(await undoLabel(page), 'Undo Remove HRE emperor @ 1444.1.1');
		await timeline.getByText(/^Emperor at 1444\.11\.11:\s*none/).waitFor();
		await save();
		const again = await shellCall('get_emperor_timeline', { ...paths(), kind: 'hre' });
		assert.deepEqual(
			again.entries.map((entry) => `${entry.date} ${entry.tag}`),
			['1440.1.1 ---', '1450.1.1 NOR']
		);
	});

	test('the undated emperor of a file is changed and removed where it stands', async () => {
		const CELESTIAL = 'history/diplomacy/celestial_empire.txt';
		await openEmpires();
		await tab('Mandate of Heaven').click();
		const timeline = empires().getByRole('region', { name: 'Celestial emperor timeline' });
		const rows = timeline.getByRole('list', { name: 'Celestial emperor successions' }).getByRole('listitem');
		await rows.first().getByText('1444.11.11').waitFor();
		await timeline.getByText(/^Emperor at 1444\.11\.11:\s*Sweden/).waitFor();
		await timeline.getByText('New successions are written to celestial_empire.txt.').waitFor();

		// Sweden is in a union with Denmark at the date; the new holder is not.
		await rows.first().getByText('subject', { exact: true }).waitFor();
		await rows.first().getByRole('combobox').click();
		await page.getByRole('option', { name: 'DAN', exact: true }).click();
		assert.equal(await undoLabel(page), 'Undo Set Celestial emperor DAN @ 1444.11.11');
		await timeline.getByText(/^Emperor at 1444\.11\.11:\s*DAN/).waitFor();
		assert.equal(await rows.first().getByText('subject', { exact: true }).count(), 0);
		await shootAtBothSizes(page, SHOTS, 'celestial-timeline');
		await save();
		assert.equal(await modFile(CELESTIAL), 'celestial_emperor = DAN\n1500.1.1 = { celestial_emperor = DAN }\n');
		const read = await shellCall('get_emperor_timeline', { ...paths(), kind: 'celestial' });
		assert.deepEqual(
			read.entries.map((entry) => `${entry.date} ${entry.tag} ${entry.undated}`),
			['1444.11.11 DAN true', '1500.1.1 DAN false']
		);

		await rows.first().getByRole('button', { name: 'Remove succession' }).click();
		assert.equal(await undoLabel(page), 'Undo Remove Celestial emperor @ 1444.11.11');
		await timeline.getByText(/^Emperor at 1444\.11\.11:\s*none/).waitFor();
		await save();
		assert.equal((await modFile(CELESTIAL)).trim(), '1500.1.1 = { celestial_emperor = DAN }');
		const again = await shellCall('get_emperor_timeline', { ...paths(), kind: 'celestial' });
		assert.deepEqual(
			again.entries.map((entry) => `${entry.date} ${entry.tag}`),
			['1500.1.1 DAN']
		);
	});

	test('an elector cleared and another set, saved in the statements the reader goes by', async () => {
		await openEmpires();
		const electors = empires().getByRole('region', { name: /^Electors/ });
		const chips = electors.getByRole('list', { name: 'Electors' });
		await chips.getByText('SWE', { exact: true }).waitFor();
		// Escape in an open picker closes its list, not the window.
		await electors.getByPlaceholder('add elector…').click();
		await page.getByRole('option', { name: 'DAN', exact: true }).waitFor();
		await page.keyboard.press('Escape');
		await page.getByRole('listbox').waitFor({ state: 'detached' });
		assert.equal(await empires().isVisible(), true);
		await electors.getByRole('button', { name: 'Remove elector SWE' }).click();
		await electors.getByText('No electors at 1444.11.11.').waitFor();
		assert.equal(await undoLabel(page), 'Undo Clear SWE as elector');
		await choose(electors, 'add elector…', 'DAN');
		await electors.getByRole('button', { name: '＋ Add elector' }).click();
		await chips.locator('code', { hasText: 'DAN' }).waitFor();
		assert.equal(await undoLabel(page), 'Undo Set DAN as elector');
		await shootAtBothSizes(page, SHOTS, 'electors');

		await save();
		const read = await shellCall('get_hre_electors', paths());
		assert.deepEqual(
			read.electors.map((elector) => elector.tag),
			['DAN']
		);
		assert.equal((await modFile('history/countries/SWE - Sweden.txt')).includes('elector'), false);
		assert.match(await modFile('history/countries/DAN - Denmark.txt'), /^elector = yes$/m);
	});

	test('the members marked on the political map, and one taken out with the −HRE brush', async () => {
		await openEmpires({ width: 1920, height: 1080 });
		await showMapMode(page, 'Political', 'political');
		const members = empires().getByRole('region', { name: 'Members' });
		await members.getByText(/^2 provinces in the Empire at 1444\.11\.11\.$/).waitFor();
		const before = await Promise.all([GAVLE, KALMAR].map((pixel) => mapPixelColour(page, pixel)));
		await members.getByRole('button', { name: 'Highlight members on the map' }).click();
		await waitUntil(async () => String(await mapPixelColour(page, GAVLE)) !== String(before[0]));
		const marked = await mapPixelColour(page, GAVLE);
		// Laid over in the member colour (255, 204, 34): redder and less blue than before.
		assert.ok(marked[0] >= before[0][0] && marked[2] < before[0][2], `Gävle ${marked} over ${before[0]}`);
		assert.deepEqual(await mapPixelColour(page, KALMAR), before[1]);
		await session.shoot(page, 'members-highlight-1920');

		// −HRE over Stockholm, which the floating window covers until it is docked: the window counts one member
		// less at once.
		await empires().getByRole('button', { name: 'Dock right' }).click();
		const bar = page.getByRole('toolbar').filter({ has: page.getByRole('button', { name: /−HRE$/ }) });
		await bar.getByRole('button', { name: /−HRE$/ }).click();
		const start = await mapPointOnPage(page, ...STOCKHOLM);
		await page.mouse.move(start.x, start.y);
		await strokeMap(page, STOCKHOLM, STOCKHOLM);
		assert.equal(await undoLabel(page), 'Undo Remove provinces from the HRE');
		await members.getByText(/^1 provinces in the Empire at 1444\.11\.11\.$/).waitFor();
		await page.keyboard.press('Escape');

		await members.getByRole('button', { name: 'Clear highlight' }).click();
		await waitUntil(async () => String(await mapPixelColour(page, GAVLE)) === String(before[0]));
		await save();
		const read = await shellCall('get_hre_members', paths());
		assert.deepEqual(read.provinceIds, [4]);

		// Closing the window while the members are marked clears the mark.
		await members.getByRole('button', { name: 'Highlight members on the map' }).click();
		await waitUntil(async () => String(await mapPixelColour(page, GAVLE)) !== String(before[0]));
		await empires().getByRole('button', { name: 'Close window' }).click();
		await waitUntil(async () => String(await mapPixelColour(page, GAVLE)) === String(before[0]));
	});

	test('two reforms, the second requiring the first, saved into the reform file', async () => {
		await openEmpires();
		await tab('Reforms').click();
		const reforms = empires().getByRole('region', { name: 'Imperial reforms' });
		await reforms.getByText('No reforms for this empire.').waitFor();
		const name = reforms.getByRole('textbox', { name: 'New reform name' });
		await name.fill('1 bad');
		await name.press('Enter');
		await reforms.getByText('Use lowercase letters, digits and underscores.').waitFor();
		await name.fill('First Reform');
		await name.press('Enter');
		await reforms.locator('[data-reform="first_reform"]').waitFor();
		assert.equal(await undoLabel(page), 'Undo Create reform first_reform');
		await name.fill('Second Reform');
		await reforms.getByRole('button', { name: '＋ New reform' }).click();
		const second = reforms.locator('[data-reform="second_reform"]');
		await second.getByText('requires').waitFor();
		await second.getByRole('button', { name: 'first_reform' }).click();
		await reforms.locator('[data-reform="first_reform"] [aria-expanded="true"]').waitFor();
		await name.fill('First Reform');
		await name.press('Enter');
		await reforms.getByText('"first_reform" already exists.').waitFor();
		await shootAtBothSizes(page, SHOTS, 'reforms');

		// The other empire has none of them; the tab's place stays.
		await tab('Mandate of Heaven').click();
		await empires().getByRole('region', { name: 'Imperial reforms (Empire of China)' }).getByText('No reforms for this empire.').waitFor();
		await tab('Decrees').click();
		await empires().getByText('Confucian harmony and Buddhist karma religion mechanics are edited in the religion panel.').waitFor();
		await shootAtBothSizes(page, SHOTS, 'decrees');
		await tab('Holy Roman Empire').click();
		const incidents = empires().getByRole('region', { name: 'Imperial incidents' });
		// A new incident opens with a trigger block editor per numbered option of its text.
		await incidents.getByPlaceholder('New name…').fill('Border Dispute');
		await incidents.getByRole('button', { name: '＋ New incident' }).click();
		const weights = incidents.getByRole('region', { name: 'AI option weights' });
		await weights.getByText('option 0', { exact: true }).waitFor();
		await weights.getByText('option 1', { exact: true }).waitFor();
		// The weight of option 1, changed in its block before the incident's file exists.
		const option = weights.getByRole('region', { name: '1 trigger' });
		await option.getByRole('button', { name: /option 1/ }).click();
		await option.getByRole('textbox', { name: 'factor value' }).fill('3');
		await option.getByRole('textbox', { name: 'factor value' }).press('Tab');
		assert.match(await undoLabel(page), /factor/);
		await shootAtBothSizes(page, SHOTS, 'incidents');

		await save();
		const incidentText = await modFile('common/imperial_incidents/zz_rktoolkit_imperial_incidents.txt');
		assert.match(incidentText, /^border_dispute = \{/m);
		assert.match(incidentText, /\t0 = \{\n\t\tfactor = 1\n\t\}\n\t1 = \{\n\t\tfactor = 3\n\t\}/);
		const text = await modFile('common/imperial_reforms/zz_rktoolkit_imperial_reforms.txt');
		assert.match(text, /^first_reform = \{\n\tempire = hre\n\tpotential = \{/m);
		assert.match(text, /^second_reform = \{\n\tempire = hre\n\trequired_reform = first_reform\n/m);
		const list = await shellCall('get_mechanics', { ...paths(), family: 'imperial_reforms' });
		assert.deepEqual(
			list.objects.map((object) => object.key),
			['first_reform', 'second_reform']
		);
	});

	test('an option weight saved before its block reads again is not queued a second time', async () => {
		await openEmpires();
		await tab('Incidents').click();
		const incidents = empires().getByRole('region', { name: 'Imperial incidents' });
		await incidents.getByPlaceholder('New name…').fill('Held Dispute');
		await incidents.getByRole('button', { name: '＋ New incident' }).click();
		const option = incidents.getByRole('region', { name: 'AI option weights' }).getByRole('region', { name: '1 trigger' });
		await option.getByRole('button', { name: /option 1/ }).click();
		const factor = option.getByRole('textbox', { name: 'factor value' });
		await factor.click();
		await factor.press('Control+a');
		await page.keyboard.type('2.5');

		// The block's read with the new weight answers only after the save: Ctrl+S leaves the field, and the save
		// takes the pending new incident out of the list, the focused field with it, before the weight shows there.
		let release;
		const held = new Promise((resolve) => (release = resolve));
		await page.route('**/__rk/invoke/parse_script_block_with_edits', async (route) => {
			await held;
			await route.continue();
		});
		void savedStatus(page)
			.waitFor()
			.then(() => release());
		await save();
		assert.match(await modFile('common/imperial_incidents/zz_rktoolkit_imperial_incidents.txt'), /^held_dispute = \{[^]*\t1 = \{\n\t\tfactor = 2\.5\n/m);
		assert.equal(await undoLabel(page), 'Undo');
	});

	test('an option weight undone and typed again is queued again', async () => {
		await openEmpires();
		await tab('Incidents').click();
		const incidents = empires().getByRole('region', { name: 'Imperial incidents' });
		await incidents.getByPlaceholder('New name…').fill('Retyped Dispute');
		await incidents.getByRole('button', { name: '＋ New incident' }).click();
		const option = incidents.getByRole('region', { name: 'AI option weights' }).getByRole('region', { name: '1 trigger' });
		await option.getByRole('button', { name: /option 1/ }).click();
		const factor = option.getByRole('textbox', { name: 'factor value' });
		const before = await factor.inputValue();
		/** Types the weight key by key and leaves the field. */
		async function typeWeight() {
			await factor.click();
			await factor.press('Control+a');
			await page.keyboard.type('2.5');
			await factor.press('Tab');
		}
		// The block reads the weight back before the undo.
		const read = page.waitForResponse((response) => response.url().endsWith('/__rk/invoke/parse_script_block_with_edits'));
		await typeWeight();
		await read;
		assert.match(await undoLabel(page), /factor/);
		await pick(page, 'Edit', 'Undo');
		await waitUntil(async () => (await factor.inputValue()) === before);
		assert.doesNotMatch(await undoLabel(page), /factor/);

		// The same text as the undone edit's, typed again: a new edit, not the one handed on before.
		await typeWeight();
		await waitUntil(async () => /factor/.test(await undoLabel(page)));
		await save();
		assert.match(
			await modFile('common/imperial_incidents/zz_rktoolkit_imperial_incidents.txt'),
			/^retyped_dispute = \{\n(?:\t.*\n)*?\t1 = \{\n\t\tfactor = 2\.5\n/m
		);
	});
});

/** Polls `check` until it holds, up to ten seconds. */
async function waitUntil(check) {
	for (let i = 0; i < 100; i++) {
		if (await check()) return;
		await new Promise((resolve) => setTimeout(resolve, 100));
	}
	assert.fail('the condition never held');
}
