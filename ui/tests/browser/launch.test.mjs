// Browser tests of the launch screen and the fork dialog on their bench ("/kit/launch"), against
// rk-diverar-serve with a home folder holding a Steam folder, an installation and a large Workshop item.
// Folder choosers are answered by intercepting "plugin:dialog|open"; a few command answers are canned.
import assert from 'node:assert/strict';
import { existsSync } from 'node:fs';
import { mkdir } from 'node:fs/promises';
import path from 'node:path';
import { after, afterEach, before, beforeEach, describe, test } from 'node:test';
import { answerDialogs as answerPageDialogs, cannedAnswer, recordCommandCalls, sessionPage, startSession, stopSession } from './harness.mjs';
import { BIG_ITEM, prepareLaunchHome, steamRoot, workshopItem } from './launchHome.mjs';

const SELECT_FIRST = 'Select your game installation below first — mod projects are viewed on top of the base game.';
const SHOTS = '/tmp/rk-launch-shots';

let launchUrl;
let home;
let env;
let install;
let steamInstall;
let page;
let pageErrors;

before(async () => {
	({ launchUrl, home, env } = await startSession({
		prepareHome: async (folder) => {
			install = await prepareLaunchHome(folder);
		}
	}));
	steamInstall = path.join(steamRoot(home), 'steamapps/common/Realmkeeper IV');
	await mkdir(SHOTS, { recursive: true });
});

after(stopSession);

const host = (name, args = {}) => page.evaluate(([n, a]) => globalThis.__rkHost.invoke(n, a), [name, args]);
/** The error text a command answers. */
const hostError = (name, args = {}) =>
	page.evaluate(([n, a]) => globalThis.__rkHost.invoke(n, a).then(() => null, (e) => e), [name, args]);
const canned = (command, value) => cannedAnswer(page, command, value);
const answerDialogs = (...paths) => answerPageDialogs(page, ...paths);
const squeeze = (text) => text?.replace(/\s+/g, ' ').trim() ?? null;

beforeEach(async () => {
	page = await sessionPage({ width: 1280, height: 800 });
	pageErrors = [];
	page.on('pageerror', (error) => pageErrors.push(error));
	await page.goto(launchUrl);
	await page.waitForFunction(() => globalThis.__rkHost !== undefined);
	// Every test starts with nothing saved and an empty recent list.
	await host('clear_saved_installation');
	for (const entry of await host('list_recent_projects')) {
		await host('remove_recent_project', { installPath: entry.installPath, projectPath: entry.projectPath });
	}
});

afterEach(async () => {
	assert.deepEqual(pageErrors, []);
	await page.close();
});

async function openBench() {
	await page.goto(new URL('/kit/launch', launchUrl).href);
	await page.getByRole('heading', { name: 'RK Diverar', level: 1 }).waitFor({ timeout: 10000 });
	await page.getByText('Scanning Steam libraries…').waitFor({ state: 'detached' });
}


const button = (name) => page.getByRole('button', { name, exact: true });
const action = (title) => page.getByRole('button', { name: new RegExp(`^${title.replace(/[.*+?^${}()|[\]\\]/g, '\\$&')}`) });
const errorLine = () => page.locator('main .error');
const opened = async () => JSON.parse((await page.getByLabel('Opened session').textContent()) || 'null');
const waitOpened = () => page.waitForFunction(() => document.querySelector('output')?.textContent !== 'nothing');
const entries = () => page.locator('.recent-entry');
const entry = (name) => entries().filter({ hasText: name });
async function until(condition) {
	for (let waited = 0; !condition(); waited += 20) {
		assert.ok(waited < 10000, 'condition not met within 10 s');
		await new Promise((resolve) => setTimeout(resolve, 20));
	}
}
const focusedLabel = () =>
	page.evaluate(() => {
		const el = document.activeElement;
		return el?.getAttribute('aria-label') ?? el?.textContent?.replace(/\s+/g, ' ').trim() ?? '';
	});

