// Browser tests of the country view against rk-diverar-serve on a copy of testdata (mods/main_mod on install):
// Denmark opened from the catalogue's country search at a later date, its capital moved there, a monarch name
// renamed and an idea group added, one step undone, everything saved and both files read back; Sweden's flag
// replaced by a chosen picture and saved; each at 1280x800 and 1920x1080.
import assert from 'node:assert/strict';
import { mkdir, readFile, stat, writeFile } from 'node:fs/promises';
import path from 'node:path';
import { before, describe, test } from 'node:test';
import { assertNoOverflow, bookmark, chip, editedHistoryRows, historyRowValues, pick, saveAndWait, undoLabel, windowNamed } from './editorPage.mjs';
import { answerDialogs, cannedAnswer, copyTestdataProject, sessionForTests, shellCall, showEditor } from './harness.mjs';

const SHOTS = '/tmp/d-shots';
const START = '1444.11.11';
const LATER = '1600.1.1';

const session = sessionForTests();
let install;
let mod;
let page;
let commandCalls;

before(() => mkdir(SHOTS, { recursive: true }));

/** A fresh page showing the editor on the mod at the date of the bookmark named `at`. */
async function openEditor({ viewport, at }) {
	({ page, commandCalls } = await session.newPage(viewport));
	await cannedAnswer(page, 'get_bookmarks', [bookmark('Start', START, true), bookmark('Later', LATER)]);
	await showEditor(page, session.launchUrl, { installPath: install, modPath: mod, projectName: 'Main Mod' }, {
		beforeReload: (invoke) => invoke('set_selected_date', { modPath: mod, date: null })
	});
	await chip(page).filter({ hasNotText: '…' }).waitFor();
	if (at !== 'Start') {
		await chip(page).click();
		await page.getByRole('dialog', { name: 'Start date' }).getByRole('button', { name: new RegExp(`^${at}`) }).click();
	}
}

/** Opens the Edits view, then the catalogue in its window, and the country found by `query` listed as `name`. */
async function openFromCatalogue(query, tag, name = tag) {
	await pick(page, 'View', 'Edits');
	await windowNamed(page, 'Edits').getByRole('button', { name: 'New tab (Ctrl+T)' }).click();
	const launcher = windowNamed(page, 'New tab');
	await launcher.getByRole('button', { name: /^Country/ }).click();
	await launcher.getByRole('searchbox', { name: 'Search countries…' }).fill(query);
	await launcher.getByRole('button', { name: new RegExp(`^${name}`) }).first().click();
	const view = windowNamed(page, tag);
	await view.getByRole('heading', { name: new RegExp(tag) }).waitFor();
	return view;
}

const detailsCalls = () => commandCalls.filter((call) => call.name === 'get_country_details').map((call) => call.args);

/** The colour of the top-left pixel of a shown image, decoded in the page. */
function firstPixel(image) {
	return image.evaluate(async (element) => {
		await element.decode();
		const canvas = document.createElement('canvas');
		canvas.width = element.naturalWidth;
		canvas.height = element.naturalHeight;
		const context = canvas.getContext('2d');
		context.drawImage(element, 0, 0);
		return [...context.getImageData(0, 0, 1, 1).data.slice(0, 3)];
	});
}

/** A PNG of one colour, made by the page's own encoder. */
async function solidPng(color, width, height) {
	const base64 = await page.evaluate(
		({ color, width, height }) => {
			const canvas = document.createElement('canvas');
			canvas.width = width;
			canvas.height = height;
			const context = canvas.getContext('2d');
			context.fillStyle = `rgb(${color.join(', ')})`;
			context.fillRect(0, 0, width, height);
			return canvas.toDataURL('image/png').slice('data:image/png;base64,'.length);
		},
		{ color, width, height }
	);
	return Buffer.from(base64, 'base64');
}

const near = (actual, expected) => actual.every((value, i) => Math.abs(value - expected[i]) <= 2);

