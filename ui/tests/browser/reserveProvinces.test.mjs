// Browser test of a definition table with reserve rows, against rk-diverar-serve on a copy of testdata whose
// map/definition.csv gains rows 10 and 11 while map/default.map keeps max_provinces = 10: the game loads ids 1
// to 9 only, so the province search does not offer the reserve rows, the Problems window reports nothing about
// them, and the provinces map mode gives them no group; two provinces carved there take the reserve rows 10 and 11
// in order, with their colours, and max_provinces is raised to 12 only. Screenshots at 1280x800 and 1920x1080.
import assert from 'node:assert/strict';
import { access, appendFile, readFile } from 'node:fs/promises';
import path from 'node:path';
import { describe, test } from 'node:test';
import { chip, pick, saveAndWait, undoLabel, windowNamed } from './editorPage.mjs';
import { bmpPixelColour, openMapEditor, strokeMap } from './mapPage.mjs';
import { shootAtBothSizes, showEditor, testdataSessionForTests } from './harness.mjs';

const SHOTS = '/tmp/rk-reserve-provinces-shots';

const session = testdataSessionForTests({
	shots: SHOTS,
	prepareProject: async ({ install }) => {
		await appendFile(path.join(install, 'map/definition.csv'), '10;11;12;13;Reserve Ten;x\n11;14;15;16;Reserve Eleven;x\n');
	}
});

describe('reserve rows past max_provinces', { timeout: 300000 }, () => {
	test('are not listed, checked or given a map group', async () => {
		const { page, commandCalls } = await session.newPage({ width: 1280, height: 800 });
		const modes = [];
		page.on('response', async (response) => {
			if (response.url().endsWith('/__rk/invoke/get_mode_data')) modes.push(Buffer.from(await response.body()).toString('latin1'));
		});
		await showEditor(page, session.launchUrl, session.project);
		await chip(page).filter({ hasNotText: '…' }).waitFor();

		// The province search offers the loaded provinces only.
		if ((await windowNamed(page, 'Edits').count()) === 0) await pick(page, 'View', 'Edits');
		await windowNamed(page, 'Edits').getByRole('button', { name: 'New tab (Ctrl+T)' }).click();
		const launcher = windowNamed(page, 'New tab');
		await launcher.getByRole('button', { name: /^Province/ }).click();
		const search = launcher.getByRole('searchbox');
		await search.pressSequentially('Visby');
		await launcher.getByRole('button', { name: /^Visby/ }).waitFor();
		await search.fill('');
		await search.pressSequentially('Reserve');
		await launcher.getByRole('button', { name: /Visby/ }).waitFor({ state: 'detached' });
		assert.equal(await launcher.getByRole('button', { name: /Reserve/ }).count(), 0);

		// Validation judges the loaded provinces only.
		const answered = page.waitForResponse((response) => response.url().endsWith('/__rk/invoke/validate_all'));
		await pick(page, 'View', 'Problems…');
		const reports = await (await answered).json();
		const problems = windowNamed(page, 'Problems');
		await problems.getByRole('button', { name: 'Re-run', exact: true }).waitFor();
		const messages = reports.flatMap((report) => report.issues.map((issue) => issue.message));
		assert.deepEqual(
			messages.filter((message) => /\b1[01]\b/.test(message) && /province/i.test(message)),
			[]
		);
		assert.equal(await problems.getByText(/province 1[01]\b/i).count(), 0);
		await shootAtBothSizes(page, SHOTS, 'problems');

		// The provinces map mode names the loaded rows and not the reserve ones.
		assert.ok(commandCalls.some((call) => call.name === 'get_mode_data'));
		const provinces = modes.find((body) => body.includes('Visby'));
		assert.ok(provinces, 'the provinces mode was read');
		assert.equal(provinces.includes('Reserve'), false);
	});

	test('carvings take the reserve rows in order and load no other', async () => {
		const page = await openMapEditor(session, { width: 1920, height: 1080 }, { brushSize: 1 });
		await page.getByRole('button', { name: /^Province Colors/ }).click();
		await page.locator('canvas[data-mode="province_colors"][data-ready]').waitFor();
		const toolbar = page.getByRole('toolbar');
		// Out of Kalmar (3) around (2, 6), then out of Gävle (4) around (6, 1); the second is carved while the
		// first is still pending.
		for (const [name, stroke] of [
			['Nordmark', [[3, 6], [2, 6]]],
			['Sudmark', [[6, 1], [7, 1]]]
		]) {
			// The tool stays armed after a carving.
			const hint = page.getByText('Drag over land to carve a new province · Esc cancels');
			if (!(await hint.isVisible())) await toolbar.getByRole('button', { name: 'New' }).click();
			await hint.waitFor();
			await strokeMap(page, ...stroke);
			const field = page.getByRole('textbox', { name: 'Province' });
			await field.fill('');
			await field.pressSequentially(name);
			await page.getByRole('button', { name: 'Accept' }).click();
			await field.waitFor({ state: 'hidden' });
			assert.equal(await undoLabel(page), `Undo Add province ${name}`);
		}
		await shootAtBothSizes(page, SHOTS, 'carved');

		await saveAndWait(page);
		const modFile = (rel) => path.join(session.mod, rel);
		// The reserve rows stand as they were: no row is appended.
		await assert.rejects(access(modFile('map/definition.csv')));
		assert.match(await readFile(modFile('map/default.map'), 'latin1'), /^max_provinces = 12$/m);
		const bitmap = await readFile(modFile('map/provinces.bmp'));
		assert.deepEqual([bmpPixelColour(bitmap, 2, 6), bmpPixelColour(bitmap, 6, 1)], [[11, 12, 13], [14, 15, 16]]);
		await access(modFile('history/provinces/10 - Nordmark.txt'));
		await access(modFile('history/provinces/11 - Sudmark.txt'));
	});
});
