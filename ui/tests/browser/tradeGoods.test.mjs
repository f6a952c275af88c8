// Browser tests of the trade-goods mode against rk-diverar-serve on a copy of testdata (mods/main_mod on install):
// goods picked in the panel, two goods created with one name, the colonization chances rebalanced, a province
// painted, a price given to a good without one, and the save read back from the files; at 1280x800 and 1920x1080.
import assert from 'node:assert/strict';
import { appendFile, copyFile, readFile } from 'node:fs/promises';
import path from 'node:path';
import { describe, test } from 'node:test';
import { saveAndWait, undoLabel } from './editorPage.mjs';
import { shellCall, shootAtBothSizes, testdataSessionForTests } from './harness.mjs';
import { showMapEditor, showMapMode, strokeMap } from './mapPage.mjs';

const SHOTS = '/tmp/rk-trade-goods-shots';

// The mod replaces history/provinces: it takes the base game's Kalmar, Gävle and Turku (grain) and Visby (wine),
// and Stockholm without a good yet; Uppsala keeps none.
const session = testdataSessionForTests({
	shots: SHOTS,
	prepareProject: async ({ install, mod }) => {
		for (const file of ['2 - Stockholm.txt', '3 - Kalmar.txt', '4 - Gavle.txt', '5 - Visby.txt', '6 - Turku.txt'])
			await copyFile(path.join(install, 'history/provinces', file), path.join(mod, 'history/provinces', file));
		await appendFile(path.join(mod, 'history/provinces/2 - Stockholm.txt'), '\ntrade_goods = unknown\n');
	}
});

let page;

const panel = () => page.locator('.mode-panel[data-mode="trade_goods"]');
const row = (key) => panel().locator(`.good[data-key="${key}"]`);
const toolBar = (lead) => page.getByRole('toolbar').filter({ hasText: lead });
const chances = () => panel().getByRole('region', { name: 'Colonization chances' });
const shareOf = (name) => chances().getByRole('spinbutton', { name: `Share of ${name}` });

// A non-border pixel of Uppsala (1), which has no trade good, left of the panel at 1280x800.
const UPPSALA = [3, 3];

const goods = () => shellCall('get_trade_goods', { installPath: session.install, modPath: session.mod });
const goodOf = (answer, key) => answer.goods.find((good) => good.key === key);

