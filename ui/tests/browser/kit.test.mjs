// Browser tests of the shared widgets on the development benches ("/kit", "/kit/timeline"), served by
// rk-diverar-serve and driven with Debian's chromium: the keyboard paths of the flyout menu, the search
// dropdown and the multi-select, the ways the overlay closes, and the Edits panel with a huge bitmap edit.
import assert from 'node:assert/strict';
import { after, before, beforeEach, afterEach, describe, test } from 'node:test';
import { sessionPage, signIn, startSession, stopSession } from './harness.mjs';

let launchUrl;
let page;
let pageErrors;

before(async () => {
	({ launchUrl } = await startSession());
});

after(stopSession);

beforeEach(async () => {
	page = await sessionPage({ width: 1400, height: 900 });
	pageErrors = [];
	page.on('pageerror', (error) => pageErrors.push(error));
	await signIn(page, launchUrl);
});

afterEach(async () => {
	assert.deepEqual(pageErrors, []);
	await page.close();
});

async function openBench(route, heading) {
	await page.goto(new URL(route, launchUrl).href);
	await page.getByRole('heading', { name: heading, exact: true, level: 1 }).waitFor({ timeout: 10000 });
}

const squeeze = (text) => text?.replace(/\s+/g, ' ').trim() ?? null;
const focusedText = async () => squeeze(await page.evaluate(() => document.activeElement?.textContent ?? null));
const logLines = () => page.getByRole('list', { name: 'Callback log' }).locator('li').allTextContents();
const armedTool = () => page.locator('.bottom-toolbar output').textContent();

describe('flyout menu', { timeout: 300000 }, () => {
	test('opens from the keyboard, walks the enabled items with wrap-around and closes back to its parent', async () => {
		await openBench('/kit', 'UI kit');
		const parent = page.getByRole('button', { name: 'File' });
		const menu = page.getByRole('menu', { name: 'File' });
		await parent.focus();

		await page.keyboard.press('ArrowRight');
		await menu.waitFor();
		assert.equal(await parent.getAttribute('aria-expanded'), 'true');
		assert.equal(await focusedText(), 'Open project…');

		// The disabled item is skipped both ways; the walk wraps at both ends.
		const walk = [];
		for (const key of ['ArrowDown', 'ArrowDown', 'ArrowDown', 'ArrowUp', 'ArrowUp']) {
			await page.keyboard.press(key);
			walk.push(await focusedText());
		}
		assert.deepEqual(walk, ['Export mod', 'Launch game', 'Open project…', 'Launch game', 'Export mod']);

		await page.keyboard.press('Escape');
		await menu.waitFor({ state: 'detached' });
		assert.equal(await focusedText(), 'File ▸');
		assert.equal(await parent.getAttribute('aria-expanded'), 'false');

		for (const key of ['Enter', ' ']) {
			await page.keyboard.press(key);
			await menu.waitFor();
			assert.equal(await focusedText(), 'Open project…', `${JSON.stringify(key)} opens and focuses the first item`);
			await page.keyboard.press('ArrowLeft');
			await menu.waitFor({ state: 'detached' });
			assert.equal(await focusedText(), 'File ▸');
		}
	});

	test('an item chosen with Enter closes the menu and runs its action; Escape goes no further', async () => {
		await openBench('/kit', 'UI kit');
		// An armed tool would be disarmed by an Escape that reached the page.
		await page.getByRole('button', { name: 'Paint', exact: true }).click();
		assert.equal(await armedTool(), 'paint');

		const parent = page.getByRole('button', { name: 'File' });
		await parent.focus();
		await page.keyboard.press('ArrowRight');
		await page.keyboard.press('Escape');
		assert.equal(await armedTool(), 'paint');

		await page.keyboard.press('ArrowRight');
		await page.keyboard.press('ArrowDown');
		await page.keyboard.press('Enter');
		await page.getByRole('menu', { name: 'File' }).waitFor({ state: 'detached' });
		assert.equal((await logLines())[0], 'menu: Export mod');

		// Escape on the page itself does disarm.
		await page.locator('body').press('Escape');
		assert.equal(await armedTool(), 'none');
	});

	test('Down arrow on the open parent focuses the first enabled item; a click on a disabled item does nothing', async () => {
		await openBench('/kit', 'UI kit');
		const parent = page.getByRole('button', { name: 'File' });
		await parent.hover();
		await page.getByRole('menu', { name: 'File' }).waitFor();
		await parent.focus();
		await page.keyboard.press('ArrowDown');
		assert.equal(await focusedText(), 'Open project…');
		await page.getByRole('menuitem', { name: 'Recent (none)' }).click({ force: true });
		assert.equal(await page.getByRole('menu', { name: 'File' }).isVisible(), true);
		assert.deepEqual(await logLines(), ['Nothing yet.']);
	});
});

