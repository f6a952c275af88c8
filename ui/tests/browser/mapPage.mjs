// What the browser tests find, read and do on the map canvas of the testdata map: the editor shown on a copied
// mod with its map ready, the canvas, the page point of a map pixel after the first fit, the colour drawn at a
// page point, picking a mode and a brush stroke.
import { chip } from './editorPage.mjs';
import { showEditor } from './harness.mjs';

/**
 * Shows the editor on the copied mod (the base game when `mod` is null) at the default view date, with the brush
 * `brushSize` map pixels wide when given, and waits until the date is known and the provinces map is ready.
 */
export async function showMapEditor(page, launchUrl, { install, mod }, { brushSize } = {}) {
	await showEditor(page, launchUrl, { installPath: install, modPath: mod, projectName: mod === null ? null : 'Main Mod' }, {
		beforeReload: (invoke) => invoke('set_selected_date', { modPath: mod, date: null })
	});
	if (brushSize !== undefined) await page.evaluate((size) => sessionStorage.setItem('rk_diverar_brush_size', String(size)), brushSize);
	await chip(page).filter({ hasNotText: '…' }).waitFor();
	await page.locator('canvas[data-mode="provinces"][data-ready]').waitFor();
}

/** A fresh page of a testdata session (testdataSessionForTests) showing the map editor on its mod: the page. */
export async function openMapEditor(session, viewport, options) {
	const { page } = await session.newPage(viewport);
	await showMapEditor(page, session.launchUrl, session, options);
	return page;
}

/** The testdata map's size in pixels. */
export const TESTDATA_MAP = { width: 16, height: 8 };

export const mapCanvas = (page) => page.locator('canvas[aria-label="Map"]');

/** The page point over the centre of map pixel (x, y) after the first fit. */
export async function mapPointOnPage(page, x, y) {
	const box = await mapCanvas(page).boundingBox();
	const scale = Math.min(box.width / TESTDATA_MAP.width, box.height / TESTDATA_MAP.height);
	const left = box.x + (box.width - TESTDATA_MAP.width * scale) / 2;
	const top = box.y + (box.height - TESTDATA_MAP.height * scale) / 2;
	return { x: left + (x + 0.5) * scale, y: top + (y + 0.5) * scale };
}

/** The canvas's colour at a page point, as drawn. */
export async function mapColourAt(page, point) {
	return mapCanvas(page).evaluate((element, { x, y }) => {
		const box = element.getBoundingClientRect();
		const r = window.devicePixelRatio || 1;
		const pixel = element.getContext('2d').getImageData(Math.floor((x - box.left) * r), Math.floor((y - box.top) * r), 1, 1).data;
		return [pixel[0], pixel[1], pixel[2]];
	}, point);
}

/** Waits until the canvas shows the colour at the page point. */
export function mapColourBecomes(page, point, colour) {
	return page.waitForFunction(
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

/** Picks a map mode by its button and waits until its data is shown. */
export async function showMapMode(page, label, mode) {
	await page.getByRole('button', { name: new RegExp(`^${label}`) }).click();
	await page.locator(`canvas[data-mode="${mode}"][data-ready]`).waitFor();
}

/** One brush stroke: press at the first map pixel [x, y], move through the others, release at the last. */
export async function strokeMap(page, ...pixels) {
	const points = [];
	for (const [x, y] of pixels) points.push(await mapPointOnPage(page, x, y));
	await page.mouse.move(points[0].x, points[0].y);
	await page.mouse.down();
	for (const point of points.slice(1)) await page.mouse.move(point.x, point.y, { steps: 4 });
	await page.mouse.up();
}

/** The canvas's colour at map pixel [x, y], as drawn. */
export async function mapPixelColour(page, [x, y]) {
	return mapColourAt(page, await mapPointOnPage(page, x, y));
}

/** Waits until the canvas shows the colour at map pixel [x, y]. */
export async function mapPixelBecomes(page, [x, y], colour) {
	return mapColourBecomes(page, await mapPointOnPage(page, x, y), colour);
}

/** The colour of pixel (x, y) of a 24-bit bottom-up BMP file's bytes. */
export function bmpPixelColour(bytes, x, y) {
	const width = bytes.readInt32LE(18);
	const height = bytes.readInt32LE(22);
	const row = Math.ceil((width * 3) / 4) * 4;
	const at = bytes.readUInt32LE(10) + (height - 1 - y) * row + x * 3;
	return [bytes[at + 2], bytes[at + 1], bytes[at]];
}
