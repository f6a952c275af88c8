// Tests of the working trade network: the pending edits of the trade tools applied to the core's network, and
// the route indices later edits must use.
import { describe, expect, it } from 'vitest';
import { EditQueue } from '$lib/edits/EditQueue';
import type { TypedEdit } from '$lib/edits/typedEdit';
import { TRADE_NODE_PROJECT_FILE } from '../brushes/membershipBrushRules';
import { addRouteStep, createNodeStep, deleteRouteStep, pathStep, reshapeStep, reverseStep } from './tradeEdits';
import { findNode, outgoingIndex, provinceIds, tradeMemberships, tradeNetworkModel, type TradeNetwork } from './tradeNetwork';
import { NODE_FILE, smallTradeNetwork } from './tradeNetwork.fixture';

const ROUTE_TEXT = 'outgoing={\n\tname="a"\n\tpath={\n\t\t8 9\n\t}\n\tcontrol={\n\t\t1.000000 2.000000 3.000000 4.000000\n\t}\n}';

/** The targets of a node's routes as the files hold them once `edits` are applied one after another. */
function savedTargets(network: TradeNetwork, key: string, edits: readonly TypedEdit[]): string[] {
	const targets = findNode(network, key)!.outgoing.map((r) => r.target);
	for (const edit of edits) {
		if (edit.kind === 'removeStatement' && edit.blockPath[0] === key && edit.blockPath.length === 1) targets.splice(outgoingIndex(edit.key)!, 1);
		if (edit.kind === 'insertStatement' && edit.blockPath[0] === key && edit.blockPath.length === 1) targets.push(/name="([^"]*)"/.exec(edit.statement)![1]);
	}
	return targets;
}

/** Runs each action on the working network of the queue so far, as the panel does. */
function run(network: TradeNetwork, actions: ((working: ReturnType<typeof tradeNetworkModel>) => Parameters<EditQueue['push']>[0])[]): EditQueue {
	const queue = new EditQueue();
	for (const action of actions) queue.push(action(tradeNetworkModel(network, queue.serialize())));
	return queue;
}

const a = (working: ReturnType<typeof tradeNetworkModel>) => findNode(working, 'a')!;

describe('route indices after pending edits', () => {
	it.each([
		{
			name: 'deleting the first route, then the route that was second, removes those two',
			actions: [(w: ReturnType<typeof tradeNetworkModel>) => deleteRouteStep(a(w), 0), (w: ReturnType<typeof tradeNetworkModel>) => deleteRouteStep(a(w), a(w).outgoing.findIndex((r) => r.target === 'c'))],
			left: ['d']
		},
		{
			name: 'reversing the first route, then deleting the one to c, leaves d',
			actions: [
				(w: ReturnType<typeof tradeNetworkModel>) => reverseStep(a(w), 0, findNode(w, 'b')!, ROUTE_TEXT),
				(w: ReturnType<typeof tradeNetworkModel>) => deleteRouteStep(a(w), a(w).outgoing.findIndex((r) => r.target === 'c'))
			],
			left: ['d']
		},
		{
			name: 'a route added after a deletion is reshaped at its new index',
			actions: [
				(w: ReturnType<typeof tradeNetworkModel>) => deleteRouteStep(a(w), 1),
				(w: ReturnType<typeof tradeNetworkModel>) => addRouteStep(a(w), 'c', ROUTE_TEXT.replace('"a"', '"c"'))
			],
			left: ['b', 'd', 'c']
		}
	])('$name', ({ actions, left }) => {
		const network = smallTradeNetwork();
		const queue = run(network, actions);
		const working = tradeNetworkModel(network, queue.serialize());
		expect(a(working).outgoing.map((r) => [r.index, r.target])).toEqual(left.map((target, index) => [index, target]));
		expect(savedTargets(network, 'a', queue.serialize())).toEqual(left);
	});

	it('a reversed route leaves its old node and arrives last at its target, which its incoming list follows', () => {
		const network = smallTradeNetwork();
		const queue = run(network, [(w) => reverseStep(a(w), 0, findNode(w, 'b')!, ROUTE_TEXT)]);
		const working = tradeNetworkModel(network, queue.serialize());
		expect(findNode(working, 'b')!.outgoing.map((r) => [r.index, r.target, r.path])).toEqual([
			[0, 'a', [7]],
			[1, 'a', [8, 9]]
		]);
		expect(findNode(working, 'a')!.incoming).toEqual([
			{ from: 'b', outgoing_index: 0 },
			{ from: 'b', outgoing_index: 1 }
		]);
		expect(findNode(working, 'b')!.incoming).toEqual([]);
	});
});

