// Browser tests of the trade-node mode against rk-diverar-serve on a copy of testdata (mods/main_mod on install):
// a clicked province opens its node, three drags of a control point are one change, a brush stroke, a route added
// on the map, a node created, the "Trade details" toggle, a save read back with get_trade_network, and a node
// with two incoming routes of one node deleted and saved, and "inland" checked on a node whose file says no; at
// 1280x800 and 1920x1080.
import assert from 'node:assert/strict';
import { readFile, writeFile } from 'node:fs/promises';
import path from 'node:path';
import { describe, test } from 'node:test';
import { menuButton, menuEntry, saveAndWait, undoLabel } from './editorPage.mjs';
import { copyTestdataProject, shellCall, shootAtBothSizes, testdataSessionForTests } from './harness.mjs';
import { mapPointOnPage, openMapEditor, showMapMode, strokeMap } from './mapPage.mjs';

const SHOTS = '/tmp/rk-trade-node-shots';

const session = testdataSessionForTests({ shots: SHOTS });

let page;

const toolBar = (lead) => page.getByRole('toolbar').filter({ hasText: lead });
const panel = (key) => page.locator(`[data-trade-node="${key}"]`);

// Non-border pixels of Uppsala (1) and Visby (5) of baltic_sea, Turku (6) of novgorod, and Gävle (4), all left
// of the docked window of a node at 1280x800.
const UPPSALA = [3, 3];
const VISBY = [10, 6];
const TURKU = [9, 3];
const GAVLE = [6, 1];

/** The page point of a map point (fractions of map pixels) after the first fit. */
const atMap = (x, y) => mapPointOnPage(page, x - 0.5, y - 0.5);

async function clickPixel([x, y]) {
	const point = await mapPointOnPage(page, x, y);
	await page.mouse.click(point.x, point.y);
}

/** Presses at one map point, moves to another and releases there. */
async function dragMap(from, to) {
	const start = await atMap(...from);
	const end = await atMap(...to);
	await page.mouse.move(start.x, start.y);
	await page.mouse.down();
	await page.mouse.move(end.x, end.y, { steps: 6 });
	await page.mouse.up();
}

/** The number of pending changes, as the Edits entry of the View menu shows it (0 without its badge). */
async function pendingChanges() {
	await menuButton(page, 'View').click();
	const text = await menuEntry(page, 'Edits').innerText();
	await page.keyboard.press('Escape');
	return Number(/(\d+)\s*$/.exec(text)?.[1] ?? 0);
}

async function toggleTradeDetails() {
	await menuButton(page, 'View').click();
	await page.getByRole('menuitemcheckbox', { name: /Trade details/ }).click();
	// A toggle keeps its menu open.
	await menuButton(page, 'View').click();
}

async function save() {
	await saveAndWait(page);
}

const network = () => shellCall('get_trade_network', { installPath: session.install, modPath: session.mod });
const nodeOf = (answer, key) => answer.nodes.find((node) => node.key === key);

const near = (a, b) => a.length === b.length && a.every(([x, y], i) => Math.abs(x - b[i][0]) < 0.05 && Math.abs(y - b[i][1]) < 0.05);

