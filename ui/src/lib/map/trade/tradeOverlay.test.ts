// Tests of the trade-node mode's map tool on a one-row map: what a click selects (marker, route, else the
// province's node), control points dragged and inserted, the click tools and the membership brush.
import { describe, expect, it, vi } from 'vitest';
import type { TypedEdit } from '$lib/edits/typedEdit';
import { NO_VALUE } from '../modes/modeData';
import type { MapPointer } from '../surface/mapTool';
import { toolHost } from '../surface/mapToolHost.fixture';
import { TradeNetworkOverlay } from './tradeOverlay';
import { node, NODE_FILE, route } from './tradeNetwork.fixture';
import { TradeState } from './tradeState.svelte';

// Provinces 1 (pixels 0-59), 2 (60-139) and 3 (140-199); nodes a, b and c hold one each, at their centres.
const IDS = [...Array(60).fill(1), ...Array(80).fill(2), ...Array(60).fill(3)];
const CENTRES = new Map([
	[1, { x: 29.5, y: 0 }],
	[2, { x: 99.5, y: 0 }],
	[3, { x: 169.5, y: 0 }]
]);

function setup(invoke = vi.fn()) {
	const host = toolHost({ mode: 'trade_nodes', ids: IDS, groups: ['a', 'b', 'c'].map((key) => ({ key, label: key, color: [1, 2, 3] })), values: [NO_VALUE, 0, 1, 2] });
	const opened: (string | null)[] = [];
	let selected: string | null = null;
	Object.defineProperty(host, 'selectedKey', { get: () => selected });
	host.openGroup = (key) => {
		selected = key;
		opened.push(key);
	};
	host.centroids = () => CENTRES;
	const trade = new TradeState(invoke as never, host.queue);
	const network = {
		map_width: 200,
		map_height: 1,
		nodes: [node('a', [1], [route('b', [[40, 0.5], [70, 0.5], [90, 0.5]])]), node('b', [2]), node('c', [3])]
	};
	trade.shown('trade_nodes', { tradeNetwork: network, tradeDetails: [] });
	const overlay = new TradeNetworkOverlay(host, trade, invoke as never, 1);
	const at = (x: number, y = 0.5): MapPointer => ({ x, y, mapX: x, mapY: y, shiftKey: false });
	const edits = (): TypedEdit[] => host.queue.serialize();
	return { host, trade, overlay, opened, at, edits };
}

const control = (value: string) => ({ kind: 'setBlock', file: NODE_FILE, path: ['a', 'outgoing#0', 'control'], value });

describe('a click', () => {
	it.each([
		{ name: 'near a marker selects its node', x: 36, opened: ['a'], route: null },
		{ name: 'on a route away from markers selects the route and its node', x: 55, opened: ['a'], route: { node: 'a', index: 0 } },
		{ name: 'elsewhere selects the province’s node', x: 190, opened: ['c'], route: null },
		{ name: 'off the map selects nothing', x: 250, opened: [null], route: null }
	])('$name', ({ x, opened, route }) => {
		const t = setup();
		expect(t.overlay.click(t.at(x))).toBe(true);
		expect([t.opened, t.trade.route]).toEqual([opened, route]);
		expect(t.edits()).toEqual([]);
	});
});

describe('with a route selected', () => {
	function selectedRoute() {
		const t = setup();
		t.overlay.click(t.at(55));
		return t;
	}

	it('a click on its curve inserts a control point between the two around it', () => {
		const t = selectedRoute();
		t.overlay.click(t.at(80));
		expect(t.edits()).toEqual([control('40.000000 0.500000 70.000000 0.500000 80.000000 0.500000 90.000000 0.500000')]);
	});

	it('a click on a control point inserts nothing', () => {
		const t = selectedRoute();
		t.overlay.click(t.at(72));
		expect(t.edits()).toEqual([]);
	});

	it('a drag of a control point queues the new shape once, at the release', () => {
		const t = selectedRoute();
		expect(t.overlay.press(t.at(70))).toBe(true);
		t.overlay.drag(t.at(72));
		t.overlay.drag(t.at(75, 0.25));
		expect(t.edits()).toEqual([]);
		t.overlay.release(t.at(75, 0.25));
		expect(t.edits()).toEqual([control('40.000000 0.500000 75.000000 0.750000 90.000000 0.500000')]);
	});

	it('a press away from its control points is left to the map', () => {
		const t = selectedRoute();
		expect(t.overlay.press(t.at(55))).toBe(false);
	});

	it('Escape deselects it, and then has nothing more to cancel', () => {
		const t = selectedRoute();
		expect([t.overlay.cancel(), t.trade.route, t.overlay.cancel()]).toEqual([true, null, false]);
	});
});

describe('the click tools', () => {
	it('Set Location takes a member province only', () => {
		const t = setup();
		t.overlay.click(t.at(36));
		t.overlay.arm('tn_location');
		t.overlay.click(t.at(120));
		expect(t.edits()).toEqual([]);
		t.overlay.click(t.at(10));
		expect(t.edits()).toEqual([{ kind: 'setScalar', file: NODE_FILE, path: ['a', 'location'], value: '1', quoted: false }]);
		expect(t.trade.armed).toBe(null);
	});

	it('Add Route takes another node’s marker and queues the scaffolded route', async () => {
		const invoke = vi.fn(async (command: string) =>
			command === 'derive_route_geometry' ? { control: [], control_file: [[1, 2]], path: [5] } : 'outgoing={\n\tname="c"\n}'
		);
		const t = setup(invoke);
		t.overlay.click(t.at(36));
		t.overlay.arm('tn_route');
		t.overlay.click(t.at(34));
		expect(invoke).not.toHaveBeenCalled();
		t.overlay.click(t.at(180));
		await vi.waitFor(() => expect(t.edits()).toHaveLength(1));
		expect(invoke.mock.calls).toEqual([
			['derive_route_geometry', { installPath: '/game', modPath: '/mod', fromNode: 'a', toNode: 'c' }],
			['scaffold_trade_route', { target: 'c', path: [5], control: [[1, 2]] }]
		]);
		expect(t.edits()).toEqual([{ kind: 'insertStatement', file: NODE_FILE, blockPath: ['a'], statement: 'outgoing={\n\tname="c"\n}' }]);
	});

	it('Create Node is offered only without a selected node', () => {
		const t = setup();
		t.overlay.click(t.at(36));
		t.overlay.arm('tn_create');
		expect(t.trade.armed).toBe(null);
	});
});

it('the Add brush takes a province from its node', () => {
	const t = setup();
	t.overlay.click(t.at(190));
	t.overlay.arm('tn_add');
	expect(t.overlay.press(t.at(100))).toBe(true);
	t.overlay.release(t.at(100));
	expect(t.host.queue.composites.map((c) => [c.label, c.edits])).toEqual([
		['Add provinces to c', [{ kind: 'listMove', fromFile: NODE_FILE, fromPath: ['b', 'members'], toFile: NODE_FILE, toPath: ['c', 'members'], id: '2' }]]
	]);
});