describe('the trade-goods mode', { timeout: 300000 }, () => {
	test('picking, creating, rebalancing, painting, pricing and a save at 1280x800', async () => {
		const opened = await session.newPage({ width: 1280, height: 800 });
		page = opened.page;
		const { commandCalls } = opened;
		await showMapEditor(page, session.launchUrl, session, { brushSize: 1 });
		await showMapMode(page, 'Trade Goods', 'trade_goods');
		await panel().waitFor();

		// The goods with their texts: Grain's price, its provinces and its modifiers.
		await row('grain').getByText('Grain', { exact: true }).waitFor();
		await row('grain').getByText('3 prov.').waitFor();
		await row('grain').getByText('2', { exact: true }).waitFor();
		await row('grain').getByText('+0.5 Land forcelimit').waitFor();
		// A modifier the known table lacks shows its value as written.
		await row('grain').getByText('+0.1 Local manpower modifier').waitFor();
		await row('wine').getByText('—', { exact: true }).waitFor();
		await row('wine').getByText('1 prov.').waitFor();
		await panel().locator('button.good[data-key="unknown"]').getByText('1 prov.').waitFor();

		// A row picks what the brush paints; "No trade good" opens the colonization chances.
		await row('wine').getByRole('button', { name: /Wine/ }).click();
		await toolBar('Painting wine').waitFor();
		await panel().locator(`button.good[data-key="unknown"]`).click();
		await toolBar('No trade good').waitFor();
		await chances().waitFor();
		assert.equal(await shareOf('Grain').inputValue(), '58.8');
		assert.equal(await shareOf('Wine').inputValue(), '29.4');
		assert.equal(await shareOf('Fish').inputValue(), '11.8');

		// Grain locked, Wine set to 30: Fish takes the rest.
		await chances().locator('button.lock').first().click();
		await shareOf('Wine').fill('30');
		await shareOf('Wine').press('Tab');
		assert.equal(await shareOf('Fish').inputValue(), '11.2');
		await chances().getByText('Σ 100.0').waitFor();
		await chances().getByRole('button', { name: 'Apply' }).click();
		await chances().getByText('Pending — saves with the project').waitFor();
		assert.equal(await undoLabel(page), 'Undo Rebalance colonization chances');
		await shootAtBothSizes(page, SHOTS, 'chances');

		// Two goods of one name: the second request names the first one's key, so the keys differ.
		for (let i = 0; i < 2; i++) {
			await panel().getByRole('button', { name: '＋ New trade good' }).click();
			const name = panel().getByRole('textbox', { name: 'Trade good name' });
			assert.equal(await name.inputValue(), 'New Trade Good');
			await name.fill('Spice Wine');
			await name.press('Enter');
			await toolBar(i === 0 ? 'Painting spice_wine' : 'Painting spice_wine_2').waitFor();
		}
		assert.equal(await undoLabel(page), 'Undo Create trade good Spice Wine');
		await row('spice_wine').getByText('new', { exact: true }).waitFor();
		await row('spice_wine_2').getByText('new', { exact: true }).waitFor();
		const scaffolds = commandCalls.filter((call) => call.name === 'prepare_trade_good_scaffold');
		assert.deepEqual(
			scaffolds.map((call) => call.args.pending.map((entry) => entry.key)),
			[[], ['spice_wine']]
		);

		// Grain painted onto Uppsala: its count follows the stroke.
		await row('grain').getByRole('button', { name: /Grain/ }).click();
		await toolBar('Painting grain').getByRole('button', { name: /Paint$/ }).click();
		await strokeMap(page, UPPSALA);
		assert.equal(await undoLabel(page), 'Undo Paint grain');
		await row('grain').getByText('4 prov.').waitFor();

		// A price for Wine, which has none.
		await row('wine').getByRole('button', { name: 'Edit' }).click();
		const editor = panel().locator('.editor[data-good="wine"]');
		await editor.getByRole('textbox', { name: 'Base price' }).fill('3');
		await row('wine').getByText('3', { exact: true }).waitFor();
		assert.equal(await undoLabel(page), 'Undo Set base price of wine');
		await shootAtBothSizes(page, SHOTS, 'editing');

		await page.evaluate(() => document.activeElement?.blur());
		await saveAndWait(page);

		const saved = await goods();
		assert.deepEqual(
			{ basePrice: goodOf(saved, 'wine').basePrice, priceFile: goodOf(saved, 'wine').priceFile },
			{ basePrice: '3', priceFile: 'common/prices/zz_rktoolkit_prices.txt' }
		);
		for (const key of ['spice_wine', 'spice_wine_2']) {
			assert.equal(goodOf(saved, key)?.sourceFile, 'common/tradegoods/zz_rktoolkit_tradegoods.txt', key);
			assert.equal(goodOf(saved, key).basePrice, '1', key);
		}
		// Each rebalanced share became its good's unconditional factor; the conditional weights stay.
		assert.equal(goodOf(saved, 'wine').chance.base_factor, '30');
		assert.equal(goodOf(saved, 'grain').chance.conditional_count, 3);
		const uppsala = await readFile(path.join(session.mod, 'history/provinces/1 - Uppsala.txt'), 'utf8');
		assert.match(uppsala, /^trade_goods = grain$/m);
		// The saved goods are listed without the "new" badge.
		await row('spice_wine').getByText('Spice Wine').waitFor();
		await panel().getByText('new', { exact: true }).waitFor({ state: 'detached' });
		await shootAtBothSizes(page, SHOTS, 'saved');
	});
});
