// The undo steps of the trade-node tools and panels: each user action on a node or route as one labelled change
// of typed edits, naming routes by their index in the working network.
import type { EditComposite } from '$lib/edits/EditQueue';
import type { Rgb, TypedEdit } from '$lib/edits/typedEdit';
import type { Invoke } from '$lib/host';
import type { ParsedBlock } from '$lib/script/scriptBlock';
import type { ScriptBlockRequest } from '$lib/script/scriptBlockLoad.svelte';
import { TRADE_NODE_PROJECT_FILE, tradeNodeFile } from '../brushes/membershipBrushRules';
import { controlText, toFilePoints } from './routeCurve';
import { findNode, outgoingPart, TRADE_NODE_BASE_FILE, type RoutePoint, type TradeNode, type WorkingTradeNetwork } from './tradeNetwork';

/** The file panel and dialog edits of a node go to. */
export function panelFile(node: Pick<TradeNode, 'source_file'>): string {
	return node.source_file || TRADE_NODE_BASE_FILE;
}

/**
 * The key of a new node named `name`: lower-cased, every run of other characters than a-z and 0-9 made "_",
 * without leading or trailing "_" ("new_trade_node" when nothing is left), then "_2", "_3", … until no key in
 * `taken` has it.
 */
export function tradeNodeKey(name: string, taken: ReadonlySet<string>): string {
	const base =
		name
			.toLowerCase()
			.replace(/[^a-z0-9]+/g, '_')
			.replace(/^_+|_+$/g, '') || 'new_trade_node';
	if (!taken.has(base)) return base;
	for (let n = 2; ; n++) if (!taken.has(`${base}_${n}`)) return `${base}_${n}`;
}

export function createNodeStep(key: string, name: string, text: string): EditComposite {
	return {
		label: `Create trade node ${name}`,
		edits: [
			{ kind: 'appendText', file: TRADE_NODE_PROJECT_FILE, text },
			{ kind: 'locOverride', key, value: name }
		]
	};
}

export function renameStep(key: string, value: string): EditComposite {
	return { label: `Rename ${key}`, edits: [{ kind: 'locOverride', key, value }], coalesceKey: `tnname:${key}` };
}

export function colorStep(node: TradeNode, [r, g, b]: Rgb): EditComposite {
	const file = panelFile(node);
	const edit: TypedEdit = node.color
		? { kind: 'setBlock', file, path: [node.key, 'color'], value: `${r} ${g} ${b}` }
		: { kind: 'insertStatement', file, blockPath: [node.key], statement: `color={ ${r} ${g} ${b} }` };
	return { label: `Set color of ${node.key}`, edits: [edit], coalesceKey: `tncolor:${node.key}` };
}

/**
 * The keys of the block's entries as the pending edits leave the file; null where the lookup fails. The network
 * cannot tell: it reads a missing flag like `= no` and a missing route list like an empty one, and a second
 * statement after the first is ignored.
 */
export async function entryKeys(invoke: Invoke, request: ScriptBlockRequest): Promise<ReadonlySet<string> | null> {
	try {
		const block = await invoke<ParsedBlock>('parse_script_block_with_edits', { ...request });
		if (!Array.isArray(block?.nodes)) return null;
		return new Set(block.nodes.flatMap((entry) => (typeof entry?.key === 'string' ? [entry.key] : [])));
	} catch {
		return null;
	}
}

/** Checking a flag sets its statement where `entries` (the node block's keys) holds one, else inserts one. */
export function flagStep(node: TradeNode, flag: 'inland' | 'end', on: boolean, entries: ReadonlySet<string> | null = null): EditComposite {
	const file = panelFile(node);
	const edit: TypedEdit = !on
		? { kind: 'removeStatement', file, blockPath: [node.key], key: flag }
		: entries?.has(flag)
			? { kind: 'setScalar', file, path: [node.key, flag], value: 'yes', quoted: false }
			: { kind: 'insertStatement', file, blockPath: [node.key], statement: `${flag}=yes` };
	return { label: `${on ? 'Set' : 'Clear'} ${flag} on ${node.key}`, edits: [edit] };
}

/** "Set location" on the map: set where the node has a location, else insert one. */
export function locationStep(node: TradeNode, province: number): EditComposite {
	const file = tradeNodeFile(node);
	const edit: TypedEdit =
		node.location === null
			? { kind: 'insertStatement', file, blockPath: [node.key], statement: `location = ${province}` }
			: { kind: 'setScalar', file, path: [node.key, 'location'], value: String(province), quoted: false };
	return { label: `Set location of ${node.key}`, edits: [edit] };
}

export function addRouteStep(node: TradeNode, target: string, text: string): EditComposite {
	return { label: `Add route ${node.key} → ${target}`, edits: [{ kind: 'insertStatement', file: tradeNodeFile(node), blockPath: [node.key], statement: text }] };
}