describe('the trade-node mode', { timeout: 300000 }, () => {
	test('reshaping, painting, adding a route and a node, the trade details and a save at 1280x800', async () => {
		page = await openMapEditor(session, { width: 1280, height: 800 }, { brushSize: 1 });
		await showMapMode(page, 'Trade Nodes', 'trade_nodes');

		// A click on a member province opens its node.
		await clickPixel(UPPSALA);
		await panel('baltic_sea').waitFor();
		await toolBar('Editing baltic_sea').waitFor();
		const members = nodeOf(await network(), 'baltic_sea').members.length;
		// The winter road (the route by sea lies under the window): a control point dragged three times is one change.
		const before = nodeOf(await network(), 'baltic_sea').outgoing[1];
		await panel('baltic_sea').getByRole('button', { name: 'Edit', exact: true }).nth(1).click();
		const selected = panel('baltic_sea').getByRole('region', { name: 'Selected route' });
		await selected.waitFor();
		const [, middle] = before.control;
		await dragMap(middle, [middle[0] - 0.5, middle[1]]);
		await dragMap([middle[0] - 0.5, middle[1]], [middle[0] - 1, middle[1]]);
		await dragMap([middle[0] - 1, middle[1]], [middle[0] - 1, middle[1] - 0.5]);
		assert.equal(await undoLabel(page), 'Undo Reshape route baltic_sea');
		assert.equal(await pendingChanges(), 1);
		await selected.getByText(`#1 ${(middle[0] - 1).toFixed(1)}, ${(middle[1] - 0.5).toFixed(1)}`).waitFor();

		// Visby painted out of the node.
		await toolBar('Editing baltic_sea').getByRole('button', { name: /Remove$/ }).click();
		await page.getByRole('status').filter({ hasText: 'Click and drag to paint membership.' }).waitFor();
		await strokeMap(page, VISBY);
		assert.equal(await undoLabel(page), 'Undo Remove provinces from baltic_sea');
		await panel('baltic_sea').locator('.field-row').filter({ hasText: 'Members' }).filter({ hasText: String(members - 1) }).waitFor();
		await toolBar('Editing baltic_sea').getByRole('button', { name: /Remove$/ }).click();

		// A route from novgorod to baltic_sea: Add Route, then baltic_sea's marker on Baltic Sea (7).
		await clickPixel(TURKU);
		await panel('novgorod').waitFor();
		await toolBar('Editing novgorod').getByRole('button', { name: /Add Route$/ }).click();
		await page.getByRole('status').filter({ hasText: "Click the target node's marker to add a route · Esc cancels" }).waitFor();
		await clickPixel([10, 4]);
		await panel('novgorod').getByRole('button', { name: '→ baltic_sea', exact: true }).waitFor();
		assert.equal(await undoLabel(page), 'Undo Add route novgorod → baltic_sea');

		// A node made on Gävle: a node-less province clicked first leaves no node selected.
		await clickPixel(VISBY);
		await toolBar('Trade Nodes').getByRole('button', { name: /Create Node$/ }).click();
		await clickPixel(GAVLE);
		const name = page.getByRole('textbox', { name: 'Trade node' });
		await name.waitFor();
		assert.equal(await name.inputValue(), 'New Trade Node');
		await name.fill('Spice Route');
		await name.press('Enter');
		await toolBar('Editing spice_route').waitFor();
		await panel('spice_route').waitFor();
		assert.equal(await undoLabel(page), 'Undo Create trade node Spice Route');

		// The trade boxes follow the toggle, which is remembered.
		const boxes = page.locator('canvas.icon-overlay');
		await page.waitForFunction(() => Number(document.querySelector('canvas.icon-overlay')?.dataset.drawn ?? 0) > 0);
		await toggleTradeDetails();
		await page.locator('canvas.icon-overlay[data-drawn="0"]').waitFor();
		assert.equal(await shellCall('get_view_toggle', { key: 'trade_details' }), false);
		await toggleTradeDetails();
		await page.waitForFunction(() => Number(document.querySelector('canvas.icon-overlay')?.dataset.drawn ?? 0) > 0);
		assert.equal(await shellCall('get_view_toggle', { key: 'trade_details' }), true);
		assert.equal(await boxes.count(), 1);

		await save();
		const saved = await network();
		const baltic = nodeOf(saved, 'baltic_sea');
		const expected = before.control_file.map(([x, y], i) => (i === 1 ? [x - 1, y + 0.5] : [x, y]));
		assert.ok(near(baltic.outgoing[1].control_file, expected), `saved control points ${JSON.stringify(baltic.outgoing[1].control_file)}`);
		assert.ok(!baltic.members.includes(5), 'Visby left baltic_sea');
		assert.deepEqual(
			nodeOf(saved, 'novgorod').outgoing.map((route) => route.target),
			['baltic_sea']
		);
		const spice = nodeOf(saved, 'spice_route');
		assert.deepEqual([spice.name, spice.location, spice.members, spice.source_file], ['Spice Route', 4, [4], 'common/tradenodes/zz_rktoolkit_tradenodes.txt']);
		// The panel reads the saved network, whose name is the saved one.
		assert.equal(await panel('spice_route').getByRole('textbox', { name: 'Name' }).inputValue(), 'Spice Route');
		await shootAtBothSizes(page, SHOTS, 'saved');
	});

	test('a node with two incoming routes of one node deleted and saved at 1920x1080', async () => {
		Object.assign(session, await copyTestdataProject(path.join(session.home, 'delete-node')));
		page = await openMapEditor(session, { width: 1920, height: 1080 });
		await showMapMode(page, 'Trade Nodes', 'trade_nodes');
		const incoming = nodeOf(await network(), 'novgorod').incoming;
		assert.deepEqual(
			incoming.map((route) => route.from),
			['baltic_sea', 'baltic_sea']
		);

		await clickPixel(TURKU);
		await panel('novgorod').getByRole('button', { name: 'Delete node…' }).click();
		const dialog = page.getByRole('dialog', { name: 'Delete trade node “Novgorod”?' });
		await dialog.getByText('Incoming (2)').waitFor();
		await session.shoot(page, 'delete-dialog-1920');
		await dialog.getByRole('button', { name: 'Delete node', exact: true }).click();
		assert.equal(await undoLabel(page), 'Undo Delete trade node Novgorod');

		await save();
		const saved = await network();
		assert.equal(nodeOf(saved, 'novgorod'), undefined);
		assert.deepEqual(nodeOf(saved, 'baltic_sea').outgoing, []);
		await session.shoot(page, 'deleted-1920');
	});

	test('"inland" checked on a node whose file says no is saved as inland at 1280x800', async () => {
		Object.assign(session, await copyTestdataProject(path.join(session.home, 'inland-no')));
		// A second "inland = yes" after this one would be ignored: the first statement counts.
		const file = path.join(session.install, 'common/tradenodes/00_tradenodes.txt');
		await writeFile(file, (await readFile(file, 'utf8')).replace('\tlocation = 7\n', '\tlocation = 7\n\tinland = no\n'));
		assert.equal(nodeOf(await network(), 'baltic_sea').inland, false);
		page = await openMapEditor(session, { width: 1280, height: 800 });
		await showMapMode(page, 'Trade Nodes', 'trade_nodes');

		await clickPixel(UPPSALA);
		const inland = panel('baltic_sea').getByRole('checkbox', { name: 'inland' });
		await inland.check();
		// The step is pushed once the file's entries are known.
		await menuButton(page, 'Edit').click();
		await menuEntry(page, 'Undo Set inland on baltic_sea').waitFor();
		await page.keyboard.press('Escape');

		await save();
		assert.equal(nodeOf(await network(), 'baltic_sea').inland, true);
		assert.equal(await inland.isChecked(), true);
	});
});