describe('launch screen', { timeout: 300000 }, () => {
	test('with nothing found or saved: the hint, every action asks for an installation first, Browse refuses and adds', async () => {
		await canned('detect_installations', []);
		const dialogs = await answerDialogs(path.join(home, 'mods/main_mod'), install);
		await openBench();

		const hint = page.locator('.hint');
		assert.equal(
			(await hint.textContent()).replace(/\s+/g, ' ').trim(),
			"No installation found automatically. Use Browse to locate your game folder (under Steam's steamapps/common — not ~/.local/share/Northgate)."
		);
		assert.equal(await hint.locator('code').textContent(), 'steamapps/common');

		for (const title of ['Open an Existing Project…', 'Start from Base Game', 'Start from Blank', 'Browse Workshop Mods…']) {
			await action(title).click();
			assert.equal(await errorLine().textContent(), SELECT_FIRST, title);
		}
		assert.equal(dialogs.length, 0, 'no chooser opens without an installation');

		await button('Browse…').click();
		await errorLine().filter({ hasText: 'does not look like an RK4 installation' }).waitFor();
		assert.equal(await page.getByRole('radio').count(), 0);

		await button('Browse…').click();
		const row = page.locator('.install-row');
		await row.waitFor();
		assert.equal(await errorLine().count(), 0, 'a picked folder clears the line');
		assert.deepEqual(await row.locator('span').allTextContents(), [install, 'Selected manually']);
		assert.equal(await row.getByRole('radio').isChecked(), true);
		assert.deepEqual(dialogs[0], { title: 'Select your Realmkeeper IV installation folder', directory: true });

		await action('Start from Base Game').click();
		await waitOpened();
		assert.deepEqual(await opened(), { installPath: install, modPath: null, projectName: null });
		assert.equal(await host('get_saved_installation'), install);
	});

	test('recent entries: shortened paths, badges, opening by mouse and keyboard on their own installation; a missing one only pins and removes', async () => {
		const mainMod = path.join(home, 'mods/main_mod');
		const gone = path.join(home, 'projects/a folder that was moved away long ago/My Lost Mod');
		await host('record_recent_project', { installPath: install, projectPath: gone });
		await host('record_recent_project', { installPath: steamInstall, projectPath: null });
		await host('record_recent_project', { installPath: install, projectPath: mainMod });
		await openBench();

		// Detected installation selected, nothing saved yet.
		const steamRow = page.locator('.install-row', { hasText: 'Steam library' });
		assert.equal(await steamRow.getByRole('radio').isChecked(), true);
		assert.equal(await page.getByRole('heading', { name: 'Recent projects' }).count(), 1);
		assert.equal(await entries().count(), 3);

		const lost = entry('My Lost Mod');
		assert.equal(await lost.locator('.missing-note').textContent(), 'missing');
		const lostOpen = lost.getByRole('button', { name: /My Lost Mod/ });
		assert.equal(await lostOpen.getAttribute('aria-disabled'), 'true');
		assert.equal(await lostOpen.getAttribute('tabindex'), '-1');
		const lostPath = lost.locator('.path');
		assert.equal(await lostPath.getAttribute('title'), gone);
		assert.equal(await lostPath.textContent(), `${gone.slice(0, 26)}…${gone.slice(-25)}`);
		assert.equal(await lost.locator('.badge').textContent(), 'Realmkeeper IV');
		assert.equal(await lost.locator('.badge').getAttribute('title'), install);

		await lostOpen.click({ force: true });
		await lostOpen.focus();
		await page.keyboard.press('Enter');
		assert.equal(await page.getByLabel('Opened session').textContent(), 'nothing');

		// Pin, then remove, the missing entry: each acts on its own entry and reloads the list.
		await lost.getByRole('button', { name: 'Pin to top' }).click();
		await entries().first().getByRole('button', { name: 'Unpin' }).waitFor();
		assert.match(await entries().first().textContent(), /My Lost Mod/);
		assert.equal(await entries().first().getByRole('button', { name: 'Unpin' }).textContent(), '★');
		await entry('My Lost Mod').getByRole('button', { name: 'Remove from list' }).click();
		await entry('My Lost Mod').waitFor({ state: 'detached' });
		assert.equal(await page.getByLabel('Opened session').textContent(), 'nothing');

		// Every control is reached with Tab.
		const name = await host('validate_project', { path: mainMod });
		await page.evaluate(() => document.activeElement?.blur());
		const walk = [];
		for (let i = 0; i < 12; i++) {
			await page.keyboard.press('Tab');
			walk.push(await focusedLabel());
		}
		for (const label of ["Pin to top", "Remove from list", "Browse…"]) assert.ok(walk.includes(label), `${label} in ${walk}`);
		assert.ok(walk.some((text) => text.startsWith(name)), walk.join(' | '));
		assert.ok(walk.some((text) => text.startsWith('Start from Blank')), walk.join(' | '));

		// The base-game entry opens with Space on its own installation, without a name.
		const base = entries().filter({ hasText: steamInstall.slice(-25) });
		await base.getByRole('button').first().focus();
		await page.keyboard.press(' ');
		await waitOpened();
		assert.deepEqual(await opened(), { installPath: steamInstall, modPath: null, projectName: null });

		// The project entry opens by mouse on its own installation, which becomes the saved one.
		await openBench();
		await entry(name).getByRole('button').first().click();
		await waitOpened();
		assert.deepEqual(await opened(), { installPath: install, modPath: mainMod, projectName: name });
		assert.equal(await host('get_saved_installation'), install);

		// And by Enter after a reload.
		await openBench();
		await entry(name).getByRole('button').first().focus();
		await page.keyboard.press('Enter');
		await waitOpened();
		assert.deepEqual(await opened(), { installPath: install, modPath: mainMod, projectName: name });
	});

	test('Open an Existing Project… opens a mod folder, warns about a Workshop folder and opens it anyway, and shows refusals', async () => {
		const mainMod = path.join(home, 'mods/main_mod');
		const item = workshopItem(home, '2001');
		const empty = path.join(home, 'empty');
		await mkdir(empty, { recursive: true });
		const blank = path.join(home, 'blank world');
		const dialogs = await answerDialogs(mainMod, item, empty, null, blank, blank, item, item);
		await openBench();

		await action('Open an Existing Project…').click();
		await waitOpened();
		const name = await host('validate_project', { path: mainMod });
		assert.deepEqual(await opened(), { installPath: steamInstall, modPath: mainMod, projectName: name });
		assert.deepEqual(dialogs[0], { title: 'Select an RK4 mod project folder', directory: true });

		await action('Open an Existing Project…').click();
		const warn = page.getByRole('dialog', { name: 'This is a Steam Workshop mod' });
		await warn.waitFor();
		assert.match(await warn.textContent(), /Steam overwrites this folder whenever the mod updates, so any edits/);
		assert.equal(await warn.locator('strong').textContent(), 'overwrites this folder whenever the mod updates');
		assert.equal(await warn.locator('.path').getAttribute('title'), item);
		assert.ok(await warn.evaluate((el) => el.contains(document.activeElement)), 'the focus moves into the dialog');
		assert.equal(squeeze(await warn.getByRole('button', { name: /Fork to my projects/ }).textContent()), 'Fork to my projects (recommended)');
		await warn.getByRole('button', { name: 'Open anyway' }).click();
		await page.waitForFunction((p) => document.querySelector('output')?.textContent.includes('2001'), item);
		assert.deepEqual(await opened(), { installPath: steamInstall, modPath: item, projectName: 'Better Borders' });
		assert.equal(await warn.count(), 0);

		await action('Open an Existing Project…').click();
		await errorLine().waitFor();
		assert.equal(await errorLine().textContent(), await hostError('validate_project', { path: empty }));

		// A cancelled chooser ends the action and clears the line.
		const before = await opened();
		await action('Start from Blank').click();
		await errorLine().waitFor({ state: 'detached' });
		await until(() => dialogs.length === 4);
		assert.deepEqual(await opened(), before);

		await action('Start from Blank').click();
		await page.waitForFunction(() => document.querySelector('output')?.textContent.includes('blank world'));
		assert.deepEqual(await opened(), { installPath: steamInstall, modPath: blank, projectName: 'blank world' });
		assert.equal(dialogs[4].title, 'Select or create an empty folder for your blank-world mod project');

		await action('Start from Blank').click();
		await errorLine().waitFor();
		assert.match(await errorLine().textContent(), /^That folder already contains a mod project: /);

		// From the warning to the form: a failed measure offers Back, and going back closes the dialog.
		await page.route('**/__rk/invoke/prepare_fork', (route) =>
			route.fulfill({ status: 500, contentType: 'text/plain', body: `${item} is not a folder.` })
		);
		await action('Open an Existing Project…').click();
		await warn.getByRole('button', { name: /Fork to my projects/ }).click();
		const form = page.getByRole('dialog', { name: 'Fork mod' });
		await form.getByRole('alert').waitFor();
		assert.equal(await form.getByRole('alert').textContent(), `${item} is not a folder.`);
		await form.getByRole('button', { name: 'Back' }).click();
		await form.waitFor({ state: 'detached' });
		await page.unroute('**/__rk/invoke/prepare_fork');

		await action('Open an Existing Project…').click();
		await warn.getByRole('button', { name: /Fork to my projects/ }).click();
		assert.equal(await form.getByLabel('Name').inputValue(), 'Better Borders (Fork)');
		await form.getByRole('button', { name: 'Cancel' }).click();
		await form.waitFor({ state: 'detached' });
		assert.equal(await action('Open an Existing Project…').evaluate((el) => el === document.activeElement), true);
	});

	test('a failed detection shows its message and selects nothing', async () => {
		await page.route('**/__rk/invoke/detect_installations', (route) =>
			route.fulfill({ status: 500, contentType: 'text/plain', body: 'Steam <b>folder</b> unreadable' })
		);
		await openBench();
		assert.equal(await errorLine().textContent(), 'Steam <b>folder</b> unreadable', 'shown as text, not markup');
		await action('Start from Base Game').click();
		assert.equal(await errorLine().textContent(), SELECT_FIRST);
	});
});

