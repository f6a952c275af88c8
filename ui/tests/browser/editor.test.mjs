// Browser tests of the editor frame against rk-diverar-serve on a copy of testdata (mods/main_mod on
// testdata/install): the menus, Help, the new-tab catalogue, views, saving, the discard guard, the workspace
// windows and their layout across a reload, and the date bar with its calendar editor. Commands the core
// does not have yet take their failure paths; bookmarks, scaffolds and folder choosers are answered by
// intercepting their calls.
import assert from 'node:assert/strict';
import { readFile } from 'node:fs/promises';
import path from 'node:path';
import { describe, test } from 'node:test';
import {
	answerDialogs as answerPageDialogs,
	cannedAnswer,
	shellCall,
	showEditor,
	EMPTY_LAYOUT,
	testdataSessionForTests,
	writeStoredSetting
} from './harness.mjs';
import { TOOLS_MENU_ENTRIES } from '../menuEntries.mjs';
import { bookmark, chip, menuBar, menuButton, menuEntry, openEntityWindow, pick, windowNamed } from './editorPage.mjs';
import { showMapMode } from './mapPage.mjs';

const SHOTS = '/tmp/rk-editor-shots';

let page;
let commandCalls;

const session = testdataSessionForTests({ shots: SHOTS });

const callsOf = (name) => commandCalls.filter((call) => call.name === name);

/**
 * A fresh page showing the editor for the session. Stored layout, toggles and date are cleared first unless
 * `keepStored`; `bookmarks` answers get_bookmarks (undefined: the core's own answer).
 */
async function openEditor({ base = false, bookmarks, viewport = { width: 1280, height: 800 }, keepStored = false } = {}) {
	({ page, commandCalls } = await session.newPage(viewport));
	if (bookmarks !== undefined) await canned('get_bookmarks', bookmarks);
	const shown = base ? { installPath: session.install, modPath: null, projectName: null } : session.project;
	await showEditor(page, session.launchUrl, shown, {
		keepLayout: keepStored,
		beforeReload: async (invoke) => {
			if (keepStored) return;
			for (const key of ['trade_details', 'straits']) await invoke('set_view_toggle', { key, value: true });
			await invoke('set_selected_date', { modPath: shown.modPath, date: null });
		}
	});
	await chip(page).filter({ hasNotText: '…' }).waitFor();
	commandCalls.length = 0;
}

const openMenu = (name) => page.getByRole('menu', { name });
const canned = (command, value) => cannedAnswer(page, command, value);
const answerDialogs = (...paths) => answerPageDialogs(page, ...paths);
const squeeze = (text) => text.replace(/\s+/g, ' ').trim();

const shoot = (name) => session.shoot(page, name);

/** Entries of the open menu as the user reads them, separators as "—". */
async function menuLines(name) {
	return openMenu(name).evaluate((menu) =>
		[...menu.children].map((child) => (child.tagName === 'HR' ? '—' : child.textContent.replace(/\s+/g, ' ').trim()))
	);
}

/** Renames March in the calendar editor: one pending edit, made as a user makes it. */
async function renameMarch(text) {
	await chip(page).click();
	await page.getByRole('button', { name: '⚙ Edit calendar…' }).click();
	const field = page.getByLabel('March', { exact: true });
	await field.fill(text);
	await field.press('Tab');
	await page.getByRole('button', { name: 'Close date menu' }).click({ position: { x: 5, y: 400 } });
}