/** Waits until the image shows the colour at its top-left pixel: its picture is replaced after a read. */
async function waitForPixel(image, color) {
	let seen = null;
	for (let tries = 0; tries < 100; tries++) {
		seen = await firstPixel(image).catch(() => null);
		if (seen && near(seen, color)) return;
		await page.waitForTimeout(100);
	}
	assert.fail(`the image shows ${seen}, not ${color}`);
}

async function shoot(name) {
	await page.screenshot({ path: path.join(SHOTS, `${name}.png`) });
}

describe('the country view', { timeout: 120000 }, () => {
	for (const viewport of [
		{ width: 1280, height: 800 },
		{ width: 1920, height: 1080 }
	]) {
		test(`capital moved at a later date, a monarch name renamed, an idea group added, one undone, saved (${viewport.width})`, async () => {
			// A project of its own: the other test's save stays out of this one.
			({ install, mod } = await copyTestdataProject(path.join(session.home, `project-${viewport.width}`)));
			await openEditor({ viewport, at: 'Later' });
			await chip(page).filter({ hasText: '1600' }).waitFor();
			const view = await openFromCatalogue('DAN', 'DAN');
			assert.deepEqual(detailsCalls().at(-1), { installPath: install, modPath: mod, tag: 'DAN', date: LATER });
			await view.getByText('history/countries/DAN - Denmark.txt').waitFor();
			// The capital of the top level, then the one the 1442 block moves it to.
			assert.deepEqual(await historyRowValues(view, 'Capital'), ['Kalmar (#3)', 'Visby (#5)']);
			assert.deepEqual(await historyRowValues(view, 'Accepted cultures'), ['Swedish\nSami', 'Swedish\nFinnish']);
			await assertNoOverflow(view);
			await shoot(`country-open-${viewport.width}`);
			const ruler = view.getByRole('article', { name: 'Ruler' });
			await ruler.getByText('Frederik').scrollIntoViewIfNeeded();
			await shoot(`country-ruler-${viewport.width}`);

			await view.getByRole('button', { name: 'Edit Capital' }).click();
			await view.getByRole('textbox', { name: 'Capital' }).fill('6');
			await page.keyboard.press('Enter');
			await view.locator(`h4[title="${LATER}"]`).waitFor();
			assert.deepEqual(await historyRowValues(view, 'Capital'), ['Kalmar (#3)', 'Turku (#6)']);
			assert.equal(await undoLabel(page), 'Undo Set capital of Denmark (DAN) to 6');
			assert.deepEqual(await editedHistoryRows(view), ['Capital']);

			await view.getByRole('button', { name: 'Edit monarch name "Christian #0"' }).click();
			const form = view.getByRole('form', { name: 'Monarch name "Christian #0"' });
			await form.getByRole('textbox', { name: 'Name' }).fill('Christian #1');
			await form.getByRole('button', { name: 'Rename' }).click();
			await view.getByText('"Christian #1"').waitFor();
			assert.equal(await undoLabel(page), 'Undo Rename monarch name "Christian #0" of Denmark (DAN) to "Christian #1"');

			const ideas = view.locator('section').filter({ has: page.getByRole('heading', { name: 'Historical idea groups' }) });
			await ideas.getByPlaceholder('Search idea group…').click();
			await page.getByRole('option', { name: /^Offensive Ideas \(MIL\)/ }).click();
			await ideas.getByRole('button', { name: 'Add idea group' }).click();
			await ideas.getByRole('button', { name: 'Remove idea group offensive_ideas' }).waitFor();
			assert.equal(await undoLabel(page), 'Undo Add historical idea group offensive_ideas to Denmark (DAN)');
			await assertNoOverflow(view);
			await shoot(`country-edited-${viewport.width}`);

			// Undo takes the idea group away again; the other two steps stay shown.
			await page.keyboard.press('Control+z');
			await ideas.getByRole('button', { name: 'Remove idea group offensive_ideas' }).waitFor({ state: 'detached' });
			await view.getByText('"Christian #1"').waitFor();
			assert.deepEqual(await historyRowValues(view, 'Capital'), ['Kalmar (#3)', 'Turku (#6)']);

			const reread = page.waitForResponse((response) => response.url().endsWith('/get_country_details'));
			await saveAndWait(page);
			const saved = await shellCall('get_country_details', { installPath: install, modPath: mod, tag: 'DAN', date: LATER });
			assert.equal(saved.capital, 6);
			assert.deepEqual(saved.historical_idea_groups, ['trade_ideas']);
			assert.deepEqual(saved.name_pools.monarch_names, [
				{ name: '"Hans #0"', weight: '20' },
				{ name: '"Christian #1"', weight: '40' }
			]);
			const history = await readFile(path.join(mod, 'history/countries/DAN - Denmark.txt'), 'latin1');
			assert.match(history, /^# Denmark: every case of the country history readers/);
			assert.match(history, new RegExp(`${LATER.replaceAll('.', '\\.')} = \\{\\s*capital = 6\\s*\\}`));
			assert.match(await readFile(path.join(mod, 'common/countries/Denmark.txt'), 'latin1'), /"Christian #1" = 40/);
			await reread;
			await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))));
			// Read again from the files: the block once, the name once.
			assert.equal(await view.locator(`h4[title="${LATER}"]`).count(), 1);
			assert.equal(await view.getByText('"Christian #1"').count(), 1);
			assert.deepEqual(await historyRowValues(view, 'Capital'), ['Kalmar (#3)', 'Turku (#6)']);
			assert.deepEqual(await editedHistoryRows(view), []);
		});
	}
});