describe('tab strip', { timeout: 300000 }, () => {
	test('a middle press closes even a pinned tab, which has no close control; the close control never selects', async () => {
		await openBench('/kit', 'UI kit');
		const strip = page.getByRole('tablist', { name: 'Window tabs' });
		const pinned = strip.getByRole('tab', { name: /Sweden/ });
		assert.equal(await strip.getByRole('button', { name: 'Close Sweden' }).count(), 0);
		await pinned.click({ button: 'middle' });
		assert.equal((await logLines())[0], 'tab close: swe');

		await strip.getByRole('button', { name: 'Close Edits' }).focus();
		await page.keyboard.press('Enter');
		assert.deepEqual((await logLines()).slice(0, 2), ['tab close: edits', 'tab close: swe']);
		assert.equal(squeeze(await strip.getByRole('tab', { selected: true }).textContent()), 'Events 42');
	});
});

describe('name popover', { timeout: 300000 }, () => {
	test('Escape in its field closes only the prompt; the armed tool stays armed', async () => {
		await openBench('/kit', 'UI kit');
		await page.getByRole('button', { name: 'Name', exact: true }).click();
		assert.equal(await armedTool(), 'name');
		const stage = page.locator('.stage');
		const box = await stage.boundingBox();
		await page.mouse.click(box.x + 40, box.y + 40);
		const field = page.getByRole('textbox', { name: 'Province name' });
		await field.waitFor();
		await field.press('Escape');
		await field.waitFor({ state: 'detached' });
		assert.equal((await logLines())[0], 'name cancelled');
		assert.equal(await armedTool(), 'name', 'the tool bar never saw the Escape');
	});
});

describe('overlay surface', { timeout: 300000 }, () => {
	const overlayOpen = () => page.getByTestId('overlay-open').textContent();

	async function openOverlay() {
		await page.getByRole('button', { name: 'Open overlay' }).click();
		await page.getByRole('dialog', { name: 'Find in project' }).waitFor();
	}

	test('Escape closes it before anything else sees the key', async () => {
		await openBench('/kit', 'UI kit');
		await page.getByRole('button', { name: 'Paint', exact: true }).click();
		await openOverlay();
		await page.getByRole('searchbox', { name: 'Search files' }).focus();
		await page.keyboard.press('Escape');
		await page.getByRole('dialog', { name: 'Find in project' }).waitFor({ state: 'detached' });
		assert.equal(await overlayOpen(), 'false');
		assert.equal((await logLines())[0], 'overlay closed');
		assert.equal(await armedTool(), 'paint', 'the armed tool never saw the Escape');
	});

	test('a click or a right-click on the backdrop closes it, a right-click inside the panel does not', async () => {
		await openBench('/kit', 'UI kit');
		await openOverlay();
		const dialog = page.getByRole('dialog', { name: 'Find in project' });
		await dialog.getByText('body scrolls', { exact: false }).click({ button: 'right' });
		assert.equal(await overlayOpen(), 'true');

		await page.mouse.click(8, 8);
		await dialog.waitFor({ state: 'detached' });
		assert.equal(await overlayOpen(), 'false');

		await openOverlay();
		await page.evaluate(() => {
			globalThis.__menuSuppressed = null;
			window.addEventListener('contextmenu', (e) => (globalThis.__menuSuppressed = e.defaultPrevented), { once: true });
		});
		await page.mouse.click(8, 8, { button: 'right' });
		await dialog.waitFor({ state: 'detached' });
		assert.equal(await page.evaluate(() => globalThis.__menuSuppressed), true, "the backdrop's menu is suppressed");

		await openOverlay();
		await dialog.getByRole('button', { name: 'Close', exact: true }).filter({ hasText: '×' }).click();
		await dialog.waitFor({ state: 'detached' });
		assert.deepEqual((await logLines()).slice(0, 3), ['overlay closed', 'overlay closed', 'overlay closed']);
	});

	test('inside a workspace window it is a plain section without title, close button or backdrop', async () => {
		await openBench('/kit', 'UI kit');
		const section = page.getByRole('region', { name: 'Embedded overlay' });
		await section.waitFor();
		assert.equal(await section.getByRole('button').count(), 0);
		await section.getByRole('searchbox').focus();
		await page.keyboard.press('Escape');
		assert.equal(await section.isVisible(), true);
	});
});

