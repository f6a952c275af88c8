// The trade network the trade-node mode shows: the core's nodes and routes with every pending edit of the
// trade-node files applied, so that the map, the panel and the brushes see one network. Route indices are the
// ones the files will have when the edits before them are applied, which is how later edits must name routes.
import type { Rgb, TypedEdit } from '$lib/edits/typedEdit';
import { humanizeKey } from '$lib/script/objectKeys';
import { ProvinceKeys } from '../geography/geographyModel';

/** A point [x, y] in map pixels. */
export type RoutePoint = [number, number];

export interface TradeRoute {
	index: number;
	target: string;
	path: number[];
	/** Image coordinates (y down). */
	control: RoutePoint[];
	/** File coordinates (y up), as written. */
	control_file: RoutePoint[];
}

export interface IncomingRoute {
	from: string;
	outgoing_index: number;
}

export interface TradeNode {
	key: string;
	name: string;
	color: Rgb | null;
	location: number | null;
	inland: boolean;
	end: boolean;
	members: number[];
	source_file: string;
	outgoing: TradeRoute[];
	incoming: IncomingRoute[];
	raw_extra: string[];
}

/** What `get_trade_network` answers. */
export interface TradeNetwork {
	map_width: number;
	map_height: number;
	nodes: TradeNode[];
}

/** What `derive_route_geometry` answers. */
export interface RouteGeometry {
	control: RoutePoint[];
	control_file: RoutePoint[];
	path: number[];
}

/** The grey of a node without a colour of its own. */
export const NODE_GREY: Rgb = [128, 128, 128];

/** Where panel and dialog edits of a node that names no file go. */
export const TRADE_NODE_BASE_FILE = 'common/tradenodes/00_tradenodes.txt';

const TRADE_NODE_FOLDER = 'common/tradenodes/';

