// The faults of a trade network that show from the network itself, worked out in the page from the working
// network (pending edits included) so that the trade-node panel's strip follows every edit without asking the
// core. The rules and texts are those of the project's trade-node check, plus a node without a location.
import type { Issue, IssueJump, Severity } from '$lib/kit/validationIssue';
import type { TradeNetwork, TradeNode } from './tradeNetwork';

const q = (text: string) => `"${text}"`;

const jumpTo = (node: TradeNode): IssueJump => ({ kind: 'node', id: node.key });

/**
 * The findings on the network: node by node in list order, then the first cycle the search meets, then the nodes
 * that reach no end node. `label` names a node in a message.
 */
export function tradeGraphIssues(network: TradeNetwork, label: (key: string) => string): Issue[] {
	const nodes = network.nodes;
	const index = new Map<string, number>();
	nodes.forEach((node, n) => {
		if (!index.has(node.key)) index.set(node.key, n);
	});
	// Each route's target node, or -1 where its target is no node key.
	const targets = nodes.map((node) => node.outgoing.map((route) => index.get(route.target) ?? -1));

	const issues: Issue[] = [];
	const add = (severity: Severity, message: string, node: TradeNode) => issues.push({ severity, message, jump: jumpTo(node) });

	nodes.forEach((node, n) => {
		const name = q(label(node.key));
		if (node.members.length === 0) add('warning', `Trade node ${name} has no members`, node);
		if (node.location === null) add('warning', `Trade node ${name} has no location`, node);
		else if (!node.members.includes(node.location))
			add('error', `Trade node ${name} collection province ${node.location} is not one of its members`, node);
		if (node.end && node.outgoing.length > 0) add('warning', `End trade node ${name} has ${node.outgoing.length} outgoing route(s)`, node);
		if (!node.end && node.outgoing.length === 0) add('error', `Trade node ${name} is not an end node but has no outgoing routes`, node);
		node.outgoing.forEach((route, r) => {
			if (targets[n][r] < 0) add('error', `Trade node ${name} has a route to unknown node ${q(route.target)}`, node);
			else if (route.path.length === 0) add('warning', `Route ${name} → ${q(label(route.target))} has an empty path`, node);
		});
	});

	const cycle = firstCycle(targets);
	if (cycle) add('error', `Trade route cycle detected involving ${q(label(nodes[cycle.from].key))} → ${q(label(nodes[cycle.to].key))}`, nodes[cycle.from]);

	const reaches = reachingEnd(nodes, targets);
	nodes.forEach((node, n) => {
		if (!node.end && !reaches[n]) add('error', `Trade node ${q(label(node.key))} cannot reach any end node`, node);
	});
	return issues;
}

const UNVISITED = 0;
const ON_PATH = 1;
const FINISHED = 2;

/** The first route that closes a cycle: depth first from each unvisited node in list order, routes in file order. */
function firstCycle(targets: readonly (readonly number[])[]): { from: number; to: number } | null {
	const state = new Uint8Array(targets.length);
	for (let root = 0; root < targets.length; root++) {
		if (state[root] !== UNVISITED) continue;
		state[root] = ON_PATH;
		const stack: [number, number][] = [[root, 0]];
		while (stack.length > 0) {
			const top = stack[stack.length - 1];
			const [at, next] = top;
			if (next === targets[at].length) {
				state[at] = FINISHED;
				stack.pop();
				continue;
			}
			top[1]++;
			const to = targets[at][next];
			if (to < 0) continue;
			if (state[to] === ON_PATH) return { from: at, to };
			if (state[to] === UNVISITED) {
				state[to] = ON_PATH;
				stack.push([to, 0]);
			}
		}
	}
	return null;
}

/** For every node, whether a chain of routes through known nodes leads to an end node: backwards from the end nodes. */
function reachingEnd(nodes: readonly TradeNode[], targets: readonly (readonly number[])[]): boolean[] {
	const from: number[][] = nodes.map(() => []);
	targets.forEach((list, n) => {
		for (const to of list) if (to >= 0) from[to].push(n);
	});
	const reaches = nodes.map((node) => node.end);
	const queue = nodes.flatMap((node, n) => (node.end ? [n] : []));
	for (let at = 0; at < queue.length; at++) {
		for (const source of from[queue[at]]) {
			if (reaches[source]) continue;
			reaches[source] = true;
			queue.push(source);
		}
	}
	return reaches;
}