describe('search dropdown', { timeout: 300000 }, () => {
	const combo = () => page.getByRole('combobox').first();
	const options = () => page.getByRole('listbox').getByRole('option');
	const highlighted = async () => squeeze(await page.locator('[role="option"].highlighted').textContent());
	const searchValue = () => page.getByTestId('search-value').textContent();

	test('focus opens the list on the selected item; arrows stop at the ends; Enter selects and lets go of the focus', async () => {
		await openBench('/kit', 'UI kit');
		await combo().focus();
		await page.getByRole('listbox').waitFor();
		assert.equal(await highlighted(), 'Sweden SWE');
		assert.equal(await combo().inputValue(), '', 'the open list shows the (empty) query');

		await page.keyboard.type('o');
		assert.equal(await highlighted(), 'Norway NOR');
		await page.keyboard.press('ArrowDown');
		assert.equal(await highlighted(), 'Muscovy MOS');
		for (let i = 0; i < 3; i++) await page.keyboard.press('ArrowUp');
		assert.equal(await highlighted(), 'Norway NOR');

		await page.keyboard.press('Enter');
		await page.getByRole('listbox').waitFor({ state: 'detached' });
		assert.equal(await searchValue(), 'NOR');
		assert.equal(await combo().inputValue(), 'Norway');
		assert.equal(await combo().evaluate((el) => el === document.activeElement), false);
		assert.equal((await logLines())[0], 'search select: NOR (Norway)');
	});

	test('a query matching nothing says "No matches" and Enter then selects nothing', async () => {
		await openBench('/kit', 'UI kit');
		await combo().focus();
		await page.keyboard.type('zzz');
		await page.getByText('No matches').waitFor();
		await page.keyboard.press('Enter');
		assert.equal(await searchValue(), 'SWE');
		assert.equal(await page.getByRole('listbox').isVisible(), true);
	});

	test('Escape closes the list, Down arrow reopens it, and the highlight stops at the last match', async () => {
		await openBench('/kit', 'UI kit');
		await combo().focus();
		await page.keyboard.press('Escape');
		await page.getByRole('listbox').waitFor({ state: 'detached' });
		assert.equal(await combo().inputValue(), 'Sweden', 'closed, it shows the selected label');

		await page.keyboard.press('ArrowDown');
		await page.getByRole('listbox').waitFor();
		await page.keyboard.type('s');
		const matches = await options().count();
		for (let i = 0; i < matches + 2; i++) await page.keyboard.press('ArrowDown');
		assert.equal(await highlighted(), 'Saxony SAX', 'the last label with an "s"');
		await page.keyboard.press('Enter');
		assert.equal(await searchValue(), 'SAX');
	});

	test('a click on an option selects it', async () => {
		await openBench('/kit', 'UI kit');
		await combo().click();
		await options().filter({ hasText: 'Poland' }).click();
		assert.equal(await searchValue(), 'POL');
		assert.equal(await combo().inputValue(), 'Poland');
	});
});

describe('multi-select modal', { timeout: 300000 }, () => {
	const dialog = () => page.getByRole('dialog', { name: 'Provinces of the area' });
	const selectedText = () => page.getByTestId('multi-selected').textContent();

	test('filters, checks, selects and clears the shown rows, and confirms the selection', async () => {
		await openBench('/kit', 'UI kit');
		await page.getByRole('button', { name: 'Choose provinces…' }).click();
		await dialog().waitFor();
		const search = dialog().getByRole('searchbox');
		assert.equal(await search.evaluate((el) => el === document.activeElement), true, 'the search field has the focus');

		await page.keyboard.type('land');
		const shown = await dialog().getByRole('checkbox').count();
		assert.equal(shown, 5);
		for (const name of ['Småland', 'Sjælland', 'Finland']) await dialog().getByRole('checkbox', { name }).check();
		assert.equal(await selectedText(), '1, 25, 3, 12, 27');
		assert.equal(await dialog().getByText('5 selected').isVisible(), true);

		const shownButton = dialog().getByRole('button', { name: /shown$/ });
		assert.equal(await shownButton.textContent(), 'Select shown');
		await shownButton.click();
		assert.equal(await selectedText(), '1, 25, 3, 12, 27, 2', 'the missing shown key comes after the selected ones');
		assert.equal(await shownButton.textContent(), 'Clear shown');
		await shownButton.click();
		assert.equal(await selectedText(), '1');

		await dialog().getByRole('checkbox', { name: 'Uppland' }).check();
		await search.fill('zzz');
		await dialog().getByText('No matches').waitFor();
		assert.equal(await shownButton.textContent(), 'Select shown');

		await dialog().getByRole('button', { name: 'Apply' }).click();
		await dialog().waitFor({ state: 'detached' });
		assert.equal((await logLines())[0], 'multi confirm: 1,25');
	});

	test('Escape, the close button and the backdrop cancel and close it; it reopens with an empty filter', async () => {
		await openBench('/kit', 'UI kit');
		const opener = page.getByRole('button', { name: 'Choose provinces…' });

		await opener.click();
		await page.keyboard.type('sto');
		await page.keyboard.press('Escape');
		await dialog().waitFor({ state: 'detached' });

		await opener.click();
		assert.equal(await dialog().getByRole('searchbox').inputValue(), '');
		await dialog().getByRole('button', { name: 'Close', exact: true }).click();
		await dialog().waitFor({ state: 'detached' });

		await opener.click();
		await page.mouse.click(8, 8);
		await dialog().waitFor({ state: 'detached' });

		assert.deepEqual((await logLines()).slice(0, 3), ['multi cancel', 'multi cancel', 'multi cancel']);
		assert.equal(await selectedText(), '1, 25');
	});
});

