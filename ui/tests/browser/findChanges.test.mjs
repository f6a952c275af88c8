// Browser tests of the Find in Project and Project Changes views against rk-diverar-serve on a copy of
// testdata (mods/main_mod on testdata/install): the pause before a search, routes into other views, the
// preview, the pager, the grouped project files and their diffs. The installation's copy gets one extra file
// of 450 matching lines for the pager.
import assert from 'node:assert/strict';
import { mkdir, writeFile } from 'node:fs/promises';
import path from 'node:path';
import { describe, test } from 'node:test';
import { assertFits, pick, windowNamed } from './editorPage.mjs';
import { showEditor, testdataSessionForTests } from './harness.mjs';

const SHOTS = '/tmp/find-shots';
const PAGER_LINES = 450;

let page;
let commandCalls;

const session = testdataSessionForTests({
	shots: SHOTS,
	prepareProject: async ({ install }) => {
		await mkdir(path.join(install, 'common/zz_pager'));
		const lines = Array.from({ length: PAGER_LINES }, (_, i) => `pager_word_${i + 1} = yes`);
		await writeFile(path.join(install, 'common/zz_pager/lines.txt'), `${lines.join('\n')}\n`);
		// A folder no editor owns: its hits open the preview.
		await writeFile(path.join(install, 'common/zz_pager/notes.txt'), '# read by no editor\nrk_preview_market = {\n\tcost = 150\n}\n');
	}
});

const callsOf = (name) => commandCalls.filter((call) => call.name === name);
const squeeze = (text) => text.replace(/\s+/g, ' ').trim();

/** Records, in the page, each input event and each search_project request with its time. */
function logSearchTiming() {
	globalThis.__searchLog = [];
	const send = window.fetch;
	window.fetch = (input, init) => {
		if (String(input).endsWith('/__rk/invoke/search_project')) {
			globalThis.__searchLog.push({ kind: 'search', t: performance.now() });
		}
		return send(input, init);
	};
	document.addEventListener('input', () => globalThis.__searchLog.push({ kind: 'input', t: performance.now() }), true);
}

/**
 * Types into the focused field from inside the page, every key in one task: the keys are all in before any
 * timer of the page can fire, so no machine, however busy, splits the typing into several pauses.
 */
async function typeQuickly(text) {
	await page.evaluate((keys) => {
		const field = document.activeElement;
		for (let i = 1; i <= keys.length; i++) {
			field.value = keys.slice(0, i);
			field.dispatchEvent(new InputEvent('input', { bubbles: true, data: keys[i - 1], inputType: 'insertText' }));
		}
	}, text);
}

/** A fresh page showing the editor on the copy of main_mod, with no stored windows. */
async function openEditor(viewport = { width: 1280, height: 800 }) {
	({ page, commandCalls } = await session.newPage(viewport));
	await page.addInitScript(logSearchTiming);
	await showEditor(page, session.launchUrl, session.project);
	commandCalls.length = 0;
}

const shoot = (name) => session.shoot(page, name);

const find = () => windowNamed(page, 'Search');
const findField = () => find().getByRole('searchbox', { name: 'Search all files' });

/** Opens Find in Project with Ctrl+Shift+F and searches for `query`, waiting for its count. */
async function search(query, count) {
	await page.keyboard.press('Control+Shift+F');
	await findField().fill(query);
	await find().getByText(count, { exact: true }).waitFor();
}

