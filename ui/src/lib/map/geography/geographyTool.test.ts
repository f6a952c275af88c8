// Tests of the areas and regions tool on a small map: strokes as one step each, the whole area of a region
// stroke, the pending colours, and new areas and regions from a clicked province.
import { describe, expect, it, vi } from 'vitest';
import { EditQueue } from '$lib/edits/EditQueue';
import type { Invoke } from '$lib/host';
import { row } from '../brushes/brushRules.fixture';
import { smallNetwork } from './geographyModel.fixture';
import { GeographyState } from './geographyState.svelte';
import { GeographyTool } from './geographyTool';
import type { MapPointer, MapToolHost } from '../surface/mapTool';
import { NO_VALUE, type ModeData, type ModeGroup } from '../modes/modeData';
import type { ProvinceState } from '../modes/provinceStates';

// One row of provinces 1, 2 (area a), 3 (area b), 4 (area c) and the sea 5, one map pixel each; a and b lie in
// region r, c in none.
const IDS = [1, 2, 3, 4, 5];

interface Setup {
	mode: 'areas' | 'regions';
	selectedKey: string | null;
}

function fixture({ mode, selectedKey }: Setup) {
	const queue = new EditQueue();
	const geography = new GeographyState(vi.fn() as never, queue);
	const groups: ModeGroup[] = (mode === 'areas' ? ['a', 'b', 'c'] : ['r']).map((key) => ({ key, label: key, color: [9, 9, 9] }));
	const keyOf: Record<number, string> = mode === 'areas' ? { 1: 'a', 2: 'a', 3: 'b', 4: 'c' } : { 1: 'r', 2: 'r', 3: 'r' };
	const values = new Uint16Array(6).fill(NO_VALUE);
	for (const [id, key] of Object.entries(keyOf)) values[Number(id)] = groups.findIndex((g) => g.key === key);
	const data: ModeData = { kind: 'categorical', groups, maxId: 5, valueScale: null, values, stripes: [] };
	geography.shown(mode, { geoNetwork: smallNetwork(), issues: [] });
	const recorded = { modeStates: [] as (ReadonlyMap<number, ProvinceState> | null)[], notices: [] as string[], added: [] as ModeGroup[] };
	let selected = selectedKey;
	const host = {
		mode,
		queue,
		modeData: data,
		raster: { width: 5, height: 1, ids: new Uint16Array(IDS) },
		rows: new Map(IDS.map((id) => [id, row({ id, water: id === 5 })])),
		transform: { scale: 1, offsetX: 0, offsetY: 0 },
		get selectedKey() {
			return selected;
		},
		provinceAt: (x: number) => IDS[Math.floor(x)] ?? NO_VALUE,
		setToolSelection: () => {},
		showModeStates: (states: ReadonlyMap<number, ProvinceState> | null) => recorded.modeStates.push(states),
		notice: (text: string) => recorded.notices.push(text),
		addGroup: (group: ModeGroup) => {
			recorded.added.push(group);
			groups.push(group);
			selected = group.key;
		},
		subscribe: () => () => {}
	} as unknown as MapToolHost;
	return { queue, geography, host, recorded };
}

const at = (x: number): MapPointer => ({ x: x + 0.5, y: 0.5, mapX: x + 0.5, mapY: 0.5, shiftKey: false });

/** Answers the scaffold commands as the core formats them. */
const scaffolds: Invoke = ((command: string, args: Record<string, unknown>) =>
	Promise.resolve(
		command === 'scaffold_area_block'
			? `${args.key} = {\n\t${(args.provinces as number[]).join(' ')}\n}`
			: `${args.key} = {\n\tareas = {\n\t\t${args.firstArea}\n\t}\n}`
	)) as never;

function paint(tool: GeographyTool, from: number, to: number) {
	tool.press(at(from));
	tool.drag(at(to));
	tool.release(at(to));
}

