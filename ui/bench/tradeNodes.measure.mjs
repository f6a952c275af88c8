// Speed of the trade-node mode on a full-size generated tree, measured in Chromium against rk-diverar-serve at
// 1280x800: a fresh page's first entry into the mode, the switch Political → Trade Nodes in a page that has shown
// a mode (five rounds), and the frame intervals while a route's control point is dragged for 3 s.
// Prints figures; asserts nothing.
//   cd ui && RK_SERVE=../build/rk-diverar-serve RK_BENCH_INSTALL=<gen-install folder> node bench/tradeNodes.measure.mjs
import { chip, undoLabel } from '../tests/browser/editorPage.mjs';
import { bridgeCall, newRecordedPage, showEditor, startSession, stopSession } from '../tests/browser/harness.mjs';
import { frameIntervals } from './frameIntervals.mjs';
import { benchPlace, modeReady, report, summary } from './benchTree.mjs';

const { installPath, modPath } = benchPlace();
const ROUNDS = 5;

/** From the click on the mode's button to the end of the redraw that shows it with its data, by the page's clock. */
async function switchTo(page, label, mode) {
	const clicked = await page.evaluate((name) => {
		const button = [...document.querySelectorAll('button')].find((b) => b.textContent.trim().startsWith(name));
		const at = performance.now();
		button.click();
		return at;
	}, label);
	await modeReady(page, mode);
	const shown = await page.evaluate(() => performance.getEntriesByName('map shown').at(-1));
	return shown.startTime + shown.duration - clicked;
}

async function openPage(launchUrl) {
	const { page } = await newRecordedPage({ width: 1280, height: 800 });
	await showEditor(page, launchUrl, { installPath, modPath, projectName: 'Generated' });
	await modeReady(page, 'provinces');
	await chip(page).filter({ hasNotText: '…' }).waitFor();
	return page;
}

/** The page point of map point (x, y) while the map is as the first fit left it. */
async function pagePoint(page, network, [x, y]) {
	const box = await page.locator('canvas[aria-label="Map"]').boundingBox();
	const scale = Math.min(box.width / network.map_width, box.height / network.map_height);
	const left = box.x + (box.width - network.map_width * scale) / 2;
	const top = box.y + (box.height - network.map_height * scale) / 2;
	return { x: left + x * scale, y: top + y * scale };
}

try {
	const { launchUrl } = await startSession();

	const fresh = await openPage(launchUrl);
	report('fresh page: first entry into Trade Nodes', await switchTo(fresh, 'Trade Nodes', 'trade_nodes'));
	await fresh.close();

	const page = await openPage(launchUrl);
	await switchTo(page, 'Political', 'political');
	const switches = [];
	for (let i = 0; i < ROUNDS; i++) {
		switches.push(await switchTo(page, 'Trade Nodes', 'trade_nodes'));
		if (i + 1 < ROUNDS) await switchTo(page, 'Political', 'political');
	}
	summary('Political → Trade Nodes in a page that has shown a mode', switches);

	// The route with the most control points, selected through its node's panel.
	const network = await bridgeCall(page.context(), launchUrl, 'get_trade_network', { installPath, modPath });
	let chosen = null;
	for (const node of network.nodes) {
		for (const route of node.outgoing) if (!chosen || route.control.length > chosen.route.control.length) chosen = { node, route };
	}
	console.log(`nodes ${network.nodes.length}, routes ${network.nodes.reduce((n, node) => n + node.outgoing.length, 0)}; dragging ${chosen.node.key} → ${chosen.route.target} (${chosen.route.control.length} points)`);
	const location = await page.evaluate(
		async ({ installPath, modPath, id }) => {
			// The province's first pixel, from the raster the map shows.
			const answer = await fetch('/__rk/invoke/get_province_ids', { method: 'POST', headers: { 'Content-Type': 'application/json' }, body: JSON.stringify({ installPath, modPath }) });
			const bytes = await answer.arrayBuffer();
			const view = new DataView(bytes);
			const width = view.getUint32(0, true);
			const ids = new Uint16Array(bytes, 8);
			const at = ids.indexOf(id);
			return at < 0 ? null : [(at % width) + 0.5, Math.floor(at / width) + 0.5];
		},
		{ installPath, modPath, id: chosen.node.location }
	);
	const marker = await pagePoint(page, network, location);
	await page.mouse.click(marker.x, marker.y);
	const panel = page.locator(`[data-trade-node="${chosen.node.key}"]`);
	await panel.waitFor({ timeout: 30000 });
	await panel.getByRole('button', { name: 'Edit', exact: true }).nth(chosen.route.index).click();
	await panel.getByRole('region', { name: 'Selected route' }).waitFor();
	const handle = await pagePoint(page, network, chosen.route.control[1]);
	const frames = await frameIntervals(page, async () => {
		await page.mouse.move(handle.x, handle.y);
		await page.mouse.down();
		const end = Date.now() + 3000;
		for (let step = 0; Date.now() < end; step++) await page.mouse.move(handle.x + 60 * Math.sin(step / 10), handle.y + 40 * Math.cos(step / 10));
		await page.mouse.up();
	});
	report('frame interval median while dragging a control point', frames.median);
	report('frame interval p95 while dragging a control point', frames.p95);
	report('frames in 3 s of dragging', frames.count, 'frames');
	// The drag reached the handle when it left one reshape.
	console.log(`after the drag: ${await undoLabel(page)}`);
} finally {
	await stopSession();
}
