// What the browser tests find and do on the editor's page: the menu bar and its menus, the date chip, a
// workspace window by name, the save status and a save waited for, the undo entry's label, an entity opened
// from the catalogue in a window of its own, a panel's history rows, the checks that a view fits and that
// nothing in it overflows, a bookmark record to answer with.

import assert from 'node:assert/strict';

export const menuBar = (page) => page.getByRole('navigation', { name: 'Application menu' });
export const chip = (page) => page.getByTitle('Viewing the map at this date. Click to pick a start date.');
export const windowNamed = (page, name) => page.locator('[data-window-id]').and(page.getByRole('region', { name, exact: true }));
export const savedStatus = (page) => menuBar(page).getByRole('status').filter({ hasText: /^Saved \d+ files?$/ });
export const menuButton = (page, menu) => menuBar(page).getByRole('button', { name: menu, exact: true });

/**
 * Saves with Ctrl+S and waits until the save is done: the status of an earlier save can still be up, so the
 * project's title losing its unsaved mark tells this save from that one.
 */
export async function saveAndWait(page) {
	await page.keyboard.press('Control+s');
	await savedStatus(page).waitFor();
	await menuBar(page).locator('.title').filter({ hasText: / •$/ }).waitFor({ state: 'detached' });
}

const escaped = (text) => text.replace(/[.*+?^${}()|[\]\\]/g, '\\$&');

/** The entry of the open menu whose label starts with `label`: labels end in shortcuts and arrows. */
export const menuEntry = (page, label) => page.getByRole('menuitem', { name: new RegExp(`^${escaped(label)}`) });

/** Opens a menu of the menu bar and chooses the entry whose label starts with `label`. */
export async function pick(page, menu, label) {
	await menuButton(page, menu).click();
	await menuEntry(page, label).click();
}

/** Chooses the Tools menu's entry and answers the window it opens, once shown. */
export async function openTool(page, label, windowName) {
	await pick(page, 'Tools', label);
	const view = windowNamed(page, windowName);
	await view.waitFor();
	return view;
}

/** The Edit menu's undo entry as the user reads it, without its shortcut. */
export async function undoLabel(page) {
	await menuButton(page, 'Edit').click();
	const text = (await menuEntry(page, 'Undo').innerText()).replace(/\s+/g, ' ').replace(/ Ctrl\+Z$/, '').trim();
	await page.keyboard.press('Escape');
	return text;
}

/** Types `text` into a search dropdown key by key and takes the first option that names it. */
export async function pickOption(page, combobox, text) {
	await combobox.click();
	await page.keyboard.type(text);
	await page.getByRole('option', { name: new RegExp(escaped(text)) }).first().waitFor();
	await page.keyboard.press('Enter');
}

/**
 * Picks an entity in the catalogue of a new tab in the Edits window (opened first when there is none; a
 * catalogue tab already open is used again) with Shift held, so that a window of its own shows it. Answers
 * that window, found by its caption.
 */
export async function openEntityWindow(page, { kind, query, item, caption }) {
	const launcher = windowNamed(page, 'New tab');
	const allViews = launcher.getByRole('button', { name: '← All views' });
	if ((await launcher.count()) === 0) {
		if ((await windowNamed(page, 'Edits').count()) === 0) await pick(page, 'View', 'Edits');
		await windowNamed(page, 'Edits').getByRole('button', { name: 'New tab (Ctrl+T)' }).click();
	} else if ((await allViews.count()) > 0) {
		await allViews.click();
	}
	await launcher.getByRole('button', { name: new RegExp(`^${kind}`) }).click();
	await launcher.getByRole('searchbox').fill(query);
	await launcher.getByRole('button', { name: new RegExp(`^${item}`) }).first().click({ modifiers: ['Shift'] });
	return windowNamed(page, caption);
}

/** A history row of a province or country view, by its label. */
export const historyRow = (view, label) => view.locator('.history-row').filter({ has: view.page().getByText(label, { exact: true }) });

/** The shown values of a history row: [start, at the selected date]. */
export async function historyRowValues(view, label) {
	const row = historyRow(view, label);
	return [await row.locator('.start').innerText(), await row.locator('.current').innerText()];
}

/** The labels of the history rows that carry the edited mark. */
export const editedHistoryRows = (view) =>
	view.locator('.history-row').filter({ has: view.page().getByTitle('Unsaved change') }).locator('.label > span:first-child').allInnerTexts();

/** The view lies inside the viewport. */
export async function assertFits(view, viewport) {
	const box = await view.boundingBox();
	assert.ok(box.x >= 0 && box.y >= 0, `the view starts inside the page: ${JSON.stringify(box)}`);
	assert.ok(box.x + box.width <= viewport.width && box.y + box.height <= viewport.height, `the view ends inside the page: ${JSON.stringify(box)}`);
}

/** Nothing in the view is wider than its box; text cut with an ellipsis and text only screen readers get aside. */
export async function assertNoOverflow(view) {
	const overflowing = await view.evaluate((root) =>
		[...root.querySelectorAll('*')]
			.filter((element) => {
				const style = getComputedStyle(element);
				return (
					element.clientWidth > 1 &&
					element.scrollWidth > element.clientWidth + 1 &&
					style.overflowX !== 'visible' &&
					style.textOverflow !== 'ellipsis'
				);
			})
			.map((element) => `${element.tagName.toLowerCase()}.${element.className}`)
	);
	if (overflowing.length > 0) throw new Error(`wider than their box: ${overflowing.join(', ')}`);
}

/** A bookmark as get_bookmarks answers it. */
export function bookmark(name, date, isDefault = false) {
	const key = name.toUpperCase().replace(/\W+/g, '_');
	return {
		file: `common/bookmarks/${key.toLowerCase()}.txt`,
		nameKey: key,
		name,
		descKey: `${key}_DESC`,
		desc: '',
		date,
		isDefault,
		center: null,
		countries: [],
		extras: []
	};
}
