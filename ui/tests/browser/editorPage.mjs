// What the browser tests find and do on the editor's page: the menu bar and its menus, the date chip, a
// workspace window by name, the save status, the undo entry's label, the check that nothing overflows, a
// bookmark record to answer with.

export const menuBar = (page) => page.getByRole('navigation', { name: 'Application menu' });
export const chip = (page) => page.getByTitle('Viewing the map at this date. Click to pick a start date.');
export const windowNamed = (page, name) => page.locator('[data-window-id]').and(page.getByRole('region', { name, exact: true }));
export const savedStatus = (page) => menuBar(page).getByRole('status').filter({ hasText: /^Saved \d+ files?$/ });

const escaped = (text) => text.replace(/[.*+?^${}()|[\]\\]/g, '\\$&');

/** Opens a menu of the menu bar and chooses the entry whose label starts with `label`. */
export async function pick(page, menu, label) {
	await menuBar(page).getByRole('button', { name: menu, exact: true }).click();
	await page.getByRole('menuitem', { name: new RegExp(`^${escaped(label)}`) }).click();
}

/** The Edit menu's undo entry as the user reads it, without its shortcut. */
export async function undoLabel(page) {
	await menuBar(page).getByRole('button', { name: 'Edit', exact: true }).click();
	const text = (await page.getByRole('menuitem', { name: /^Undo/ }).innerText()).replace(/\s+/g, ' ').replace(/ Ctrl\+Z$/, '').trim();
	await page.keyboard.press('Escape');
	return text;
}

/** Nothing in the view is wider than its box; text only screen readers get (one pixel wide) aside. */
export async function assertNoOverflow(view) {
	const overflowing = await view.evaluate((root) =>
		[...root.querySelectorAll('*')]
			.filter((element) => element.clientWidth > 1 && element.scrollWidth > element.clientWidth + 1 && getComputedStyle(element).overflowX !== 'visible')
			.map((element) => element.className)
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