export function deleteRouteStep(node: TradeNode, index: number): EditComposite {
	const route = node.outgoing[index];
	return {
		label: `Delete route ${node.key} → ${route?.target ?? ''}`,
		edits: [{ kind: 'removeStatement', file: panelFile(node), blockPath: [node.key], key: outgoingPart(index) }]
	};
}

/**
 * Sets a route list block, or inserts it into the route where the file has none: as `entries` (the route block's
 * keys) says, else as the network guesses.
 */
function routeBlockEdit(
	network: WorkingTradeNetwork,
	node: TradeNode,
	file: string,
	index: number,
	block: 'path' | 'control',
	value: string,
	entries: ReadonlySet<string> | null
): TypedEdit {
	const present = entries ? entries.has(block) : (network.blocks.get(node.key)?.[index]?.[block] ?? true);
	const route = outgoingPart(index);
	return present
		? { kind: 'setBlock', file, path: [node.key, route, block], value }
		: { kind: 'insertStatement', file, blockPath: [node.key, route], statement: `${block} = { ${value} }` };
}

export function pathStep(network: WorkingTradeNetwork, node: TradeNode, index: number, ids: readonly number[], entries: ReadonlySet<string> | null = null): EditComposite {
	const target = node.outgoing[index]?.target ?? '';
	return {
		label: `Set path of ${node.key} → ${target}`,
		edits: [routeBlockEdit(network, node, panelFile(node), index, 'path', ids.join(' '), entries)],
		coalesceKey: `tnpath:${node.key}:${index}`
	};
}

/**
 * A new shape of a route, `controls` in image coordinates. `label` names the route's target for the panel's
 * step; the map's names the node alone. Map reshapes of a node without a file go to the project file.
 */
export function reshapeStep(
	network: WorkingTradeNetwork,
	node: TradeNode,
	index: number,
	controls: readonly RoutePoint[],
	from: 'map' | 'panel',
	entries: ReadonlySet<string> | null = null
): EditComposite {
	const file = from === 'map' ? tradeNodeFile(node) : panelFile(node);
	const value = controlText(toFilePoints(controls, network.map_height));
	const target = node.outgoing[index]?.target ?? '';
	return {
		label: from === 'map' ? `Reshape route ${node.key}` : `Reshape route ${node.key} → ${target}`,
		edits: [routeBlockEdit(network, node, file, index, 'control', value, entries)],
		coalesceKey: `tnctrl:${node.key}:${index}`
	};
}

/** "Reverse direction": the route leaves this node and the same way, reversed, leaves its target (`text`). */
export function reverseStep(node: TradeNode, index: number, targetNode: TradeNode, text: string): EditComposite {
	const target = node.outgoing[index]?.target ?? targetNode.key;
	return {
		label: `Reverse route ${node.key} → ${target}`,
		edits: [
			{ kind: 'removeStatement', file: panelFile(node), blockPath: [node.key], key: outgoingPart(index) },
			{ kind: 'insertStatement', file: panelFile(targetNode), blockPath: [targetNode.key], statement: text }
		]
	};
}

/** What happens to one incoming route when its target node is deleted: deleted, or led to another node. */
export type IncomingChoice = { from: string; index: number; retarget: string | null };

/**
 * Deleting a node: the retargeted incoming routes first, then the deleted ones, each source's from its highest
 * index down so the lower indices still name their routes, and the node's block last.
 */
export function deleteNodeStep(network: WorkingTradeNetwork, node: TradeNode, name: string, choices: readonly IncomingChoice[]): EditComposite {
	const sourceFile = (key: string) => {
		const source = findNode(network, key);
		return source ? panelFile(source) : TRADE_NODE_BASE_FILE;
	};
	const edits: TypedEdit[] = [];
	for (const choice of choices) {
		if (choice.retarget === null) continue;
		edits.push({ kind: 'setScalar', file: sourceFile(choice.from), path: [choice.from, outgoingPart(choice.index), 'name'], value: choice.retarget, quoted: true });
	}
	const deleted = choices.filter((choice) => choice.retarget === null).sort((a, b) => b.index - a.index);
	for (const choice of deleted) edits.push({ kind: 'removeStatement', file: sourceFile(choice.from), blockPath: [choice.from], key: outgoingPart(choice.index) });
	edits.push({ kind: 'removeStatement', file: panelFile(node), blockPath: [], key: node.key });
	return { label: `Delete trade node ${name}`, edits };
}

/** Delete on the map: the selected route without its last control point, while it has more than two. */
export function removeLastPointStep(network: WorkingTradeNetwork, selected: { node: string; index: number }): EditComposite | null {
	const node = findNode(network, selected.node);
	const controls = node?.outgoing[selected.index]?.control;
	if (!node || !controls || controls.length <= 2) return null;
	return reshapeStep(network, node, selected.index, controls.slice(0, -1), 'map');
}