describe('the editor frame', { timeout: 300000 }, () => {
	for (const viewport of [
		{ width: 1280, height: 800 },
		{ width: 1920, height: 1080 }
	]) {
		test(`each menu opens with its entries and fits at ${viewport.width}x${viewport.height}`, async () => {
			await openEditor({ viewport, bookmarks: [] });
			const expected = {
				File: [
					'Save Project Ctrl+S',
					'Export to Game',
					'Export & Launch Game',
					'—',
					'New Project ▸',
					'Open Project…',
					'Open Base Game',
					'Fork from Steam…',
					'—',
					'Back to Launch Screen'
				],
				Edit: ['Undo Ctrl+Z', 'Redo Ctrl+Y'],
				View: [
					'Fit Map',
					'Zoom 100%',
					'—',
					'Edits',
					'Problems…',
					'Find in Project… Ctrl+Shift+F',
					'Project Changes…',
					'—',
					'✓ Trade details',
					'✓ Straits/Canals'
				],
				Tools: TOOLS_MENU_ENTRIES
			};
			for (const [name, lines] of Object.entries(expected)) {
				await menuButton(page, name).click();
				assert.deepEqual(await menuLines(name), lines, name);
				const box = await openMenu(name).boundingBox();
				assert.ok(box.y + box.height <= viewport.height && box.x + box.width <= viewport.width, `${name} fits`);
				await shoot(`menu-${name.toLowerCase()}-${viewport.width}`);
				await page.keyboard.press('Escape');
				await openMenu(name).waitFor({ state: 'detached' });
			}
			// A clean queue: nothing to save or undo; no fork without a Steam install.
			await menuButton(page, 'File').click();
			assert.equal(await menuEntry(page, 'Save Project').isDisabled(), true);
			assert.equal(await menuEntry(page, 'Fork from Steam…').isDisabled(), true);
			assert.equal(await menuEntry(page, 'Fork from Steam…').getAttribute('title'), "This installation isn't a Steam install with a Workshop folder");
		});
	}

	test('Help opens the keyboard shortcuts; Escape closes the focused tab', async () => {
		await openEditor({ bookmarks: [] });
		await menuButton(page, 'Help').click();
		const shortcuts = windowNamed(page, 'Keyboard shortcuts');
		await shortcuts.waitFor();
		for (const heading of ['Files & edits', 'Windows & tabs', 'Map editing']) {
			await shortcuts.getByRole('heading', { name: heading }).waitFor();
		}
		assert.match(squeeze(await shortcuts.innerText()), /Ctrl\+Shift\+T Reopen closed tab/);
		await shoot('shortcuts-1280');
		await page.keyboard.press('Escape');
		await shortcuts.waitFor({ state: 'detached' });
	});

	test("Ctrl+T opens the catalogue; an entity page lists 400 items and the rest's count", async () => {
		await openEditor({ bookmarks: [] });
		const provinces = Array.from({ length: 450 }, (_, i) => ({ id: i + 1, name: `Province ${i + 1}` }));
		await canned('list_provinces', provinces);
		await menuButton(page, 'Help').click();
		await windowNamed(page, 'Keyboard shortcuts').waitFor();
		await page.keyboard.press('Control+t');
		const launcher = windowNamed(page, 'New tab');
		await launcher.getByRole('heading', { name: 'Open a view' }).waitFor();
		for (const group of ['Map entities', 'Game systems', 'Scripting', 'Workspace']) {
			await launcher.getByText(group, { exact: true }).waitFor();
		}
		await launcher.getByRole('button', { name: 'Ideas' }).waitFor();
		await shoot('launcher-1280');
		await launcher.getByRole('button', { name: /^Province/ }).click();
		await launcher.getByText('50 more — keep typing to narrow the list.').waitFor();
		assert.equal(await launcher.getByRole('button', { name: /^Province \d+/ }).count(), 400);
		await launcher.getByRole('searchbox').fill('province 44');
		await launcher.getByRole('button', { name: /^Province 440/ }).waitFor();
		await launcher.getByRole('button', { name: /^Province 440/ }).click();
		// The launcher's own tab now shows the province view; back returns to the launcher.
		await windowNamed(page, 'Province #440').getByRole('heading', { name: /#440$/ }).waitFor();
		await windowNamed(page, 'Province #440').getByRole('button', { name: 'Back (Alt+Left)' }).click();
		await windowNamed(page, 'New tab').waitFor();
	});

	test('a colonial region\'s view restored with the stored layout shows its panel; Dynasties opens the dynasty manager', async () => {
		const tab = { id: 'tab-colonial', view: { kind: 'colonial', colonialKind: 'colonial_regions', key: 'colonial_baltic' }, pinned: false, background: false, history: [], historyIndex: 0 };
		const window = { id: 'window-colonial', rect: { x: 240, y: 120, w: 640, h: 420 }, z: 60, tabs: [tab], activeTabId: tab.id, kind: 'floating' };
		await shellCall('set_ui_layout', { installPath: session.install, modPath: session.mod, value: JSON.stringify({ version: 1, windows: [window], focusedWindowId: window.id }) });
		await openEditor({ bookmarks: [], keepStored: true });
		// Like an area's view, it shows its set while the map holds its mode's sets.
		await windowNamed(page, 'colonial_baltic').getByText('Nothing to show yet').waitFor();
		await showMapMode(page, 'Colonial Regions', 'colonial_regions');
		await windowNamed(page, 'colonial_baltic').getByRole('heading', { name: 'Naming rules' }).waitFor();
		await shoot('restored-colonial-1280');
		await pick(page, 'Tools', 'Dynasties…');
		await page.getByRole('dialog', { name: 'Manage Dynasties' }).waitFor();
	});

	test('Ctrl+S on a clean queue sends nothing; the Edits view lists what is pending', async () => {
		await openEditor({ bookmarks: [] });
		await page.keyboard.press('Control+s');
		await pick(page, 'View', 'Edits');
		const edits = windowNamed(page, 'Edits');
		await edits.getByText('No pending edits.').waitFor();
		assert.deepEqual(callsOf('save_project'), []);
		await renameMarch('Martius');
		await edits.getByText('Rename month "March"').waitFor();
		await shoot('edits-1280');
	});

	test('a base-game save asks for a folder and goes on with the new project, windows kept', async () => {
		await openEditor({ base: true, bookmarks: [] });
		const target = path.join(session.home, 'projects/fresh_mod');
		const dialogs = await answerDialogs(null, target);
		await renameMarch('Martius');
		await pick(page, 'View', 'Edits');
		await windowNamed(page, 'Edits').getByText('Rename month "March"').waitFor();
		assert.match(await menuBar(page).innerText(), /Base Game •/);
		// Cancelled: nothing is saved, the edit stays.
		await page.keyboard.press('Control+s');
		await page.waitForFunction(() => true);
		await windowNamed(page, 'Edits').getByText('Rename month "March"').waitFor();
		await page.keyboard.press('Control+s');
		await menuBar(page).getByRole('status').filter({ hasText: 'Saved 1 file' }).waitFor();
		assert.equal(dialogs.length, 2);
		assert.equal(dialogs[0].title, 'Select or create a folder for your new mod project');
		await menuBar(page).getByTitle('Rename project').filter({ hasText: 'fresh_mod' }).waitFor();
		await windowNamed(page, 'Edits').getByText('No pending edits.').waitFor();
		const replace = await readFile(path.join(target, 'localisation/replace/zz_rktoolkit_l_english.yml'), 'utf8');
		assert.match(replace, /March:\d* "Martius"/);
		assert.equal(JSON.parse(await page.evaluate(() => sessionStorage.getItem('rkSession'))).modPath, target);
		// The windows are the new project's: its layout holds them.
		await page.waitForTimeout(600);
		const layout = JSON.parse(await shellCall('get_ui_layout', { installPath: session.install, modPath: target }));
		assert.deepEqual(layout.windows.map((w) => w.tabs.map((t) => t.view.kind)), [['edits']]);
	});

	test("the discard guard: Cancel keeps the editor and its edits, OK goes home", async () => {
		await openEditor({ bookmarks: [] });
		await renameMarch('Martius');
		const asked = [];
		page.once('dialog', (dialog) => {
			asked.push(dialog.message());
			void dialog.dismiss();
		});
		await pick(page, 'File', 'Back to Launch Screen');
		assert.deepEqual(asked, ['You have unsaved changes. Discard them?']);
		await menuButton(page, 'Edit').click();
		assert.equal(await menuEntry(page, 'Undo Rename month "March"').isDisabled(), false);
		await page.keyboard.press('Escape');
		page.once('dialog', (dialog) => void dialog.accept());
		await pick(page, 'File', 'Back to Launch Screen');
		await page.getByText('RK Diverar', { exact: true }).waitFor();
	});

	test('Ctrl+Z in the project-name field does not undo; elsewhere it does', async () => {
		await openEditor({ bookmarks: [] });
		await renameMarch('Martius');
		await menuBar(page).getByTitle('Rename project').click();
		const field = menuBar(page).getByRole('textbox', { name: 'Project name' });
		await field.press('Control+z');
		await field.press('Escape');
		await menuButton(page, 'Edit').click();
		assert.equal(await menuEntry(page, 'Undo Rename month "March"').isDisabled(), false);
		await page.keyboard.press('Escape');
		await page.keyboard.press('Control+z');
		await menuButton(page, 'Edit').click();
		assert.equal(await menuEntry(page, 'Undo').isDisabled(), true);
		assert.equal(await menuEntry(page, 'Redo Rename month "March"').isDisabled(), false);
	});

	test('a tab dragged onto the map becomes a floating window near the pointer', async () => {
		await openEditor({ bookmarks: [] });
		await pick(page, 'View', 'Edits');
		await windowNamed(page, 'Edits').waitFor();
		const editsId = await windowNamed(page, 'Edits').getAttribute('data-window-id');
		await menuButton(page, 'Help').click();
		await windowNamed(page, 'Keyboard shortcuts').waitFor();
		const windows = page.locator('[data-window-id]');
		const editsWindow = page.locator(`[data-window-id="${editsId}"]`);
		/** Presses on the tab and moves in steps to the point, past the 5 px threshold. */
		async function drag(tab, x, y) {
			const from = await tab.boundingBox();
			await page.mouse.move(from.x + 10, from.y + 10);
			await page.mouse.down();
			await page.mouse.move(from.x + 12, from.y + 12);
			await page.mouse.move(x, y, { steps: 8 });
			await page.mouse.up();
		}
		// Into the edits window's strip first: one window with both tabs.
		const strip = await editsWindow.getByRole('tablist').boundingBox();
		await drag(windowNamed(page, 'Keyboard shortcuts').getByRole('tab'), strip.x + strip.width - 4, strip.y + strip.height / 2);
		await editsWindow.getByRole('tab').nth(1).waitFor();
		assert.equal(await windows.count(), 1);
		// Then out onto the map: a floating window at the pointer, the edits window left with its own tab.
		await drag(editsWindow.getByRole('tab', { name: /Keyboard shortcuts/ }), 900, 500);
		await page.locator('[data-window-id]').nth(1).waitFor();
		assert.equal(await editsWindow.getByRole('tab').count(), 1);
		const torn = page.locator(`[data-window-id]:not([data-window-id="${editsId}"])`);
		const box = await torn.boundingBox();
		assert.equal(Math.round(box.x), 900 - 120);
		assert.equal(Math.round(box.y), 500 - 16);
		assert.equal(await torn.getAttribute('aria-label'), 'Keyboard shortcuts');
		await shoot('torn-out-1280');
	});

	test('layout, toggles and the selected date come back after a reload, as stored', async () => {
		await openEditor({ bookmarks: [bookmark('Early', '1444.11.11', true), bookmark('Late', '1600.1.1')] });
		await pick(page, 'View', 'Edits');
		await menuButton(page, 'Help').click();
		await windowNamed(page, 'Keyboard shortcuts').waitFor();
		await menuButton(page, 'View').click();
		await page.getByRole('menuitemcheckbox', { name: /Straits\/Canals/ }).click();
		assert.equal(await page.getByRole('menuitemcheckbox', { name: /Straits\/Canals/ }).getAttribute('aria-checked'), 'false');
		await page.keyboard.press('Escape');
		await chip(page).click();
		await page.getByRole('button', { name: /Late/ }).click();
		await chip(page).filter({ hasText: '1 January 1600' }).waitFor();
		// The layout is written 250 ms after the last change.
		await page.waitForTimeout(600);
		await page.reload();
		await menuBar(page).waitFor();
		await windowNamed(page, 'Edits').waitFor();
		await windowNamed(page, 'Keyboard shortcuts').waitFor();
		await chip(page).filter({ hasText: '1 January 1600' }).waitFor();
		await menuButton(page, 'View').click();
		assert.equal(await page.getByRole('menuitemcheckbox', { name: /Straits\/Canals/ }).getAttribute('aria-checked'), 'false');
		assert.equal(await page.getByRole('menuitemcheckbox', { name: /Trade details/ }).getAttribute('aria-checked'), 'true');
		const layout = JSON.parse(await shellCall('get_ui_layout', { installPath: session.install, modPath: session.mod }));
		assert.deepEqual(layout.windows.map((w) => w.tabs.map((t) => t.view.kind)).sort(), [['edits'], ['shortcuts']]);
		assert.equal(await shellCall('get_view_toggle', { key: 'straits' }), false);
		assert.equal(await shellCall('get_selected_date', { modPath: session.mod }), '1600.1.1');
	});
});

describe('the workspace', { timeout: 300000 }, () => {
	/** The layout is written 250 ms after the last change. */
	const layoutSaved = () => page.waitForTimeout(600);
	const recentEntry = (filter) => page.locator('.recent-entry').filter(filter).getByRole('button').first();

	async function openUppsala() {
		const province = await openEntityWindow(page, { kind: 'Province', query: 'Upps', item: 'Uppsala', caption: 'Province #1' });
		await province.getByRole('heading', { name: /^Uppsala #1/ }).waitFor();
		return province;
	}
	const windowCaptions = () => page.locator('[data-window-id]').evaluateAll((windows) => windows.map((w) => w.ariaLabel));

	test('windows stay with their project: a province tab of the mod is not shown on the base game and comes back with the mod', async () => {
		await openEditor({ bookmarks: [] });
		await shellCall('set_ui_layout', { installPath: session.install, modPath: null, value: EMPTY_LAYOUT });
		await shellCall('record_recent_project', { installPath: session.install, projectPath: null });
		await shellCall('record_recent_project', { installPath: session.install, projectPath: session.mod });
		const province = await openUppsala();
		await layoutSaved();

		await pick(page, 'File', 'Back to Launch Screen');
		await recentEntry({ hasNotText: 'Main Test Mod' }).click();
		await menuBar(page).getByText('Base Game').waitFor();
		await chip(page).filter({ hasNotText: '…' }).waitFor();
		await pick(page, 'View', 'Edits');
		await windowNamed(page, 'Edits').waitFor();
		assert.deepEqual(await windowCaptions(), ['Edits']);
		await shoot('workspace-base-game-1280');
		await layoutSaved();

		await pick(page, 'File', 'Back to Launch Screen');
		await recentEntry({ hasText: 'Main Test Mod' }).click();
		await province.getByRole('heading', { name: /^Uppsala #1/ }).waitFor();
		await province.getByText('history/provinces/1 - Uppsala.txt').waitFor();
		assert.deepEqual(await windowCaptions(), ['New tab', 'Province #1']);
		const stored = (modPath) => shellCall('get_ui_layout', { installPath: session.install, modPath }).then((text) => JSON.parse(text));
		const kinds = (layout) => layout.windows.map((w) => w.tabs.map((t) => t.view.kind));
		assert.deepEqual([kinds(await stored(session.mod)), kinds(await stored(null))], [[['edits', 'new-tab'], ['province']], [['edits']]]);
	});

	for (const viewport of [
		{ width: 1280, height: 800 },
		{ width: 1920, height: 1080 }
	]) {
		test(`a window docked right over another lies a title bar lower, and both Close buttons are reached (${viewport.width})`, async () => {
			await openEditor({ bookmarks: [], viewport });
			const province = await openUppsala();
			await province.getByRole('button', { name: 'Dock right' }).click();
			// The owner's link opens the country in a window docked right too.
			await province.getByTitle('Open DAN').first().click();
			const country = windowNamed(page, 'DAN');
			await country.getByRole('heading', { name: /DAN/ }).waitFor();
			const [lower, upper] = [await province.boundingBox(), await country.boundingBox()];
			assert.deepEqual(
				[Math.round(upper.y - lower.y), Math.round(upper.x + upper.width), Math.round(lower.x + lower.width)],
				[36, viewport.width - 12, viewport.width - 12]
			);
			await shoot(`docked-two-${viewport.width}`);
			// A click lands only on what is uppermost at the point: the covered window's Close is reached.
			await province.getByRole('button', { name: 'Close window' }).click({ timeout: 3000 });
			await province.waitFor({ state: 'detached' });
			await country.getByRole('button', { name: 'Close window' }).click({ timeout: 3000 });
			await country.waitFor({ state: 'detached' });
		});
	}
});

describe('the date bar', { timeout: 300000 }, () => {
	const warning = () => page.getByText(/fall outside the playable range/);

	test('a bookmark before the range is warned of in the singular; Extend range clears it and undo brings it back', async () => {
		await openEditor({ bookmarks: [bookmark('Old Days', '1400.1.1'), bookmark('Start', '1500.1.1', true)] });
		await chip(page).click();
		assert.equal(
			squeeze(await warning().innerText()),
			"⚠ 1 bookmark fall outside the playable range (1500.1.1 – 1821.1.2) and won't load in game."
		);
		await shoot('date-menu-1280');
		await page.getByRole('button', { name: 'Extend range' }).click();
		await warning().waitFor({ state: 'detached' });
		await page.getByRole('button', { name: 'Close date menu' }).click({ position: { x: 5, y: 400 } });
		await page.keyboard.press('Control+z');
		await chip(page).click();
		await warning().waitFor();
	});

	test('Extend range twice on one bound is one undo step holding the earlier date', async () => {
		await openEditor({
			bookmarks: [bookmark('Older', '1300.1.1'), bookmark('Old', '1400.1.1'), bookmark('Start', '1500.1.1', true)]
		});
		await chip(page).click();
		assert.match(squeeze(await warning().innerText()), /^⚠ 2 bookmarks fall outside/);
		await page.getByRole('button', { name: 'Extend range' }).nth(1).click();
		assert.match(squeeze(await warning().innerText()), /^⚠ 1 bookmark fall outside the playable range \(1400\.1\.1 – 1821\.1\.2\)/);
		await page.getByRole('button', { name: 'Extend range' }).click();
		await warning().waitFor({ state: 'detached' });
		await page.getByRole('button', { name: 'Close date menu' }).click({ position: { x: 5, y: 400 } });
		await menuButton(page, 'Edit').click();
		await menuEntry(page, 'Undo Extend playable start to 1300.1.1').waitFor();
		await menuEntry(page, 'Undo').click();
		await chip(page).click();
		assert.match(squeeze(await warning().innerText()), /^⚠ 2 bookmarks fall outside/);
	});

	test('a stored date that no longer reads opens on the map at the start date; a bookmark the game cannot read is unusable', async () => {
		({ page, commandCalls } = await session.newPage());
		await canned('get_bookmarks', [bookmark('Discovery', '1492.10'), bookmark('Start', '1500.1.1', true)]);
		await showEditor(page, session.launchUrl, session.project, {
			beforeReload: () => writeStoredSetting(`selected_date:${session.mod}`, '1492.10')
		});
		await page.locator('canvas[data-mode="provinces"][data-ready]').waitFor();
		await chip(page).filter({ hasText: /^📅\s*1 \S+ 1500/ }).waitFor();
		const note = page.getByRole('status').filter({ hasText: 'The stored date “1492.10” is not a date the game reads' });
		await note.waitFor();
		assert.match(squeeze(await note.innerText()), /showing the start date, 1 \S+ 1500\.$/);
		assert.equal(await page.getByRole('alert').count(), 0, 'no error covers the map');
		assert.deepEqual(
			callsOf('render_map_mode').map((call) => call.args.date),
			[null],
			'the map is drawn at the start date only: no date, which the core reads from the bookmarks, never the unreadable one'
		);
		assert.equal(await shellCall('get_selected_date', { modPath: session.mod }), null, 'the unreadable date is no longer stored');
		await shoot('stored-date-fallback-1280');
		await page.setViewportSize({ width: 1920, height: 1080 });
		await shoot('stored-date-fallback-1920');

		await chip(page).click();
		const menu = page.getByRole('dialog', { name: 'Start date' });
		const discovery = menu.getByRole('button', { name: /^Discovery/ });
		assert.equal(await discovery.isDisabled(), true);
		assert.match(squeeze(await discovery.innerText()), /^Discovery 1492\.10 The game does not read this date\.$/);
		assert.equal(await menu.getByRole('button', { name: /^Start/ }).isDisabled(), false);
		assert.doesNotMatch(squeeze(await menu.innerText()), /fall outside the playable range/);
		await shoot('unusable-bookmark-1920');
		await page.setViewportSize({ width: 1280, height: 800 });
		await shoot('unusable-bookmark-1280');
		commandCalls.length = 0;
		await discovery.click({ force: true });
		await page.waitForTimeout(300);
		assert.deepEqual(
			commandCalls.filter((call) => call.name === 'set_selected_date' || call.name === 'render_map_mode'),
			[],
			'the unusable row neither stores nor renders'
		);
		await page.getByRole('button', { name: 'Close date menu' }).click({ position: { x: 5, y: 400 } });
		await page.getByRole('button', { name: 'Dismiss' }).click();
		await note.waitFor({ state: 'detached' });
	});

	test('a new start date with a blank name is refused and queues nothing', async () => {
		await openEditor({ bookmarks: [bookmark('Start', '1500.1.1', true)] });
		await chip(page).click();
		await page.getByRole('button', { name: '+ New start date…' }).click();
		await page.getByPlaceholder('e.g. My Campaign').fill('   ');
		await page.getByRole('button', { name: 'Add', exact: true }).click();
		await page.getByText('Enter a name for this start date.').waitFor();
		assert.deepEqual(callsOf('scaffold_bookmark'), []);
		await shoot('new-start-date-1280');
	});

	test('a month renamed in the calendar editor relabels the chip before saving', async () => {
		await openEditor({ bookmarks: [bookmark('Spring', '1500.3.1', true)] });
		await chip(page).filter({ hasText: '1 March 1500' }).waitFor();
		await chip(page).click();
		await page.getByRole('button', { name: '⚙ Edit calendar…' }).click();
		await shoot('calendar-editor-1280');
		await page.getByLabel('March', { exact: true }).fill('Martius');
		await page.getByLabel('March', { exact: true }).press('Tab');
		await chip(page).filter({ hasText: '1 Martius 1500' }).waitFor();
		assert.deepEqual(callsOf('save_project'), []);
	});
});