describe('Find in Project', { timeout: 300000 }, () => {
	test('quick typing sends one search a pause after the last key; the field has the focus when shown', async () => {
		await openEditor();
		await pick(page, 'View', 'Find in Project');
		await find().getByText('Type to search every script and localisation file in the project.').waitFor();
		assert.equal(await findField().evaluate((field) => field === document.activeElement), true);
		await typeQuickly('armory');
		await find().getByText('1 match in 1 file', { exact: true }).waitFor();
		await page.waitForTimeout(400);
		const searches = callsOf('search_project');
		assert.deepEqual(
			searches.map((call) => call.args),
			[{ installPath: session.install, modPath: session.mod, query: 'armory', scope: 'base_mod', folder: null, offset: 0, limit: 200 }]
		);
		const log = await page.evaluate(() => globalThis.__searchLog);
		const lastInput = log.filter((entry) => entry.kind === 'input').at(-1);
		const sent = log.filter((entry) => entry.kind === 'search');
		assert.equal(sent.length, 1);
		const pause = sent[0].t - lastInput.t;
		assert.ok(pause >= 195 && pause < 3000, `searched ${pause} ms after the last key`);
		assert.equal(squeeze(await find().getByRole('button', { name: /armory/ }).innerText()), '1 armory = { cost = 90 }');
		// The field, the scope choice, then the hit.
		await page.keyboard.press('Tab');
		await page.keyboard.press('Tab');
		assert.equal(squeeze(await page.evaluate(() => document.activeElement.textContent)), '1 armory = { cost = 90 }');
		await assertFits(find(), { width: 1280, height: 800 });
		await shoot('find-1280');
	});

	test('a query of spaces shows the hint; no match says so', async () => {
		await openEditor();
		await page.keyboard.press('Control+Shift+F');
		await findField().fill('   ');
		await page.waitForTimeout(400);
		await find().getByText('Type to search every script and localisation file in the project.').waitFor();
		assert.deepEqual(callsOf('search_project'), []);
		await findField().fill('no_such_word_anywhere');
		await find().getByText('No matches for “no_such_word_anywhere”.').waitFor();
		await find().getByText('No matches', { exact: true }).waitFor();
	});

	test('a localisation hit opens the localisation view, a defines hit the defines view', async () => {
		await openEditor();
		await search('mod_only', '2 matches in 2 files');
		const group = find().getByRole('region', { name: 'localisation/mod_l_english.yml' });
		assert.match(squeeze(await group.getByRole('heading').innerText()), /^mod_l_english\.yml mod 1$/);
		await group.getByRole('button').click();
		await windowNamed(page, 'Localisation').waitFor();
		await find().waitFor({ state: 'detached' });

		// The quote keeps out the relations' start_date lines of the diplomacy history.
		await search('START_DATE = "', '2 matches in 2 files');
		await find().getByRole('region', { name: 'common/defines.lua' }).getByRole('button').first().click();
		await windowNamed(page, 'Defines').waitFor();
		await find().waitFor({ state: 'detached' });

		// A mechanics family's folder opens the mechanics view on that family.
		await search('marketplace', '1 match in 1 file');
		await find().getByRole('region', { name: 'common/buildings/zz_more.txt' }).getByRole('button').click();
		await windowNamed(page, 'Mechanics').getByRole('button', { name: /\bmarketplace\b/ }).waitFor();
		assert.equal(await windowNamed(page, 'Mechanics').getByRole('combobox', { name: 'Mechanics family' }).inputValue(), 'buildings');
		assert.deepEqual(callsOf('read_project_file'), []);
	});

	test('a hit in a file no editor owns opens the read-only preview at its line', async () => {
		await openEditor();
		await search('rk_preview_market', '1 match in 1 file');
		await find().getByRole('region', { name: 'common/zz_pager/notes.txt' }).getByRole('button').click();
		const preview = find().getByRole('region', { name: 'common/zz_pager/notes.txt' }).last();
		await preview.getByText('read-only', { exact: true }).waitFor();
		const marked = preview.locator('[aria-current="true"]');
		assert.match(squeeze(await marked.innerText()), /^2 rk_preview_market = \{/);
		assert.deepEqual(
			callsOf('read_project_file').map((call) => call.args),
			[{ installPath: session.install, modPath: session.mod, rel: 'common/zz_pager/notes.txt' }]
		);
		await shoot('find-preview-1280');
		await find().getByRole('button', { name: 'Close preview' }).click({ position: { x: 4, y: 4 } });
		await preview.getByText('read-only').waitFor({ state: 'detached' });
		await find().getByRole('button', { name: /rk_preview_market/ }).click();
		await find().getByText('read-only', { exact: true }).waitFor();
		await find().getByRole('button', { name: 'Close', exact: true }).click();
		await find().getByText('read-only', { exact: true }).waitFor({ state: 'detached' });
	});

	test('the pager pages through 450 matches, with "◀ Prev" on the last page', async () => {
		await openEditor();
		await search('pager_word', `${PAGER_LINES} matches in 1 file`);
		const pager = find().getByRole('navigation', { name: 'Pages' });
		const prev = pager.getByRole('button', { name: '◀ Prev' });
		const next = pager.getByRole('button', { name: 'Next ▶' });
		await pager.getByText('250 more…').waitFor();
		assert.equal(await prev.isDisabled(), true);
		assert.equal(await find().getByRole('button', { name: /pager_word_/ }).count(), 200);
		await next.click();
		await pager.getByText('50 more…').waitFor();
		await find().getByRole('button', { name: /^201 pager_word_201 / }).waitFor();
		// The new page is shown from its top.
		const first = await find().getByRole('button', { name: /^201 pager_word_201 / }).boundingBox();
		const shown = await find().boundingBox();
		assert.ok(first.y > shown.y && first.y < shown.y + shown.height, 'the first hit of the page is in sight');
		await next.click();
		await find().getByRole('button', { name: /^450 pager_word_450 / }).waitFor();
		assert.equal(await find().getByRole('button', { name: /pager_word_/ }).count(), 50);
		assert.equal(await pager.getByText(/more…/).count(), 0);
		assert.equal(await next.isDisabled(), true);
		await prev.click();
		await pager.getByText('50 more…').waitFor();
		assert.deepEqual(
			callsOf('search_project').map((call) => call.args.offset),
			[0, 200, 400, 200]
		);
	});
});

describe('Project Changes', { timeout: 300000 }, () => {
	const changes = () => windowNamed(page, 'Project changes');
	const group = (name) => changes().getByRole('button', { name: new RegExp(`^${name}/ \\d+$`) });
	const diffPane = () => changes().getByRole('region', { name: 'Diff' });

	test('groups the project files, diffs a shadowing file, a binary and an added one', async () => {
		await openEditor();
		await pick(page, 'View', 'Project Changes');
		await changes().getByRole('button', { name: 'Rescan' }).waitFor();
		assert.equal(squeeze(await changes().getByText(/added$/).innerText()), '+13 added');
		assert.equal(squeeze(await changes().getByText(/shadowed$/).innerText()), '±4 shadowed');
		assert.equal(squeeze(await changes().getByText(/hidden$/).first().innerText()), '⊘3 hidden');
		const hidden = await changes().getByTitle('Base folder masked entirely by the mod').allInnerTexts();
		assert.deepEqual(hidden.map(squeeze), [
			'⊘ common/rebel_types/ 1 base file hidden',
			'⊘ history/diplomacy/ 1 base file hidden',
			'⊘ history/provinces/ 7 base files hidden'
		]);
		const heads = await changes().getByRole('button', { expanded: false }).allInnerTexts();
		assert.deepEqual(heads.map(squeeze), [
			'▸ common/ 5',
			'▸ descriptor.mod/ 1',
			'▸ events/ 1',
			'▸ gfx/ 3',
			'▸ history/ 3',
			'▸ interface/ 1',
			'▸ localisation/ 2',
			'▸ README/ 1'
		]);
		await diffPane().getByText('Select a file to see its diff against the base install.').waitFor();
		await changes().getByRole('button', { name: 'Rescan' }).focus();
		await page.keyboard.press('Tab');
		assert.equal(squeeze(await page.evaluate(() => document.activeElement.textContent)), '▸ common/ 5');

		await group('README').click();
		await changes().getByRole('button', { name: '+ README', exact: true }).click();
		await diffPane().getByText('Added file — no base counterpart to diff against.', { exact: false }).waitFor();
		assert.match(squeeze(await diffPane().locator('header').innerText()), /^README new file · \d+ B$/);

		await group('gfx').click();
		const badge = changes().getByRole('button', { name: '+ interface/rk_badge.png bin' });
		await badge.click();
		await diffPane().getByText('Binary asset — 69 B. No text diff.').waitFor();

		await group('history').click();
		await changes().getByRole('button', { name: '± countries/SWE - Sweden.txt' }).click();
		await diffPane().getByText('government = republic').waitFor();
		const rows = await diffPane().getByRole('listitem').allInnerTexts();
		assert.deepEqual(rows, ['-government = monarchy', '+government = republic']);
		assert.match(squeeze(await diffPane().locator('header').innerText()), /^history\/countries\/SWE - Sweden\.txt base \d+ B → mod \d+ B$/);
		assert.deepEqual(
			callsOf('get_file_diff').map((call) => call.args.rel),
			['README', 'gfx/interface/rk_badge.png', 'history/countries/SWE - Sweden.txt']
		);
		assert.equal(callsOf('get_project_changes').length, 1);
		await assertFits(changes(), { width: 1280, height: 800 });
		await shoot('changes-1280');

		await changes().getByRole('button', { name: 'Rescan' }).click();
		await changes().getByRole('button', { name: 'Rescan' }).waitFor();
		assert.equal(callsOf('get_project_changes').length, 2);
	});
});

test('both default windows fit at 1920x1080', { timeout: 60000 }, async () => {
	const viewport = { width: 1920, height: 1080 };
	await openEditor(viewport);
	await search('armory', '1 match in 1 file');
	await assertFits(find(), viewport);
	await shoot('find-1920');
	await pick(page, 'View', 'Project Changes');
	await windowNamed(page, 'Project changes').getByRole('button', { name: 'history/ 3' }).click();
	await assertFits(windowNamed(page, 'Project changes'), viewport);
	await shoot('changes-1920');
});