describe('the network with pending edits', () => {
	it.each([
		{
			name: 'a stroke moves a province between nodes and adds a node-less one',
			edits: [
				{ kind: 'listMove', fromFile: NODE_FILE, fromPath: ['a', 'members'], toFile: NODE_FILE, toPath: ['c', 'members'], id: '2' },
				{ kind: 'addId', file: NODE_FILE, listPath: ['c', 'members'], id: '9' }
			],
			read: (n: TradeNetwork) => [findNode(n, 'a')!.members, findNode(n, 'c')!.members],
			expected: [[1], [4, 2, 9]]
		},
		{
			name: 'a created node joins with its location as member',
			edits: createNodeStep('spice_route', 'Spice Route', 'spice_route={\n\tlocation=6\n\tcolor={ 1 2 3 }\n\tmembers={\n\t\t6\n\t}\n}').edits,
			read: (n: TradeNetwork) => {
				const created = findNode(n, 'spice_route')!;
				return [created.location, created.color, created.members, created.source_file];
			},
			expected: [6, [1, 2, 3], [6], TRADE_NODE_PROJECT_FILE]
		},
		{
			name: 'a colour set, a flag inserted, a location inserted',
			edits: [
				{ kind: 'setBlock', file: NODE_FILE, path: ['a', 'color'], value: '200 100 50' },
				{ kind: 'insertStatement', file: NODE_FILE, blockPath: ['c'], statement: 'inland=yes' },
				{ kind: 'removeStatement', file: NODE_FILE, blockPath: ['b'], key: 'end' },
				{ kind: 'setScalar', file: NODE_FILE, path: ['d', 'location'], value: '8', quoted: false }
			],
			read: (n: TradeNetwork) => [findNode(n, 'a')!.color, findNode(n, 'c')!.inland, findNode(n, 'd')!.location],
			expected: [[200, 100, 50], true, 8]
		},
		{
			name: 'a reshape gives the image points from the file points',
			edits: [{ kind: 'setBlock', file: NODE_FILE, path: ['a', 'outgoing#1', 'control'], value: '10.000000 90.000000 20.000000 70.500000' }],
			read: (n: TradeNetwork) => findNode(n, 'a')!.outgoing[1].control,
			expected: [
				[10, 10],
				[20, 29.5]
			]
		},
		{
			name: 'a deleted node is gone, and so is its incoming entry elsewhere',
			edits: [{ kind: 'removeStatement', file: NODE_FILE, blockPath: [], key: 'b' }],
			read: (n: TradeNetwork) => [n.nodes.map((x) => x.key), findNode(n, 'a')!.incoming],
			expected: [['a', 'c', 'd'], []]
		},
		{
			name: 'edits of another file leave the node alone',
			edits: [{ kind: 'addId', file: 'common/tradenodes/99_other.txt', listPath: ['a', 'members'], id: '9' }],
			read: (n: TradeNetwork) => findNode(n, 'a')!.members,
			expected: [1, 2]
		}
	] as { name: string; edits: TypedEdit[]; read: (n: TradeNetwork) => unknown; expected: unknown }[])('$name', ({ edits, read, expected }) => {
		const network = smallTradeNetwork();
		const before = JSON.stringify(network);
		expect(read(tradeNetworkModel(network, edits))).toEqual(expected);
		expect(JSON.stringify(network)).toBe(before);
	});

	it('a later node that lists a province holds it', () => {
		const network = tradeNetworkModel(smallTradeNetwork(), [{ kind: 'addId', file: NODE_FILE, listPath: ['d', 'members'], id: '1' }]);
		expect([tradeMemberships(network).get(1), tradeMemberships(network).get(2)]).toEqual(['d', 'a']);
	});
});

describe('edits of a route whose block the file may lack', () => {
	const empty = (): TradeNetwork => {
		const network = smallTradeNetwork();
		findNode(network, 'a')!.outgoing[0].path = [];
		return network;
	};

	it.each([
		{ name: 'a route read without a path inserts one', network: empty, before: [], kind: 'insertStatement' },
		{ name: 'a route read with a path sets it', network: smallTradeNetwork, before: [], kind: 'setBlock' },
		{ name: 'a path inserted before is set the next time', network: empty, before: [pathStep], kind: 'setBlock' }
	])('$name', ({ network, before, kind }) => {
		const base = network();
		const queue = new EditQueue();
		for (const step of before) {
			const working = tradeNetworkModel(base, queue.serialize());
			queue.push({ ...step(working, a(working), 0, [3]), coalesceKey: undefined });
		}
		const working = tradeNetworkModel(base, queue.serialize());
		const edit = pathStep(working, a(working), 0, [4, 5]).edits[0];
		expect(edit.kind).toBe(kind);
		queue.push(pathStep(working, a(working), 0, [4, 5]));
		expect(a(tradeNetworkModel(base, queue.serialize())).outgoing[0].path).toEqual([4, 5]);
	});

	it('three reshapes of one route in a row are one pending change holding the last shape', () => {
		const network = smallTradeNetwork();
		const queue = new EditQueue();
		for (const y of [1, 2, 3]) {
			const working = tradeNetworkModel(network, queue.serialize());
			queue.push(reshapeStep(working, a(working), 1, [[0, y], [100, y]], 'map'));
		}
		expect(queue.composites.map((c) => c.edits)).toEqual([
			[{ kind: 'setBlock', file: NODE_FILE, path: ['a', 'outgoing#1', 'control'], value: '0.000000 97.000000 100.000000 97.000000' }]
		]);
	});
});

it.each([
	{ text: '1273 1202', ids: [1273, 1202] },
	{ text: ' 1, 2,,3 ', ids: [1, 2, 3] },
	{ text: '1 -2 x 3.5 +4 4294967296 4294967295', ids: [1, 4, 4294967295] }
])('the path field keeps the province ids of "$text"', ({ text, ids }) => {
	expect(provinceIds(text)).toEqual(ids);
});
