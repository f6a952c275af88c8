// Tests of the trade graph's own findings: one planted fault per rule, in the check's wording, and the order
// and jumps of the answer.
import { describe, expect, it } from 'vitest';
import { EditQueue } from '$lib/edits/EditQueue';
import { tradeGraphIssues } from './tradeGraph';
import { tradeNetworkModel, type TradeNetwork, type TradeNode } from './tradeNetwork';
import { node, route } from './tradeNetwork.fixture';
import { deleteRouteStep, flagStep } from './tradeEdits';

const network = (...nodes: TradeNode[]): TradeNetwork => ({ map_width: 200, map_height: 100, nodes });
const end = (key: string, members: number[]) => node(key, members, [], { end: true });
const label = (key: string) => key.toUpperCase();
const messages = (n: TradeNetwork) => tradeGraphIssues(n, label).map((issue) => `${issue.severity}: ${issue.message}`);

describe('tradeGraphIssues', () => {
	it.each([
		{ name: 'a sound network', nodes: [node('a', [1], [route('e')]), end('e', [2])], found: [] },
		{
			name: 'a node without members, with a location',
			nodes: [node('a', [], [route('e')], { location: 9 }), end('e', [2])],
			found: ['warning: Trade node "A" has no members', 'error: Trade node "A" collection province 9 is not one of its members']
		},
		{ name: 'a node without a location', nodes: [node('a', [1], [route('e')], { location: null }), end('e', [2])], found: ['warning: Trade node "A" has no location'] },
		{ name: 'an end node with outgoing routes', nodes: [node('e', [2], [route('f'), route('f')], { end: true }), end('f', [3])], found: ['warning: End trade node "E" has 2 outgoing route(s)'] },
		{
			name: 'a node that is no end node without routes',
			nodes: [node('a', [1]), end('e', [2])],
			found: ['error: Trade node "A" is not an end node but has no outgoing routes', 'error: Trade node "A" cannot reach any end node']
		},
		{
			name: 'a route to a missing node, its target as written',
			nodes: [node('a', [1], [route('gone_node', undefined, []), route('e')]), end('e', [2])],
			found: ['error: Trade node "A" has a route to unknown node "gone_node"']
		},
		{ name: 'a route with an empty path', nodes: [node('a', [1], [route('e', undefined, [])]), end('e', [2])], found: ['warning: Route "A" → "E" has an empty path'] },
		{
			name: 'two cycles: only the first the search closes',
			nodes: [node('a', [1], [route('b'), route('e')]), node('b', [2], [route('a')]), node('c', [3], [route('d')]), node('d', [4], [route('c')]), end('e', [5])],
			found: ['error: Trade route cycle detected involving "B" → "A"', 'error: Trade node "C" cannot reach any end node', 'error: Trade node "D" cannot reach any end node']
		},
		{
			name: 'a node whose only route leads back to itself',
			nodes: [node('a', [1], [route('a')]), end('e', [2])],
			found: ['error: Trade route cycle detected involving "A" → "A"', 'error: Trade node "A" cannot reach any end node']
		},
		{
			name: 'a route to a missing node leads nowhere',
			nodes: [node('a', [1], [route('nowhere')]), end('e', [2])],
			found: ['error: Trade node "A" has a route to unknown node "nowhere"', 'error: Trade node "A" cannot reach any end node']
		}
	])('$name', ({ nodes, found }) => {
		expect(messages(network(...nodes))).toEqual(found);
	});

	it('points every finding at its node by key, never by label', () => {
		const issues = tradeGraphIssues(network(node('a', [1], [route('a')]), end('e', [2])), label);
		expect(issues.map((issue) => issue.jump)).toEqual([
			{ kind: 'node', id: 'a' },
			{ kind: 'node', id: 'a' }
		]);
	});

	it('follows the pending edits of the working network', () => {
		const base = network(node('a', [1], [route('e')]), end('e', [2]));
		const queue = new EditQueue();
		const working = () => tradeNetworkModel(base, queue.serialize());
		expect(messages(working())).toEqual([]);
		queue.push(deleteRouteStep(working().nodes[0], 0));
		expect(messages(working())).toEqual(['error: Trade node "A" is not an end node but has no outgoing routes', 'error: Trade node "A" cannot reach any end node']);
		queue.push(flagStep(working().nodes[0], 'end', true, null));
		expect(messages(working())).toEqual([]);
	});
});