/** The n of an "outgoing#n" path part ("outgoing" is 0); null for another part. */
export function outgoingIndex(part: string | undefined): number | null {
	const match = part === undefined ? null : /^outgoing(?:#(\d+))?$/.exec(part);
	return match ? Number(match[1] ?? 0) : null;
}

/** The path part that names a node's n-th outgoing route. */
export function outgoingPart(index: number): string {
	return `outgoing#${index}`;
}

/** The parts of a typed id list that read as unsigned province ids (split at white space and commas). */
export function provinceIds(text: string): number[] {
	return text
		.split(/[\s,]+/)
		.filter((part) => /^\+?\d+$/.test(part) && Number(part.replace('+', '')) <= 0xffffffff)
		.map((part) => Number(part.replace('+', '')));
}

/** The numbers of a control block, paired; an odd last number is dropped. */
function controlPairs(text: string): RoutePoint[] {
	const numbers = text
		.split(/\s+/)
		.filter((word) => word !== '')
		.map(Number)
		.filter((n) => !Number.isNaN(n));
	const points: RoutePoint[] = [];
	for (let i = 0; i + 1 < numbers.length; i += 2) points.push([numbers[i], numbers[i + 1]]);
	return points;
}

function toImage(points: readonly RoutePoint[], height: number): RoutePoint[] {
	return points.map(([x, y]) => [x, height - y]);
}

/** The text between the braces of the first `key = { … }` of `text`; null without one. */
function blockBody(text: string, key: string): string | null {
	const match = new RegExp(`(?:^|[\\s{])${key}\\s*=\\s*\\{([^{}]*)\\}`).exec(text);
	return match ? match[1] : null;
}

function scalarOf(text: string, key: string): string | null {
	const match = new RegExp(`(?:^|[\\s{])${key}\\s*=\\s*("[^"]*"|[^\\s{}"]+)`).exec(text);
	return match ? match[1].replace(/^"|"$/g, '') : null;
}

function colorOf(body: string | null): Rgb | null {
	if (body === null) return null;
	const parts = body.split(/\s+/).filter((word) => word !== '');
	if (parts.length < 3 || !parts.slice(0, 3).every((part) => /^\d+$/.test(part) && Number(part) <= 255)) return null;
	return [Number(parts[0]), Number(parts[1]), Number(parts[2])];
}

/** A route as its scaffolded text reads. */
function routeOf(text: string, height: number): { route: TradeRoute; blocks: RouteBlocks } {
	const path = blockBody(text, 'path');
	const control = blockBody(text, 'control');
	const control_file = control === null ? [] : controlPairs(control);
	return {
		route: { index: 0, target: scalarOf(text, 'name') ?? '', path: path === null ? [] : provinceIds(path), control: toImage(control_file, height), control_file },
		blocks: { path: path !== null, control: control !== null }
	};
}

/** Whether a route's file text holds its path and control blocks: a missing one is inserted, not set. */
export interface RouteBlocks {
	path: boolean;
	control: boolean;
}

/** The network as `tradeNetworkModel` gives it: each route's blocks beside it. */
export interface WorkingTradeNetwork extends TradeNetwork {
	/** Node key → per route, in index order, whether its blocks exist in the file. */
	blocks: Map<string, RouteBlocks[]>;
}

interface Working {
	network: WorkingTradeNetwork;
	byKey: Map<string, TradeNode>;
}

function nodeOf(w: Working, file: string, key: string | undefined): TradeNode | undefined {
	const node = key === undefined ? undefined : w.byKey.get(key);
	if (!node) return undefined;
	return file === node.source_file || node.source_file === '' ? node : undefined;
}

function routeAt(w: Working, node: TradeNode, part: string | undefined): TradeRoute | undefined {
	const n = outgoingIndex(part);
	return n === null ? undefined : node.outgoing[n];
}

function blocksOf(w: Working, node: TradeNode): RouteBlocks[] {
	let blocks = w.network.blocks.get(node.key);
	if (!blocks) {
		blocks = node.outgoing.map(() => ({ path: true, control: true }));
		w.network.blocks.set(node.key, blocks);
	}
	return blocks;
}

function appendNode(w: Working, file: string, text: string): void {
	const key = /^\s*([^\s={}"#]+)\s*=\s*\{/.exec(text)?.[1];
	if (key === undefined || w.byKey.has(key)) return;
	const location = scalarOf(text, 'location');
	const members = blockBody(text, 'members');
	// Named as the core names a node without localisation, until the files are read again.
	const node: TradeNode = {
		key,
		name: humanizeKey(key),
		color: colorOf(blockBody(text, 'color')),
		location: location !== null && /^\d+$/.test(location) ? Number(location) : null,
		inland: scalarOf(text, 'inland') === 'yes',
		end: scalarOf(text, 'end') === 'yes',
		members: members === null ? [] : provinceIds(members),
		source_file: file,
		outgoing: [],
		incoming: [],
		raw_extra: []
	};
	w.network.nodes.push(node);
	w.byKey.set(key, node);
	w.network.blocks.set(key, []);
}

function memberList(w: Working, file: string, path: readonly string[]): number[] | undefined {
	if (path.length !== 2 || path[1] !== 'members') return undefined;
	return nodeOf(w, file, path[0])?.members;
}

function addMember(w: Working, file: string, path: readonly string[], id: string): void {
	const list = memberList(w, file, path);
	if (list && /^\d+$/.test(id)) list.push(Number(id));
}

function removeMember(w: Working, file: string, path: readonly string[], id: string): void {
	const list = memberList(w, file, path);
	if (!list || !/^\d+$/.test(id)) return;
	const at = list.indexOf(Number(id));
	if (at >= 0) list.splice(at, 1);
}

function insertStatement(w: Working, file: string, blockPath: readonly string[], statement: string): void {
	const node = nodeOf(w, file, blockPath[0]);
	if (!node) return;
	const text = statement.trim();
	const key = /^([^\s={}]+)\s*=/.exec(text)?.[1];
	if (blockPath.length === 2) {
		const route = routeAt(w, node, blockPath[1]);
		const blocks = blocksOf(w, node)[outgoingIndex(blockPath[1]) ?? -1];
		if (!route || !blocks) return;
		if (key === 'path' && !blocks.path) {
			route.path = provinceIds(blockBody(text, 'path') ?? '');
			blocks.path = true;
		} else if (key === 'control' && !blocks.control) {
			route.control_file = controlPairs(blockBody(text, 'control') ?? '');
			route.control = toImage(route.control_file, w.network.map_height);
			blocks.control = true;
		}
		return;
	}
	if (blockPath.length !== 1) return;
	if (key === 'outgoing') {
		const { route, blocks } = routeOf(text, w.network.map_height);
		blocksOf(w, node).push(blocks);
		node.outgoing.push(route);
	} else if (key === 'color' && node.color === null) node.color = colorOf(blockBody(text, 'color'));
	else if (key === 'location' && node.location === null) {
		const value = scalarOf(text, 'location');
		if (value !== null && /^\d+$/.test(value)) node.location = Number(value);
	} else if ((key === 'inland' || key === 'end') && scalarOf(text, key) === 'yes') node[key] = true;
}

function removeStatement(w: Working, file: string, blockPath: readonly string[], key: string): void {
	if (blockPath.length === 0) {
		const node = nodeOf(w, file, key);
		if (!node) return;
		w.network.nodes = w.network.nodes.filter((other) => other !== node);
		w.byKey.delete(key);
		w.network.blocks.delete(key);
		return;
	}
	const node = blockPath.length === 1 ? nodeOf(w, file, blockPath[0]) : undefined;
	if (!node) return;
	if (key === 'inland' || key === 'end') node[key] = false;
	const n = outgoingIndex(key);
	if (n !== null && n < node.outgoing.length) {
		blocksOf(w, node).splice(n, 1);
		node.outgoing.splice(n, 1);
	}
}

function setScalar(w: Working, file: string, path: readonly string[], value: string): void {
	const node = nodeOf(w, file, path[0]);
	if (!node) return;
	if (path.length === 2 && path[1] === 'location' && /^\d+$/.test(value)) node.location = Number(value);
	if (path.length === 2 && (path[1] === 'inland' || path[1] === 'end')) node[path[1]] = value === 'yes';
	const route = path.length === 3 && path[2] === 'name' ? routeAt(w, node, path[1]) : undefined;
	if (route) route.target = value;
}

function setBlock(w: Working, file: string, path: readonly string[], value: string): void {
	const node = nodeOf(w, file, path[0]);
	if (!node) return;
	if (path.length === 2 && path[1] === 'color') {
		node.color = colorOf(value) ?? node.color;
		return;
	}
	const route = path.length === 3 ? routeAt(w, node, path[1]) : undefined;
	if (!route) return;
	if (path[2] === 'path') route.path = provinceIds(value);
	else if (path[2] === 'control') {
		route.control_file = controlPairs(value);
		route.control = toImage(route.control_file, w.network.map_height);
	}
}

function applyEdit(w: Working, edit: TypedEdit): void {
	switch (edit.kind) {
		case 'appendText':
		case 'createFile':
			if (edit.file.startsWith(TRADE_NODE_FOLDER)) appendNode(w, edit.file, edit.text);
			return;
		case 'addId':
			addMember(w, edit.file, edit.listPath, edit.id);
			return;
		case 'removeId':
			removeMember(w, edit.file, edit.listPath, edit.id);
			return;
		case 'listMove':
			removeMember(w, edit.fromFile, edit.fromPath, edit.id);
			addMember(w, edit.toFile, edit.toPath, edit.id);
			return;
		case 'insertStatement':
			insertStatement(w, edit.file, edit.blockPath, edit.statement);
			return;
		case 'removeStatement':
			removeStatement(w, edit.file, edit.blockPath, edit.key);
			return;
		case 'setScalar':
			setScalar(w, edit.file, edit.path, edit.value);
			return;
		case 'setBlock':
			setBlock(w, edit.file, edit.path, edit.value);
	}
}

/** Every route's index is its place among its node's routes; every node lists the routes that reach it. */
function reindex(network: TradeNetwork): void {
	const byKey = new Map<string, TradeNode>();
	for (const node of network.nodes) {
		if (!byKey.has(node.key)) byKey.set(node.key, node);
		node.incoming = [];
	}
	for (const node of network.nodes) {
		node.outgoing.forEach((route, index) => {
			route.index = index;
			byKey.get(route.target)?.incoming.push({ from: node.key, outgoing_index: index });
		});
	}
}

/**
 * The network with the edits applied in order; `network` is not changed. Renames stay pending: panels read the
 * queue's names themselves.
 */
export function tradeNetworkModel(network: TradeNetwork, edits: readonly TypedEdit[]): WorkingTradeNetwork {
	const copy: WorkingTradeNetwork = {
		map_width: network.map_width,
		map_height: network.map_height,
		nodes: network.nodes.map((node) => ({
			...node,
			color: node.color && [...node.color],
			members: [...node.members],
			outgoing: node.outgoing.map((route) => ({
				...route,
				path: [...route.path],
				control: route.control.map(([x, y]) => [x, y] as RoutePoint),
				control_file: route.control_file.map(([x, y]) => [x, y] as RoutePoint)
			})),
			incoming: [],
			raw_extra: [...node.raw_extra]
		})),
		blocks: new Map()
	};
	// A route read from the files shows an empty list both for a missing block and an empty one: only a list
	// with ids or points proves its block is there.
	for (const node of copy.nodes) copy.blocks.set(node.key, node.outgoing.map((route) => ({ path: route.path.length > 0, control: route.control_file.length > 0 })));
	const byKey = new Map<string, TradeNode>();
	for (const node of copy.nodes) if (!byKey.has(node.key)) byKey.set(node.key, node);
	const w: Working = { network: copy, byKey };
	for (const edit of edits) applyEdit(w, edit);
	reindex(copy);
	return copy;
}

/** Province id → the key of the node whose members hold it (a later node wins). */
export function tradeMemberships(network: TradeNetwork): ProvinceKeys {
	const keys = new ProvinceKeys();
	for (const node of network.nodes) for (const id of node.members) keys.set(id, node.key);
	return keys;
}

/** The first node of a key. */
export function findNode(network: TradeNetwork | null, key: string | null | undefined): TradeNode | undefined {
	return key == null ? undefined : network?.nodes.find((node) => node.key === key);
}
