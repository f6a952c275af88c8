// Browser tests of the development mode against rk-diverar-serve on a copy of testdata (the base game): the
// airbrush armed from its tool bar, shrunk with "[", held still over Kalmar and released into one undo step
// whose history edits the Edits view lists and whose values the map shows; the mix panel's three rows; at
// 1280x800 and 1920x1080.
import assert from 'node:assert/strict';
import { mkdir } from 'node:fs/promises';
import path from 'node:path';
import { before, describe, test } from 'node:test';
import { chip, pick, undoLabel, windowNamed } from './editorPage.mjs';
import { mapColourAt, mapColourBecomes, mapPointOnPage } from './mapPage.mjs';
import { copyTestdataProject, sessionForTests, showEditor } from './harness.mjs';

const SHOTS = '/tmp/rk-development-shots';
/** Kalmar's history states base tax 4, production 3 and manpower 2; its pixel (2, 6) is no border pixel. */
const KALMAR = { id: 3, x: 2, y: 6, file: 'history/provinces/3 - Kalmar.txt', start: { base_tax: 4, base_production: 3, base_manpower: 2 } };
/** Two points a second: held this long the brush gives 3 points (one per field), short of a fourth. */
const HOLD_MS = 1700;

let install;
let page;

const session = sessionForTests({
	prepareHome: async (folder) => {
		({ install } = await copyTestdataProject(folder));
	}
});

before(() => mkdir(SHOTS, { recursive: true }));

const toolbar = () => page.getByRole('toolbar').filter({ hasText: 'Development' });
const mixPanel = () => page.getByRole('region', { name: 'Development mix' });

/** The shade of a development total, as the mode colours it. */
function developmentColour(total) {
	const t = Math.min(1, Math.max(0, (total - 3) / 27));
	return [Math.round(216 - 196 * t), Math.round(232 - 127 * t), Math.round(200 - 180 * t)];
}

async function openDevelopmentMode(viewport) {
	({ page } = await session.newPage(viewport));
	await showEditor(page, session.launchUrl, { installPath: install, modPath: null, projectName: null }, {
		beforeReload: (invoke) => invoke('set_selected_date', { modPath: null, date: null })
	});
	await chip(page).filter({ hasNotText: '…' }).waitFor();
	await page.locator('canvas[data-mode="provinces"][data-ready]').waitFor();
	await page.getByRole('button', { name: /^Development/ }).click();
	await page.locator('canvas[data-mode="development"][data-ready]').waitFor();
}

describe('the development airbrush', { timeout: 300000 }, () => {
	for (const viewport of [
		{ width: 1280, height: 800 },
		{ width: 1920, height: 1080 }
	]) {
		test(`raising Kalmar pushes one step of history edits that the map shows at ${viewport.width}x${viewport.height}`, async () => {
			await openDevelopmentMode(viewport);
			await toolbar().getByText('Development', { exact: true }).waitFor();
			assert.equal(await toolbar().getByRole('slider', { name: 'Brush size' }).count(), 0, 'no brush size while nothing is armed');

			// The mix panel: three rows of a third each, each row's tooltip its key.
			const sliders = mixPanel().getByRole('slider');
			assert.equal(await sliders.count(), 3);
			assert.deepEqual(await mixPanel().getByText(/^\d+%$/).allInnerTexts(), ['33%', '33%', '33%']);
			assert.deepEqual(await mixPanel().locator('[title^="base_"]').evaluateAll((rows) => rows.map((row) => row.title)), [
				'base_tax',
				'base_production',
				'base_manpower'
			]);
			// With the development atlas loaded each row shows its frame instead of its letter.
			await mixPanel().locator('canvas.atlas-frame').nth(2).waitFor();
			assert.equal(await mixPanel().getByText(/^[TPM]$/).count(), 0);

			const kalmar = await mapPointOnPage(page, KALMAR.x, KALMAR.y);
			const before = await mapColourAt(page, kalmar);
			await toolbar().getByRole('button', { name: 'Raise', exact: true }).click();
			await page.getByRole('status').filter({ hasText: 'Hold and drag to airbrush development. [ / ] resize · Esc cancels' }).waitFor();
			// A one-pixel brush, so the disc is Kalmar alone on this small map.
			await page.mouse.move(kalmar.x, kalmar.y);
			for (let i = 0; i < 14; i++) await page.keyboard.press('[');
			await toolbar().getByText('1px', { exact: true }).waitFor();
			await page.mouse.down();
			await page.waitForTimeout(HOLD_MS);
			await page.mouse.up();
			await shoot(`raised-${viewport.width}`);

			assert.equal(await undoLabel(page), 'Undo Raise development (1 province)');
			await pick(page, 'View', 'Edits');
			const edits = windowNamed(page, 'Edits');
			const step = edits.getByRole('button', { name: /Raise development \(1 province\)/ });
			await step.click();
			const details = await edits.locator('.edits li').evaluateAll((items) =>
				items.map((item) => ({ file: item.querySelector('.file').textContent, detail: item.querySelector('.detail').textContent }))
			);
			assert.equal(details.length, 3, JSON.stringify(details));
			const total = details.reduce((sum, { file, detail }) => {
				assert.equal(file, KALMAR.file);
				const [, key, value] = detail.match(/^set (base_\w+) = (\d+)$/) ?? assert.fail(detail);
				assert.equal(Number(value), KALMAR.start[key] + 1, `${key} gets one of the three points`);
				return sum + Number(value);
			}, 0);
			await shoot(`edits-${viewport.width}`);

			// Disarmed and away from the canvas, neither the preview nor the hover covers Kalmar: it shows its new total.
			await toolbar().getByRole('button', { name: 'Raise', exact: true }).click();
			await page.mouse.move(1, 1);
			await mapColourBecomes(page, kalmar, developmentColour(total));
			assert.notDeepEqual(before, developmentColour(total));
		});
	}

	test('Escape disarms the airbrush, and a press then paints nothing', async () => {
		await openDevelopmentMode({ width: 1280, height: 800 });
		await toolbar().getByRole('button', { name: 'Lower', exact: true }).click();
		await toolbar().getByRole('slider', { name: 'Brush size' }).waitFor();
		await page.keyboard.press('Escape');
		await page.getByRole('status').filter({ hasText: 'Hold and drag' }).waitFor({ state: 'detached' });
		assert.equal(await toolbar().getByRole('button', { name: 'Lower', exact: true }).getAttribute('aria-pressed'), 'false');
		const kalmar = await mapPointOnPage(page, KALMAR.x, KALMAR.y);
		await page.mouse.move(kalmar.x, kalmar.y);
		await page.mouse.down();
		await page.waitForTimeout(600);
		await page.mouse.up();
		assert.equal(await undoLabel(page), 'Undo');
	});
});

async function shoot(name) {
	await page.screenshot({ path: path.join(SHOTS, `${name}.png`) });
}
