// Browser tests of the trade node panel's "Trade graph" strip against rk-diverar-serve on a copy of testdata
// (mods/main_mod on install, with a planted node whose route leads to no node): the strip lists the planted
// faults in the trade-node check's words, a jump selects the node on the map, and an edit of the network changes
// the list at once; at 1280x800 and 1920x1080.
import assert from 'node:assert/strict';
import { mkdir, writeFile } from 'node:fs/promises';
import path from 'node:path';
import { describe, test } from 'node:test';
import { pick } from './editorPage.mjs';
import { shellCall, testdataSessionForTests } from './harness.mjs';
import { mapPointOnPage, openMapEditor, showMapMode } from './mapPage.mjs';

const SHOTS = '/tmp/rk-trade-graph-shots';

// Collected in Gotland (8) without listing it, and routed to a node that does not exist.
const LOST_NODE = 'lost_node = {\n\tlocation = 8\n\tmembers = { }\n\toutgoing = {\n\t\tname = nowhere\n\t\tpath = { 8 }\n\t}\n}\n';

const session = testdataSessionForTests({
	shots: SHOTS,
	prepareProject: async ({ mod }) => {
		await mkdir(path.join(mod, 'common/tradenodes'), { recursive: true });
		await writeFile(path.join(mod, 'common/tradenodes/zz_lost.txt'), LOST_NODE);
	}
});

let page;

const panel = (key) => page.locator(`[data-trade-node="${key}"]`);
const strip = (key) => panel(key).getByRole('region', { name: 'Trade graph' });
const rows = async (key) => (await strip(key).locator('li').allInnerTexts()).map((text) => text.replace(/\s+/g, ' ').trim());

// A non-border pixel of Uppsala (1) of baltic_sea, left of the docked node window.
const UPPSALA = [3, 3];

describe('the trade graph strip', { timeout: 300000 }, () => {
	for (const viewport of [
		{ width: 1280, height: 800 },
		{ width: 1920, height: 1080 }
	]) {
		test(`lists the planted faults, jumps to a node and follows an edit at ${viewport.width}x${viewport.height}`, async () => {
			page = await openMapEditor(session, viewport);
			await showMapMode(page, 'Trade Nodes', 'trade_nodes');
			const point = await mapPointOnPage(page, ...UPPSALA);
			await page.mouse.click(point.x, point.y);
			await panel('baltic_sea').waitFor();

			// The faults of the whole network, in the words of the project's check.
			const checked = await shellCall('validate', { installPath: session.install, modPath: session.mod, domain: 'trade_nodes' });
			const expected = [
				'✕ Trade node "Lost Node" collection province 8 is not one of its members',
				'✕ Trade node "Lost Node" has a route to unknown node "nowhere"',
				'✕ Trade node "Lost Node" cannot reach any end node',
				'! Trade node "Lost Node" has no members'
			];
			await strip('baltic_sea').locator('li').nth(3).waitFor();
			assert.deepEqual(await rows('baltic_sea'), expected);
			assert.deepEqual(
				checked.map((issue) => issue.message).sort(),
				expected.map((row) => row.slice(2)).sort()
			);
			await page.screenshot({ path: path.join(SHOTS, `strip-${viewport.width}x${viewport.height}.png`) });

			// A jump selects the node on the map and shows its panel.
			await strip('baltic_sea').getByRole('button', { name: /has a route to unknown node/ }).click();
			await panel('lost_node').waitFor();
			await page.getByRole('toolbar').filter({ hasText: 'Editing lost_node' }).waitFor();

			// Marked an end node, it reaches one; its route is now the fault of an end node.
			await panel('lost_node').getByRole('checkbox', { name: 'end' }).check();
			await strip('lost_node').getByText('End trade node "Lost Node" has 1 outgoing route(s)').waitFor();
			assert.deepEqual(await rows('lost_node'), [
				'✕ Trade node "Lost Node" collection province 8 is not one of its members',
				'✕ Trade node "Lost Node" has a route to unknown node "nowhere"',
				'! Trade node "Lost Node" has no members',
				'! End trade node "Lost Node" has 1 outgoing route(s)'
			]);
			await page.screenshot({ path: path.join(SHOTS, `edited-${viewport.width}x${viewport.height}.png`) });
			await pick(page, 'Edit', 'Undo');
			await strip('lost_node').getByText('Trade node "Lost Node" cannot reach any end node').waitFor();
		});
	}
});
