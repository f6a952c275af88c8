// Tests of the launcher's entity lists: which command each kind loads, how its answer becomes items, and the
// labels of straits without a comment.
import { describe, expect, it } from 'vitest';
import { adjacencyLabel } from '$lib/map/adjacency/adjacencyView';
import type { ProviderInvoke } from '$lib/workspace/entitySearchProviders';
import type { ViewKind } from '$lib/workspace/viewRef';
import { VIEW_CATALOG } from './viewRows';

const PROJECT = { installPath: '/game', modPath: '/mods/m' };

function answering(answers: Record<string, (args: Record<string, unknown>) => unknown>) {
	const calls: [string, Record<string, unknown>][] = [];
	const call: ProviderInvoke = async <T>(command: string, args: Record<string, unknown>) => {
		calls.push([command, args]);
		const answer = answers[command];
		if (!answer) throw `Command ${command} not found`;
		return answer(args) as T;
	};
	return { call, calls };
}

async function load(kind: ViewKind, answers: Record<string, (args: Record<string, unknown>) => unknown>) {
	const { call, calls } = answering(answers);
	const items = await VIEW_CATALOG.entry(kind).search!.load(call, PROJECT);
	return { items, calls };
}

describe('entity search providers', () => {
	it('exist for exactly the ten entity kinds', () => {
		const entityKinds = VIEW_CATALOG.groups[0].kinds;
		expect(VIEW_CATALOG.kinds().filter((kind) => VIEW_CATALOG.entry(kind).search !== undefined).sort()).toEqual([...entityKinds].sort());
		expect(entityKinds.every((kind) => VIEW_CATALOG.entry(kind).minSize.w === 320)).toBe(true);
	});

	it.each([
		{
			kind: 'country',
			command: 'list_countries',
			answer: [{ tag: 'SWE', name: 'Sweden', color: null }],
			item: { id: 'SWE', label: 'Sweden', hint: 'SWE', view: { kind: 'country', tag: 'SWE' } }
		},
		{
			kind: 'province',
			command: 'list_provinces',
			answer: [{ id: 151, name: 'Konstantiniyye' }],
			item: { id: '151', label: 'Konstantiniyye', hint: '#151', view: { kind: 'province', id: 151 } }
		},
		{
			kind: 'religion',
			command: 'list_religions',
			answer: [{ key: 'catholic', name: 'Catholic', group: 'christian', group_name: 'Christian', color: [1, 2, 3] }],
			item: { id: 'catholic', label: 'Catholic', hint: 'Christian', view: { kind: 'religion', key: 'catholic' } }
		},
		{
			kind: 'culture',
			command: 'list_cultures',
			answer: [{ key: 'swedish', name: 'Swedish', group: 'scandinavian', group_name: 'Scandinavian', color: null }],
			item: { id: 'swedish', label: 'Swedish', hint: 'Scandinavian', view: { kind: 'culture', key: 'swedish' } }
		},
		{
			kind: 'trade-node',
			command: 'get_trade_network',
			answer: { map_width: 1, map_height: 1, nodes: [{ key: 'baltic_sea', name: 'Baltic Sea', members: [1, 2, 3] }] },
			item: { id: 'baltic_sea', label: 'Baltic Sea', hint: '3 provinces', view: { kind: 'trade-node', key: 'baltic_sea' } }
		},
		{
			kind: 'area',
			command: 'get_geo_network',
			answer: { areas: [{ key: 'uppland_area', name: 'Uppland', provinces: [1, 2] }], regions: [] },
			item: { id: 'uppland_area', label: 'Uppland', hint: '2 provinces', view: { kind: 'area', key: 'uppland_area' } }
		},
		{
			kind: 'region',
			command: 'get_geo_network',
			answer: { areas: [], regions: [{ key: 'scandinavia_region', name: 'Scandinavia', areas: ['a', 'b', 'c', 'd'] }] },
			item: { id: 'scandinavia_region', label: 'Scandinavia', hint: '4 areas', view: { kind: 'region', key: 'scandinavia_region' } }
		},
		{
			kind: 'adjacency',
			command: 'get_adjacencies',
			answer: { rows: [{ from: 1, to: 2, kind: 'sea', through: 3, startX: 0, startY: 0, stopX: 0, stopY: 0, comment: ' Øresund ' }], waterIds: [] },
			item: { id: '0', label: 'Øresund', hint: 'sea', view: { kind: 'adjacency', index: 0 } }
		}
	] as const)('$kind loads $command with the project', async ({ kind, command, answer, item }) => {
		const { items, calls } = await load(kind, { [command]: () => answer });
		expect(calls).toEqual([[command, { installPath: '/game', modPath: '/mods/m' }]]);
		expect(items).toEqual([item]);
	});

	it('colonial asks for both kinds at once and lists regions before companies', async () => {
		const { call, calls } = answering({
			get_colonial_data: (args) => ({ kind: args.kind, entries: [{ key: `${args.kind}_1`, name: `${args.kind} one` }] })
		});
		const pending = VIEW_CATALOG.entry('colonial').search!.load(call, PROJECT);
		expect(calls.map(([, args]) => args.kind)).toEqual(['colonial_regions', 'trade_companies']);
		expect(await pending).toEqual([
			{ id: 'colonial_regions:colonial_regions_1', label: 'colonial_regions one', hint: 'Colonial region', view: { kind: 'colonial', colonialKind: 'colonial_regions', key: 'colonial_regions_1' } },
			{ id: 'trade_companies:trade_companies_1', label: 'trade_companies one', hint: 'Trade company', view: { kind: 'colonial', colonialKind: 'trade_companies', key: 'trade_companies_1' } }
		]);
	});

	it('climate has its two slots without a command', async () => {
		const { items, calls } = await load('climate', {});
		expect(calls).toEqual([]);
		expect(items.map((item) => [item.id, item.label, item.hint, item.view])).toEqual([
			['climate', 'Climate zones', 'tropical · arid · arctic', { kind: 'climate', key: 'climate' }],
			['winter', 'Winter severity', 'mild · normal · severe', { kind: 'climate', key: 'winter' }]
		]);
	});

	it('a command that is not there rejects with its error text', async () => {
		await expect(load('province', {})).rejects.toBe('Command list_provinces not found');
	});
});

describe('adjacencyLabel', () => {
	it.each([
		{ comment: 'Strait of Gibraltar', label: 'Strait of Gibraltar' },
		{ comment: '', label: '12 → 34' },
		{ comment: '   ', label: '12 → 34' }
	])('"$comment" reads "$label"', ({ comment, label }) => {
		expect(adjacencyLabel({ from: 12, to: 34, comment })).toBe(label);
	});
});
