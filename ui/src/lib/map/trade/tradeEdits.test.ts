// Tests of the trade tools' undo steps: the keys of new nodes, what a node's panel writes where the file has the
// statement or not, and the order of a node deletion's edits.
import { describe, expect, it } from 'vitest';
import type { Invoke } from '$lib/host';
import { colorStep, deleteNodeStep, entryKeys, flagStep, locationStep, pathStep, removeLastPointStep, reshapeStep, tradeNodeKey } from './tradeEdits';
import { findNode, tradeNetworkModel } from './tradeNetwork';
import { node, NODE_FILE, route, smallTradeNetwork } from './tradeNetwork.fixture';

describe('tradeNodeKey', () => {
	it.each([
		{ name: 'Spice Route', taken: [], key: 'spice_route' },
		{ name: 'Spice Route', taken: ['spice_route'], key: 'spice_route_2' },
		{ name: 'Spice Route', taken: ['spice_route', 'spice_route_2'], key: 'spice_route_3' },
		{ name: '  --Côte d’Or!! ', taken: [], key: 'c_te_d_or' },
		{ name: '***', taken: [], key: 'new_trade_node' },
		{ name: '', taken: ['new_trade_node'], key: 'new_trade_node_2' }
	])('"$name" with $taken taken is $key', ({ name, taken, key }) => {
		expect(tradeNodeKey(name, new Set(taken))).toBe(key);
	});

	it('a node named Spice Route twice gets spice_route and spice_route_2', () => {
		const taken = new Set<string>();
		const keys = ['Spice Route', 'Spice Route'].map((name) => {
			const key = tradeNodeKey(name, taken);
			taken.add(key);
			return key;
		});
		expect(keys).toEqual(['spice_route', 'spice_route_2']);
	});
});

describe('a statement the node may lack is inserted, one it has is set', () => {
	const colored = node('a', [1]);
	const plain = node('b', [], [], { color: null, location: null });
	it.each([
		{ name: 'colour of a coloured node', step: colorStep(colored, [1, 2, 3]), edit: { kind: 'setBlock', file: NODE_FILE, path: ['a', 'color'], value: '1 2 3' } },
		{
			name: 'colour of a node without one',
			step: colorStep(plain, [1, 2, 3]),
			edit: { kind: 'insertStatement', file: NODE_FILE, blockPath: ['b'], statement: 'color={ 1 2 3 }' }
		},
		{ name: 'location of a placed node', step: locationStep(colored, 2), edit: { kind: 'setScalar', file: NODE_FILE, path: ['a', 'location'], value: '2', quoted: false } },
		{
			name: 'location of a node without one',
			step: locationStep(plain, 2),
			edit: { kind: 'insertStatement', file: NODE_FILE, blockPath: ['b'], statement: 'location = 2' }
		},
		{ name: 'a flag set', step: flagStep(colored, 'inland', true), edit: { kind: 'insertStatement', file: NODE_FILE, blockPath: ['a'], statement: 'inland=yes' } },
		{ name: 'a flag cleared', step: flagStep(colored, 'end', false), edit: { kind: 'removeStatement', file: NODE_FILE, blockPath: ['a'], key: 'end' } }
	])('$name', ({ step, edit }) => {
		expect(step.edits).toEqual([edit]);
	});

	it.each([
		{ name: 'a flag the block lacks is inserted', entries: { nodes: [{ key: 'location' }] }, edit: { kind: 'insertStatement', file: NODE_FILE, blockPath: ['a'], statement: 'inland=yes' } },
		{
			name: 'a flag the block says no to is set',
			entries: { nodes: [{ key: 'location' }, { key: 'inland' }] },
			edit: { kind: 'setScalar', file: NODE_FILE, path: ['a', 'inland'], value: 'yes', quoted: false }
		},
		{ name: 'a flag the block says yes to is set', entries: { nodes: [{ key: 'inland' }] }, edit: { kind: 'setScalar', file: NODE_FILE, path: ['a', 'inland'], value: 'yes', quoted: false } },
		{ name: 'a failed lookup inserts', entries: new Error('no such block'), edit: { kind: 'insertStatement', file: NODE_FILE, blockPath: ['a'], statement: 'inland=yes' } },
		{ name: 'an answer without entries inserts', entries: { raw: '{}' }, edit: { kind: 'insertStatement', file: NODE_FILE, blockPath: ['a'], statement: 'inland=yes' } }
	])('checking: $name, and the node reads inland', async ({ entries, edit }) => {
		const invoke = (async () => {
			if (entries instanceof Error) throw entries;
			return entries;
		}) as Invoke;
		const step = flagStep(colored, 'inland', true, await entryKeys(invoke, { installPath: '/i', modPath: null, file: NODE_FILE, path: ['a'], edits: [] }));
		expect(step.edits).toEqual([edit]);
		expect(step.label).toBe('Set inland on a');
		expect(findNode(tradeNetworkModel({ map_width: 200, map_height: 100, nodes: [colored] }, step.edits), 'a')?.inland).toBe(true);
	});

	it('panel edits of a node without a file go to the base file, map edits to the project file', () => {
		const loose = node('x', [1], [], { source_file: '' });
		expect([colorStep(loose, [1, 2, 3]).edits[0], locationStep(loose, 1).edits[0]].map((edit) => ('file' in edit ? edit.file : ''))).toEqual([
			'common/tradenodes/00_tradenodes.txt',
			'common/tradenodes/zz_rktoolkit_tradenodes.txt'
		]);
	});
});

