// Browser tests of the Color Pools view against rk-diverar-serve on a copy of testdata (mods/main_mod on
// install): the base pool file's second colour recoloured, saved into the mod and read back; the dynasty
// pool's tab and a new pool file; at 1280x800 and 1920x1080.
import assert from 'node:assert/strict';
import { readFile } from 'node:fs/promises';
import path from 'node:path';
import { describe, test } from 'node:test';
import { assertNoOverflow, pick, saveAndWait, undoLabel, windowNamed } from './editorPage.mjs';
import { cannedAnswer, shellCall, showEditor, testdataSessionForTests } from './harness.mjs';

const SHOTS = '/tmp/colorpools-shots';
const REL = 'common/custom_country_colors/00_custom_country_colors.txt';

let page;

const session = testdataSessionForTests({ shots: SHOTS });

/** A fresh page showing the editor on the mod with the Color Pools view open. */
async function openPools(viewport) {
	({ page } = await session.newPage(viewport));
	await cannedAnswer(page, 'get_bookmarks', []);
	await showEditor(page, session.launchUrl, session.project);
	await pick(page, 'Tools', 'Color Pools…');
	const view = windowNamed(page, 'Color pools');
	await view.waitFor();
	return view;
}

describe('the color pools view', { timeout: 120000 }, () => {
	test('the second colour of the base file recoloured and saved into the mod', async () => {
		const view = await openPools({ width: 1280, height: 800 });
		const file = view.getByRole('region', { name: REL });
		await file.getByText('base', { exact: true }).waitFor();
		await file.getByText('Preserved unchanged: restricted').waitFor();
		assert.equal(await file.getByRole('spinbutton', { name: 'flag_symbols' }).inputValue(), '110');
		const colors = file.getByRole('group', { name: `${REL} color`, exact: true });
		await colors.getByRole('heading', { name: 'Colors (3)' }).waitFor();
		await file.getByRole('heading', { name: 'Flag colors (2)' }).waitFor();
		assert.equal(await colors.locator('.cell').first().getAttribute('title'), 'crimson');

		await colors.getByRole('button', { name: 'Edit color' }).nth(1).click();
		const hex = view.getByRole('textbox', { name: 'Hex' });
		await hex.fill('#0a141e');
		await hex.press('Enter');
		assert.equal(await undoLabel(page), 'Undo Edit Custom Country Colors');
		await view.getByRole('button', { name: 'Close', exact: true }).click();
		await assertNoOverflow(view);
		await page.screenshot({ path: path.join(SHOTS, 'color-pools-1280.png') });

		await saveAndWait(page);
		const text = await readFile(path.join(session.mod, REL), 'latin1');
		assert.match(text, /color = \{ 200 30 30 \} # crimson/);
		const pools = await shellCall('get_color_pools', { installPath: session.install, modPath: session.mod });
		const saved = pools.groups[0].files[0];
		assert.equal(saved.origin, 'mod');
		assert.deepEqual(
			saved.colors.filter((c) => c.key === 'color').map((c) => [c.r, c.g, c.b]),
			[
				[200, 30, 30],
				[10, 20, 30],
				[240, 200, 40]
			]
		);
	});

	test('the dynasty pool gets one new pool file however often it is asked for', async () => {
		const view = await openPools({ width: 1920, height: 1080 });
		await view.getByRole('button', { name: 'Dynasty Colors' }).click();
		await view.getByText(/^Colors the game assigns to dynasties/).waitFor();
		const create = view.getByRole('button', { name: '＋ New pool file (adds to the base pool)' });
		await create.click();
		await create.click();
		const created = view.getByRole('region', { name: 'common/dynasty_colors/zz_rktoolkit_dynasty_colors.txt' });
		await created.getByText('new · adds to pool').waitFor();
		assert.equal(await created.count(), 1);
		assert.equal(await undoLabel(page), 'Undo Edit Dynasty Colors');
		await assertNoOverflow(view);
		await page.screenshot({ path: path.join(SHOTS, 'color-pools-1920.png') });
	});
});
