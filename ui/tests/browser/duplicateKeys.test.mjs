// Browser tests that a key the data gives twice breaks no view, against rk-diverar-serve on a copy of testdata
// whose mod declares NOR and SWE a second time in a country_tags file of its own (as merged mods do), a trade good
// of the base game again, a mercenary company and a disaster twice in one file, and a disaster with a key and a
// modifier block repeated. Answers are given a key twice too, whatever the core makes of the files: the country
// list a tag, the mechanics a disaster's scalar and block, the trade goods a good. Each picker of countries is opened and used, each list shown; no page error and no error banner.
import assert from 'node:assert/strict';
import { mkdir, writeFile } from 'node:fs/promises';
import path from 'node:path';
import { describe, test } from 'node:test';
import { openEntityWindow, openTool, undoLabel, windowNamed } from './editorPage.mjs';
import { cannedAnswer, shootAtBothSizes, showEditor, testdataSessionForTests } from './harness.mjs';
import { showMapEditor, showMapMode } from './mapPage.mjs';

const SHOTS = '/tmp/rk-duplicate-keys-shots';

const FILES = {
	'common/country_tags/zz_merged_tags.txt': 'NOR = "countries/Norway.txt"\nSWE = "countries/Sweden.txt"\n',
	'common/tradegoods/zz_merged_goods.txt': 'wine = {\n\tcolor = { 0.5 0.1 0.2 }\n}\n',
	'common/mercenary_companies/zz_merged_companies.txt':
		'merc_twice = {\n\thome_province = 3\n\tcost_modifier = 1\n}\nmerc_twice = {\n\thome_province = 3\n\tcost_modifier = 2\n}\n',
	'common/disasters/zz_merged_disasters.txt':
		'rk_twice = {\n\ton_start = rk_test.1\n\ton_start = rk_test.2\n\tmodifier = { global_unrest = 1 }\n\tmodifier = { global_unrest = 2 }\n}\n' +
		'rk_twice = {\n\ton_start = rk_test.1\n}\n'
};

const session = testdataSessionForTests({
	shots: SHOTS,
	prepareProject: async ({ mod }) => {
		for (const [rel, text] of Object.entries(FILES)) {
			await mkdir(path.dirname(path.join(mod, rel)), { recursive: true });
			await writeFile(path.join(mod, rel), text);
		}
	}
});

/** The command's answers to the page as the core gives them, changed by `change`. */
async function answerChanged(page, command, change) {
	await page.route(`**/__rk/invoke/${command}`, async (route) => {
		const response = await route.fetch();
		await route.fulfill({ response, json: change(await response.json()) });
	});
}

/** The page's country list as the core answers it, with its first country listed once more at the end. */
const repeatFirstCountry = (page) => answerChanged(page, 'list_countries', (countries) => [...countries, countries[0]]);

async function openEditor({ map = false } = {}) {
	const opened = await session.newPage({ width: 1280, height: 800 });
	await cannedAnswer(opened.page, 'get_bookmarks', []);
	await repeatFirstCountry(opened.page);
	if (map) await showMapEditor(opened.page, session.launchUrl, session);
	else await showEditor(opened.page, session.launchUrl, session.project);
	return opened.page;
}

/** No banner of an unexpected error covers the menu bar. */
async function assertNoErrorBanner(page) {
	assert.equal(await page.locator('.error-banner').count(), 0, await page.locator('.error-banner').allInnerTexts().then((texts) => texts.join('\n')));
}

async function openCountry(page, tag, name) {
	const view = await openEntityWindow(page, { kind: 'Country', query: tag, item: name, caption: tag });
	await view.getByRole('heading', { name: new RegExp(tag) }).waitFor();
	return view;
}