describe('a route list block is set where the route has one, inserted where not', () => {
	// The network shows an empty list both for a missing block and an empty one.
	const network = tradeNetworkModel({ map_width: 200, map_height: 100, nodes: [node('a', [1], [route('b', [], [])]), node('b', [2])] }, []);
	const a = findNode(network, 'a')!;
	const set = (block: string, value: string) => ({ kind: 'setBlock', file: NODE_FILE, path: ['a', 'outgoing#0', block], value });
	const insert = (block: string, value: string) => ({ kind: 'insertStatement', file: NODE_FILE, blockPath: ['a', 'outgoing#0'], statement: `${block} = { ${value} }` });
	const steps = {
		path: (entries: ReadonlySet<string> | null) => pathStep(network, a, 0, [3, 4], entries),
		control: (entries: ReadonlySet<string> | null) => reshapeStep(network, a, 0, [[0, 10], [20, 30]], 'panel', entries)
	};
	const values = { path: '3 4', control: '0.000000 90.000000 20.000000 70.000000' };
	it.each([
		{ block: 'path', keys: ['name'], made: insert },
		{ block: 'path', keys: ['name', 'path'], made: set },
		{ block: 'path', keys: ['name', 'path', 'control'], made: set },
		{ block: 'path', keys: null, made: insert },
		{ block: 'control', keys: ['name', 'path'], made: insert },
		{ block: 'control', keys: ['name', 'control'], made: set },
		{ block: 'control', keys: ['control', 'path', 'name'], made: set },
		{ block: 'control', keys: null, made: insert }
	] as const)('$block with the route holding $keys', ({ block, keys, made }) => {
		const step = steps[block](keys && new Set(keys));
		expect(step.edits).toEqual([made(block, values[block])]);
		expect(step.coalesceKey).toBe(`${block === 'path' ? 'tnpath' : 'tnctrl'}:a:0`);
	});
});

describe('deleting a node', () => {
	it('retargets first, then removes each source’s routes from the highest index down, and the node last', () => {
		const network = tradeNetworkModel(
			{
				map_width: 200,
				map_height: 100,
				nodes: [node('x', [1], [route('t'), route('y'), route('t'), route('t')]), node('y', [2], [route('t')]), node('t', [3], [route('x')])]
			},
			[]
		);
		const target = findNode(network, 't')!;
		const step = deleteNodeStep(network, target, 'Target', [
			{ from: 'x', index: 0, retarget: null },
			{ from: 'x', index: 2, retarget: 'y' },
			{ from: 'x', index: 3, retarget: null },
			{ from: 'y', index: 0, retarget: null }
		]);
		expect(step.label).toBe('Delete trade node Target');
		expect(step.edits).toEqual([
			{ kind: 'setScalar', file: NODE_FILE, path: ['x', 'outgoing#2', 'name'], value: 'y', quoted: true },
			{ kind: 'removeStatement', file: NODE_FILE, blockPath: ['x'], key: 'outgoing#3' },
			{ kind: 'removeStatement', file: NODE_FILE, blockPath: ['x'], key: 'outgoing#0' },
			{ kind: 'removeStatement', file: NODE_FILE, blockPath: ['y'], key: 'outgoing#0' },
			{ kind: 'removeStatement', file: NODE_FILE, blockPath: [], key: 't' }
		]);
		const after = tradeNetworkModel(network, step.edits);
		expect(after.nodes.map((n) => [n.key, n.outgoing.map((r) => r.target)])).toEqual([
			['x', ['y', 'y']],
			['y', []]
		]);
	});
});

it.each([
	{ points: 3, removed: true },
	{ points: 2, removed: false }
])('Delete on the map with $points control points removes the last: $removed', ({ points, removed }) => {
	const controls = ([[0, 10], [50, 20], [100, 30]] as [number, number][]).slice(0, points);
	const network = tradeNetworkModel({ map_width: 200, map_height: 100, nodes: [node('a', [1], [route('b', controls)]), node('b', [2])] }, []);
	const step = removeLastPointStep(network, { node: 'a', index: 0 });
	expect(step?.edits[0]).toEqual(removed ? { kind: 'setBlock', file: NODE_FILE, path: ['a', 'outgoing#0', 'control'], value: '0.000000 90.000000 50.000000 80.000000' } : undefined);
});
