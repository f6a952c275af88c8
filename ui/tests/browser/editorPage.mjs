// What the browser tests find and do on the editor's page: the menu bar and its menus, the date chip, a
// workspace window by name, the save status, the undo entry's label, the checks that a view fits and that
// nothing in it overflows, a bookmark record to answer with, the testdata map's pixels and colours on the canvas.

import assert from 'node:assert/strict';

export const menuBar = (page) => page.getByRole('navigation', { name: 'Application menu' });
export const chip = (page) => page.getByTitle('Viewing the map at this date. Click to pick a start date.');
export const windowNamed = (page, name) => page.locator('[data-window-id]').and(page.getByRole('region', { name, exact: true }));
export const savedStatus = (page) => menuBar(page).getByRole('status').filter({ hasText: /^Saved \d+ files?$/ });
export const menuButton = (page, menu) => menuBar(page).getByRole('button', { name: menu, exact: true });

const escaped = (text) => text.replace(/[.*+?^${}()|[\]\\]/g, '\\$&');

/** The entry of the open menu whose label starts with `label`: labels end in shortcuts and arrows. */
export const menuEntry = (page, label) => page.getByRole('menuitem', { name: new RegExp(`^${escaped(label)}`) });

/** Opens a menu of the menu bar and chooses the entry whose label starts with `label`. */
export async function pick(page, menu, label) {
	await menuButton(page, menu).click();
	await menuEntry(page, label).click();
}

/** The Edit menu's undo entry as the user reads it, without its shortcut. */
export async function undoLabel(page) {
	await menuButton(page, 'Edit').click();
	const text = (await menuEntry(page, 'Undo').innerText()).replace(/\s+/g, ' ').replace(/ Ctrl\+Z$/, '').trim();
	await page.keyboard.press('Escape');
	return text;
}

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

/** The testdata map's size in pixels. */
export const TESTDATA_MAP = { width: 16, height: 8 };
export const mapCanvas = (page) => page.locator('canvas[aria-label="Map"]');

/** The page point over the centre of the testdata map's pixel (x, y) after the first fit. */
export async function mapPointOf(page, x, y) {
	const box = await mapCanvas(page).boundingBox();
	const scale = Math.min(box.width / TESTDATA_MAP.width, box.height / TESTDATA_MAP.height);
	const left = box.x + (box.width - TESTDATA_MAP.width * scale) / 2;
	const top = box.y + (box.height - TESTDATA_MAP.height * scale) / 2;
	return { x: left + (x + 0.5) * scale, y: top + (y + 0.5) * scale };
}

/** The canvas's colour [r, g, b] at a page point, as drawn. */
export async function mapColourAt(page, point) {
	return mapCanvas(page).evaluate((element, { x, y }) => {
		const box = element.getBoundingClientRect();
		const r = window.devicePixelRatio || 1;
		const pixel = element.getContext('2d').getImageData(Math.floor((x - box.left) * r), Math.floor((y - box.top) * r), 1, 1).data;
		return [pixel[0], pixel[1], pixel[2]];
	}, point);
}

/** Waits until the canvas draws `colour` at the page point. */
export async function mapColourBecomes(page, point, colour) {
	await page.waitForFunction(
		({ x, y, colour }) => {
			const element = document.querySelector('canvas[aria-label="Map"]');
			const box = element.getBoundingClientRect();
			const r = window.devicePixelRatio || 1;
			const pixel = element.getContext('2d').getImageData(Math.floor((x - box.left) * r), Math.floor((y - box.top) * r), 1, 1).data;
			return pixel[0] === colour[0] && pixel[1] === colour[1] && pixel[2] === colour[2];
		},
		{ ...point, colour }
	);
}