describe('GeographyTool brushes', () => {
	it('an area stroke from the sea over its own province and two others is one step moving those two', () => {
		const { queue, geography, host } = fixture({ mode: 'areas', selectedKey: 'c' });
		const tool = new GeographyTool(host, geography, scaffolds, 1);
		tool.arm('area_add');
		paint(tool, 4, 1);
		expect(queue.composites.map((c) => [c.label, c.edits.map((e) => e.kind)])).toEqual([['Add provinces to c', ['listMove', 'listMove']]]);
		expect(geography.working?.areas.map((a) => [a.key, a.provinces])).toEqual([
			['a', [1]],
			['b', []],
			['c', [4, 3, 2]]
		]);
	});

	it('a region stroke over two provinces of one area queues one edit and repaints the whole area', () => {
		const { queue, geography, host, recorded } = fixture({ mode: 'regions', selectedKey: 'r' });
		const tool = new GeographyTool(host, geography, scaffolds, 1);
		tool.arm('region_remove');
		tool.press(at(0));
		// Mid-stroke both provinces of area a show as region-less.
		const shown = recorded.modeStates.at(-1);
		expect([shown?.get(1), shown?.get(2)]).toEqual([
			{ family: 'key', key: null },
			{ family: 'key', key: null }
		]);
		tool.drag(at(1));
		tool.release(at(1));
		expect(queue.composites.map((c) => c.edits)).toEqual([[{ kind: 'removeId', file: 'map/region.txt', listPath: ['r', 'areas'], id: 'a' }]]);
	});

	it('disarms its brush when the selection is cleared', async () => {
		const { geography, host } = fixture({ mode: 'areas', selectedKey: 'a' });
		const subscribers: (() => void)[] = [];
		Object.assign(host, { subscribe: (listener: () => void) => (subscribers.push(listener), () => {}) });
		const tool = new GeographyTool(host, geography, scaffolds, 1);
		tool.start();
		tool.arm('area_add');
		host.clearSelection = () => {};
		Object.defineProperty(host, 'selectedKey', { get: () => null });
		subscribers.forEach((listener) => listener());
		await Promise.resolve();
		expect(tool.view().armed).toBeNull();
		expect(tool.view().tools).toEqual(['area_create']);
	});
});

describe('GeographyTool create tools', () => {
	it('two areas named "New Area" get the keys new_area_area and new_area_area_2', async () => {
		const { queue, geography, host, recorded } = fixture({ mode: 'areas', selectedKey: null });
		const tool = new GeographyTool(host, geography, scaffolds, 1);
		for (const x of [0, 3]) {
			tool.arm('area_create');
			expect(tool.click(at(x))).toBe(true);
			await tool.accept('New Area');
			Object.defineProperty(host, 'selectedKey', { get: () => null, configurable: true });
		}
		expect(recorded.added.map((g) => g.key)).toEqual(['new_area_area', 'new_area_area_2']);
		expect(queue.composites.map((c) => [c.label, c.edits.map((e) => e.kind)])).toEqual([
			['Create area New Area', ['removeId', 'appendText', 'locOverride']],
			['Create area New Area', ['removeId', 'appendText', 'locOverride']]
		]);
		expect(geography.working?.areas.slice(-2).map((a) => [a.key, a.provinces])).toEqual([
			['new_area_area', [1]],
			['new_area_area_2', [4]]
		]);
	});

	it.each([
		['the sea', 4],
		['outside the map', 9]
	])('a click on %s opens no name box', (_, x) => {
		const { geography, host } = fixture({ mode: 'areas', selectedKey: null });
		const tool = new GeographyTool(host, geography, scaffolds, 1);
		tool.arm('area_create');
		expect(tool.click(at(x))).toBe(true);
		expect(tool.view().pending).toBeNull();
	});

	it('a region from a province without area queues nothing and says why', async () => {
		const { queue, geography, host, recorded } = fixture({ mode: 'regions', selectedKey: null });
		const tool = new GeographyTool(host, geography, scaffolds, 1);
		geography.base = { ...smallNetwork(), areas: smallNetwork().areas.filter((a) => a.key !== 'c') };
		tool.arm('region_create');
		tool.click(at(3));
		await tool.accept('East');
		expect(recorded.notices).toEqual(['That province has no area — assign it to an area first (Areas mode).']);
		expect(queue.composites).toEqual([]);
	});

	it('a region takes the clicked province\'s area from its old region', async () => {
		const { queue, geography, host, recorded } = fixture({ mode: 'regions', selectedKey: null });
		const tool = new GeographyTool(host, geography, scaffolds, 1);
		tool.arm('region_create');
		tool.click(at(2));
		await tool.accept('East');
		expect(recorded.added.map((g) => g.key)).toEqual(['east_region']);
		expect(queue.composites[0].label).toBe('Create region East');
		expect(geography.working?.areas.find((a) => a.key === 'b')?.region).toBe('east_region');
	});
});