describe('fork dialog', { timeout: 300000 }, () => {
	test('the list, the form with its refusals and the free-space rule, a cancelled copy and a finished fork opening as the session', async () => {
		const modFolder = path.join(env.XDG_DATA_HOME, 'Northgate/Realmkeeper IV/mod');
		await mkdir(path.join(modFolder, 'taken'), { recursive: true });
		await openBench();

		const browseButton = action('Browse Workshop Mods…');
		await browseButton.focus();
		await page.keyboard.press('Enter');
		const dialog = page.getByRole('dialog', { name: 'Fork from Steam Workshop' });
		await dialog.waitFor();
		await dialog.getByRole('list', { name: 'Workshop mods' }).waitFor();
		assert.ok(await dialog.evaluate((el) => el.contains(document.activeElement)), 'the focus moves into the dialog');
		const atlasRow = dialog.locator('li', { hasText: BIG_ITEM.name });
		const atlasBytes = BIG_ITEM.folders * BIG_ITEM.filesPerFolder * BIG_ITEM.fileBytes;
		assert.equal(await atlasRow.locator('.item-line').textContent(), `#${BIG_ITEM.id} · ${Math.round(atlasBytes / 1048576 + 0.0000001)} MB`);
		await page.screenshot({ path: `${SHOTS}/fork-list-1280.png` });

		// Escape closes it and the focus comes back to the launch screen.
		await page.keyboard.press('Escape');
		await dialog.waitFor({ state: 'detached' });
		assert.equal(await browseButton.evaluate((el) => el === document.activeElement), true);

		await browseButton.click();
		await dialog.getByRole('button', { name: 'Fork Better Borders' }).click();
		const form = page.getByRole('dialog', { name: 'Fork mod' });
		await form.getByLabel('Folder').waitFor();
		assert.equal(await form.getByLabel('Name').inputValue(), 'Better Borders (Fork)');
		assert.equal(await form.getByLabel('Folder').inputValue(), 'better_borders');
		assert.equal(await form.getByLabel('Folder').getAttribute('spellcheck'), 'false');
		assert.equal(await form.locator('.path').textContent(), '→ ~/.local/share/Northgate/Realmkeeper IV/mod/better_borders');
		assert.equal(squeeze(await form.locator('.check').textContent()), 'Full copy (include .git, .github, *.psd)');
		assert.match(squeeze(await form.getByText('Copies about').textContent()), /^Copies about \d+ KB · .+ free$/);
		await page.screenshot({ path: `${SHOTS}/fork-form-1280.png` });

		const forkButton = form.getByRole('button', { name: 'Fork', exact: true });
		await form.getByLabel('Folder').fill('   ');
		assert.equal(await forkButton.isDisabled(), true, 'a blank folder disables Fork');
		await form.getByLabel('Folder').fill(' taken ');
		await forkButton.click();
		await form.getByRole('alert').waitFor();
		assert.equal(await form.getByRole('alert').textContent(), 'A folder named "taken" already exists in your mod folder. Choose another name.');

		// Going back in browse mode returns to the list.
		await form.getByRole('button', { name: 'Cancel' }).click();
		await dialog.waitFor();

		// Not enough space, from a canned plan: the warning, and Fork disabled.
		const MIB = 1048576;
		await canned('prepare_fork', { name: 'Big (Fork)', slug: 'big', sizeSkip: 100 * MIB, sizeFull: 200 * MIB, freeBytes: 168 * MIB });
		await dialog.getByRole('button', { name: 'Fork Better Borders' }).click();
		await form.getByLabel('Folder').waitFor();
		assert.equal(squeeze(await form.getByText('Copies about').textContent()), 'Copies about 100 MB · 168 MB free');
		assert.equal(await form.getByText('Not enough free space on the destination drive.').count(), 1);
		assert.equal(await forkButton.isDisabled(), true);
		await page.unroute('**/__rk/invoke/prepare_fork');
		await form.getByRole('button', { name: 'Close' }).click();

		// The large item: progress, then a cancel that lands half-way and returns to the form as it was.
		await dialog.getByRole('button', { name: `Fork ${BIG_ITEM.name}` }).click();
		await form.getByLabel('Folder').waitFor();
		await form.getByLabel('Name').fill('Atlas of Mine');
		await forkButton.click();
		const progress = page.getByRole('dialog', { name: 'Forking…' });
		await progress.waitFor();
		await progress.getByRole('button', { name: 'Cancel' }).click();
		await progress.getByRole('button', { name: 'Cancelling…' }).waitFor().catch(() => {});
		await form.waitFor({ timeout: 20000 });
		assert.equal(await form.getByLabel('Name').inputValue(), 'Atlas of Mine');
		assert.equal(existsSync(path.join(modFolder, 'huge_atlas')), false, 'the cancelled copy left nothing');

		// Forked to the end: it opens as the session.
		await forkButton.click();
		await page.waitForFunction(() => document.querySelector('output')?.textContent.includes('Atlas of Mine'), null, { timeout: 60000 });
		const session = await opened();
		assert.equal(session.installPath, steamInstall);
		assert.equal(session.projectName, 'Atlas of Mine');
		assert.match(session.modPath, /huge_atlas$/);
		assert.equal(await page.getByRole('dialog').count(), 0);
	});
});