describe('a key given twice in the data', { timeout: 180000 }, () => {
	test('the emperor picker offers a repeated tag once and adds its succession', async () => {
		const page = await openEditor();
		await openTool(page, 'Empires…', 'Empires');
		const timeline = windowNamed(page, 'Empires').getByRole('region', { name: 'Emperor timeline' });
		await timeline.getByRole('textbox', { name: 'Succession date' }).fill('1440.1.1');
		const picker = timeline.getByPlaceholder('new emperor tag…');
		await picker.click();
		await page.keyboard.type('Nor');
		await page.getByRole('listbox').getByRole('option').first().waitFor();
		assert.equal(await page.getByRole('listbox').getByRole('option', { name: /\bNOR\b|Norway/ }).count(), 1);
		await page.keyboard.press('Enter');
		await timeline.getByRole('button', { name: '＋ Add succession' }).click();
		assert.equal(await undoLabel(page), 'Undo Add HRE emperor NOR @ 1440.1.1');
		await assertNoErrorBanner(page);
	});

	test('the relation partner, the war countries and the deletion’s transfer each list a repeated tag once', async () => {
		const page = await openEditor();
		const sweden = await openCountry(page, 'SWE', 'Sweden');
		await sweden.getByRole('tab', { name: 'Diplomacy' }).click();
		const diplomacy = sweden.getByRole('region', { name: 'Diplomacy' });
		await diplomacy.getByRole('button', { name: '+ Add relation' }).click();
		const form = diplomacy.getByRole('form', { name: 'Add relation' });
		await form.getByRole('combobox', { name: 'Type' }).selectOption('alliance');
		await form.getByRole('combobox', { name: 'Partner' }).click();
		await page.getByRole('listbox').getByRole('option').first().waitFor();
		assert.equal(await page.getByRole('listbox').getByRole('option', { name: /\bNOR\b|Norway/ }).count(), 1);
		await page.keyboard.type('NOR');
		await page.keyboard.press('Enter');
		await form.getByRole('button', { name: 'Add', exact: true }).click();
		await diplomacy.getByRole('listitem', { name: 'Relation with NOR' }).filter({ hasText: 'pending save' }).waitFor();
		await shootAtBothSizes(page, SHOTS, 'relation-added');

		const wars = sweden.getByRole('region', { name: 'Wars', exact: true });
		await wars.getByRole('button', { name: '+ New war' }).click();
		const war = wars.getByRole('form', { name: 'New war' });
		const defender = war.getByLabel('Defender');
		await defender.locator('option[value="NOR"]').first().waitFor({ state: 'attached' });
		assert.deepEqual(await defender.locator('option[value="NOR"]').count(), 1);
		await defender.selectOption('NOR');
		assert.equal(await defender.inputValue(), 'NOR');

		const denmark = await openCountry(page, 'DAN', 'DAN');
		// The catalogue's search lists the repeated tag once.
		assert.equal(await windowNamed(page, 'New tab').getByRole('button', { name: /^DAN/ }).count(), 1);
		await denmark.getByRole('button', { name: 'Delete country…' }).click();
		const dialog = page.getByRole('dialog', { name: /^Delete (DAN|Denmark)$/ });
		const fate = dialog.getByRole('combobox');
		await fate.locator('option', { hasText: 'Transfer to Sweden' }).first().waitFor({ state: 'attached' });
		assert.equal(await fate.locator('option', { hasText: 'Transfer to Sweden' }).count(), 1);
		await fate.selectOption({ label: 'Transfer to Sweden' });
		await dialog.getByRole('list', { name: 'Impact' }).getByText(/transferred to Sweden/).waitFor();
		await shootAtBothSizes(page, SHOTS, 'delete-dialog');
		await dialog.getByRole('button', { name: 'Cancel' }).click();
		await assertNoErrorBanner(page);
	});

	test('a company twice in one file is listed twice and each opens', async () => {
		const page = await openEditor();
		const kalmar = await openEntityWindow(page, { kind: 'Province', query: 'Kalmar', item: 'Kalmar', caption: 'Province #3' });
		await kalmar.getByRole('tab', { name: 'Military & Unrest', exact: true }).click();
		const rows = kalmar.getByRole('region', { name: 'Mercenaries' }).locator('li[data-company="merc_twice"]');
		await rows.nth(1).waitFor();
		assert.equal(await rows.count(), 2);
		await rows.nth(1).locator('> button').click();
		await rows.nth(1).getByRole('spinbutton', { name: 'cost_modifier' }).waitFor();
		await assertNoErrorBanner(page);
	});

	test('a disaster answered with a key and a block twice opens in the mechanics editor', async () => {
		const page = await openEditor();
		// However the core models a repeated key, the editor takes the object with one scalar and one block twice.
		await answerChanged(page, 'get_mechanics', (answer) => {
			for (const object of answer.objects ?? []) {
				if (object.key !== 'rk_twice') continue;
				object.scalars = [...object.scalars, ...object.scalars.slice(0, 1)];
				object.modifierBlocks = [...object.modifierBlocks, ...object.modifierBlocks.slice(0, 1)];
			}
			return answer;
		});
		const view = await openTool(page, 'Mechanics…', 'Mechanics');
		await view.getByRole('combobox', { name: 'Mechanics family' }).selectOption('disasters');
		await view.getByRole('searchbox', { name: 'Search mechanics' }).fill('rk_twice');
		await view.locator('[aria-expanded]').and(page.getByRole('button', { name: /\brk_twice\b/ })).first().click();
		const editor = view.locator('[data-mechanic="rk_twice"] .mechanic-object-editor').first();
		await editor.getByRole('textbox', { name: 'on_start', exact: true }).nth(1).waitFor();
		await editor.getByRole('region', { name: 'modifier', exact: true }).nth(1).waitFor();
		await shootAtBothSizes(page, SHOTS, 'mechanics');
		await assertNoErrorBanner(page);
	});

	test('a trade good answered twice shows twice in the trade-goods mode, and its editor opens', async () => {
		const page = await openEditor({ map: true });
		await answerChanged(page, 'get_trade_goods', (answer) => ({ ...answer, goods: [...answer.goods, answer.goods.find((good) => good.key === 'wine')] }));
		await showMapMode(page, 'Trade Goods', 'trade_goods');
		const panel = page.locator('.mode-panel[data-mode="trade_goods"]');
		await panel.locator('.good[data-key="wine"]').nth(1).waitFor();
		await panel.locator('.good[data-key="wine"]').first().getByRole('button', { name: 'Edit' }).click();
		await panel.locator('.editor[data-good="wine"]').first().getByRole('textbox', { name: 'Base price' }).waitFor();
		await assertNoErrorBanner(page);
	});
});