describe('timeline bench', { timeout: 300000 }, () => {
	test('an edited entry of a duplicate-date block is queued against that block and listed in the Edits panel', async () => {
		await openBench('/kit/timeline', 'Timeline');
		const entry = page.locator('li.entry', { hasText: 'base_production' });
		await entry.hover();
		await entry.getByRole('button', { name: 'Edit' }).click();
		await page.getByRole('textbox', { name: 'Entry value' }).fill(' 15 ');
		await page.getByRole('button', { name: '✓' }).click();
		const intent = JSON.parse(await page.getByTestId('last-intent').textContent());
		assert.deepEqual(intent, {
			kind: 'editValue',
			date: '1500.1.1',
			occurrenceIndex: 1,
			entryIndex: 1,
			key: 'base_production',
			oldValue: '14',
			value: '15'
		});

		const panel = page.getByRole('region', { name: 'Edits' });
		await panel.getByRole('button', { name: /Set base_production/ }).click();
		await panel.getByText('set 1500.1.1#1 ▸ base_production = 15').waitFor();
		assert.equal(await panel.getByRole('button', { name: 'Jump' }).getAttribute('title'), 'Jump to province 151');

		// Confirming the form again without a change queues nothing.
		await entry.hover();
		await entry.getByRole('button', { name: 'Edit' }).click();
		await page.getByRole('button', { name: '✓' }).click();
		assert.equal(await panel.getByTitle('Unsaved edits').textContent(), '1');
	});

	test('the Edits panel stays quick with a 2,000,000-pixel paint and never shows its whole JSON', async () => {
		await openBench('/kit/timeline', 'Timeline');
		await page.getByRole('button', { name: 'Queue sample edits' }).click();
		await page.getByRole('button', { name: 'Queue a 2,000,000-pixel paint' }).click();
		const panel = page.getByRole('region', { name: 'Edits' });
		const row = panel.getByRole('button', { name: /Paint 2,000,000 pixels/ });
		await row.waitFor();

		const started = Date.now();
		await row.click();
		const detail = panel.getByText('{"kind":"provinceBmp"', { exact: false });
		await detail.waitFor();
		assert.ok(Date.now() - started < 2000, 'expanding the row is quick');
		assert.ok((await detail.textContent()).length <= 60);
		assert.ok((await panel.textContent()).length < 5000);

		// The second batch touches every file of the first: only records no later one touches may go alone.
		await page.getByRole('button', { name: 'Queue sample edits' }).click();
		const revert = panel.getByRole('button', { name: 'Revert alone' });
		const enabled = await Promise.all((await revert.all()).map((b) => b.isEnabled()));
		assert.deepEqual(enabled, [false, false, false, false, true, true, true, true, true]);
		assert.match(await revert.first().getAttribute('title'), /^Can’t revert alone/);

		await panel.getByRole('button', { name: 'Undo to here' }).nth(1).click();
		assert.equal(await panel.getByTitle('Unsaved edits').textContent(), '1');
		await page.getByRole('button', { name: 'Redo' }).click();
		await page.getByRole('button', { name: 'Redo' }).click();
		assert.equal(await panel.getByTitle('Unsaved edits').textContent(), '3');

		await page.getByRole('button', { name: 'Save', exact: true }).click();
		await panel.getByText('No pending edits.').waitFor();
		await panel.getByRole('heading', { name: 'Saved this session (3)' }).waitFor();
	});
});