describe('fork dialog without an answer to its cancel', { timeout: 300000 }, () => {
	test('ten seconds after Cancel without "fork-finished" the progress view offers Close, back to the form as it was', async () => {
		await page.clock.install();
		// No event ever reaches the page.
		await page.route('**/__rk/events', (route) => route.abort());
		await openBench();
		await action('Browse Workshop Mods…').click();
		await page.getByRole('button', { name: `Fork ${BIG_ITEM.name}` }).click();
		const form = page.getByRole('dialog', { name: 'Fork mod' });
		await form.getByLabel('Folder').waitFor();
		await form.getByLabel('Folder').fill('unanswered');
		await form.getByRole('button', { name: 'Fork', exact: true }).click();
		const progress = page.getByRole('dialog', { name: 'Forking…' });
		await progress.waitFor();
		assert.equal(await progress.getByRole('button', { name: 'Close' }).count(), 0, 'no way out before a cancel');
		await page.keyboard.press('Escape');
		assert.equal(await progress.isVisible(), true, 'Escape does not leave the copy');

		await progress.getByRole('button', { name: 'Cancel' }).click();
		await progress.getByRole('button', { name: 'Cancelling…' }).waitFor();
		await page.clock.fastForward(9000);
		assert.equal(await progress.getByRole('button', { name: 'Close' }).count(), 0);
		await page.clock.fastForward(1000);
		await progress.getByRole('button', { name: 'Close' }).click();
		await form.waitFor();
		assert.equal(await form.getByLabel('Folder').inputValue(), 'unanswered');
		assert.equal(await form.getByLabel('Name').inputValue(), `${BIG_ITEM.name} (Fork)`);
	});
});