describe('the country flag', { timeout: 120000 }, () => {
	const RED = [200, 30, 40];
	for (const viewport of [
		{ width: 1280, height: 800 },
		{ width: 1920, height: 1080 }
	]) {
		test(`replaced by a chosen picture, shown pending, saved and shown as saved (${viewport.width})`, async () => {
			const folder = path.join(session.home, `flag-${viewport.width}`);
			({ install, mod } = await copyTestdataProject(folder));
			await openEditor({ viewport, at: 'Start' });
			const picture = path.join(folder, 'lion.png');
			await writeFile(picture, await solidPng(RED, 300, 100));
			const dialogs = await answerDialogs(page, picture);

			const view = await openFromCatalogue('SWE', 'SWE', 'Sweden');
			const label = view.locator('dt').filter({ hasText: /^Flag/ });
			const flag = view.getByRole('img', { name: 'Flag of SWE' });
			await flag.waitFor();
			const before = await firstPixel(flag);
			assert.ok(!near(before, RED), `the game's flag is not red: ${before}`);
			assert.equal(await label.getByTitle('Unsaved change').count(), 0);
			await flag.scrollIntoViewIfNeeded();
			await shoot(`flag-open-${viewport.width}`);

			await view.getByRole('button', { name: 'Replace flag…' }).click();
			const preview = view.getByRole('img', { name: 'Pending flag preview' });
			await preview.waitFor();
			assert.deepEqual(dialogs, [
				{
					title: 'Choose a flag image (PNG / JPG / BMP / TGA)',
					directory: false,
					multiple: false,
					filters: [{ name: 'Image', extensions: ['png', 'jpg', 'jpeg', 'bmp', 'tga'] }]
				}
			]);
			assert.ok(near(await firstPixel(preview), RED));
			assert.deepEqual(await preview.evaluate((element) => [element.naturalWidth, element.naturalHeight]), [128, 128]);
			await label.getByTitle('Unsaved change').waitFor();
			// The saved flag stays shown beside the pending one until the save.
			assert.deepEqual(await firstPixel(flag), before);
			assert.equal(await undoLabel(page), 'Undo Replace flag of SWE');
			await assertNoOverflow(view);
			await shoot(`flag-pending-${viewport.width}`);

			await saveAndWait(page);
			assert.equal((await stat(path.join(mod, 'gfx/flags/SWE.tga'))).size, 49170);
			await preview.waitFor({ state: 'detached' });
			await label.getByTitle('Unsaved change').waitFor({ state: 'detached' });
			// The cache dropped the old picture, so the row reads the saved flag.
			await waitForPixel(flag, RED);
			await shoot(`flag-saved-${viewport.width}`);
		});
	}
});
