// What the browser tests find and read on the map canvas of the testdata map: the canvas, the page point of a
// map pixel after the first fit, and the colour drawn at a page point.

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