describe('screens at two window sizes', { timeout: 300000 }, () => {
	for (const [width, height] of [
		[1280, 800],
		[1920, 1080]
	]) {
		test(`at ${width}x${height} every view fits the window and a long recent list scrolls inside the card`, async () => {
			const shot = (name) => page.screenshot({ path: `${SHOTS}/${name}-${width}.png` });
			const cardFits = async () => {
				const card = await page.locator('main.card').boundingBox();
				assert.ok(card.y >= 0 && card.y + card.height <= height, `card ${JSON.stringify(card)} inside ${height}`);
			};
			await page.setViewportSize({ width, height });
			await canned('detect_installations', []);
			await openBench();
			await shot('no-installation');
			await page.unroute('**/__rk/invoke/detect_installations');

			for (let i = 0; i < 15; i++) {
				const projectPath = path.join(home, `projects/Project number ${i} with a rather long folder name`);
				await host('record_recent_project', { installPath: install, projectPath });
			}
			await answerDialogs(workshopItem(home, '2001'), path.join(home, 'mods/main_mod'));
			await openBench();
			await cardFits();
			const list = page.locator('.list-section .body').first();
			assert.ok(await list.evaluate((el) => el.scrollHeight > el.clientHeight), 'the recent list scrolls');
			for (const title of ['Browse Workshop Mods…', 'Start from Base Game']) assert.equal(await action(title).isVisible(), true);
			await shot('launch');

			await action('Open an Existing Project…').click();
			const warn = page.getByRole('dialog', { name: 'This is a Steam Workshop mod' });
			await warn.waitFor();
			await shot('fork-warn');
			await warn.getByRole('button', { name: 'Cancel' }).click();

			await action('Start from Blank').click();
			await errorLine().waitFor();
			await cardFits();
			await shot('launch-error');

			await action('Browse Workshop Mods…').click();
			await page.getByRole('dialog', { name: 'Fork from Steam Workshop' }).getByRole('list').waitFor();
			await shot('fork-list');
			await page.getByRole('button', { name: `Fork ${BIG_ITEM.name}` }).click();
			const form = page.getByRole('dialog', { name: 'Fork mod' });
			await form.getByLabel('Folder').waitFor();
			await shot('fork-form');
			await form.getByRole('button', { name: 'Fork', exact: true }).click();
			const progress = page.getByRole('dialog', { name: 'Forking…' });
			await progress.waitFor();
			await progress.getByRole('button', { name: 'Cancel' }).click();
			await shot('fork-progress');
			await form.waitFor({ timeout: 20000 });
			assert.equal(await page.getByLabel('Opened session').textContent(), 'nothing', 'the cancel landed during the copy');
		});
	}
});
