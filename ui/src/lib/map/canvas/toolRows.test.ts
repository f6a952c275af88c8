// Tests of the canvas's reading of its tool rows: what it mounts for a mode, every row once for the loops, and the
// after-save's colours painting only the data the save found while the row's own mode shows.
import { describe, expect, it } from 'vitest';
import type { Component } from 'svelte';
import type { Rgb } from '$lib/edits/typedEdit';
import type { ModeData } from '../modes/modeData';
import type { MapToolProps, MapToolRow, MapTools } from '../surface/mapTool';
import type { Session } from '$lib/session/sessionContext';
import { everyTool, savedFor, shownTools, toolOf, type SavedCanvas } from './toolRows';

const row = (): MapToolRow => ({ component: (() => {}) as unknown as Component<MapToolProps> });
const climate = row();
const TOOLS: MapTools = {
	icons: row(),
	byName: {
		history: row(),
		development: row(),
		climate,
		terrain: row(),
		provinceColors: row(),
		geography: row(),
		adjacency: row(),
		trade: row(),
		colonial: row()
	}
};
const { byName } = TOOLS;

describe('the rows a mode shows', () => {
	it.each([
		{ mode: 'trade_goods', tool: byName.history, icons: true },
		{ mode: 'trade_nodes', tool: byName.trade, icons: true },
		{ mode: 'development', tool: byName.development, icons: true },
		{ mode: 'areas', tool: byName.geography },
		{ mode: 'regions', tool: byName.geography },
		{ mode: 'winter', tool: climate },
		{ mode: 'provinces', tool: byName.adjacency },
		{ mode: 'terrain', tool: null },
		{ mode: 'no_such_mode', tool: null }
	])('$mode: its tool, over its icon layer when it has one', ({ mode, tool, icons = false }) => {
		expect(toolOf(TOOLS, mode)).toBe(tool);
		expect(shownTools(TOOLS, mode)).toEqual([...(icons ? [TOOLS.icons] : []), ...(tool ? [tool] : [])]);
	});

	it('are each named once for the loops, a row under two names too', () => {
		const shared: MapTools = { ...TOOLS, byName: { ...byName, terrain: climate } };
		const rows = everyTool(shared);
		expect(rows).toHaveLength(new Set(rows).size);
		expect(rows).toContain(TOOLS.icons);
		expect(rows).toContain(climate);
		expect(rows).not.toContain(byName.terrain);
	});
});

describe("a row's after-save colours", () => {
	const data = { kind: 'categorical', values: new Uint16Array(1), groups: [] } as unknown as ModeData;
	const groupIndex = new Map([['uppland_area', 0]]);
	const fresh = new Map<number, Rgb>([[3, [1, 2, 3]]]);

	function adopt(row: MapToolRow, shown: { mode: string; data: ModeData | null }, current: boolean, colors: Map<number, Rgb>) {
		const seen = { asked: [] as string[], committed: [] as Map<number, Rgb>[], changed: 0 };
		const canvas: SavedCanvas = {
			current: () => current,
			shown: () => ({ ...shown, groupIndex }),
			commit: (painted) => seen.committed.push(painted),
			changed: () => seen.changed++
		};
		const saved = savedFor(TOOLS, row, { session: {} as Session, folder: '/mod', date: null }, canvas);
		expect([saved.folder, saved.date]).toEqual(['/mod', null]);
		saved.adoptColors((mode, given, index) => {
			expect([given, index]).toEqual([data, groupIndex]);
			seen.asked.push(mode);
			return colors;
		});
		return seen;
	}

	it.each([
		{ name: 'paint the data of its own mode', row: byName.geography, mode: 'regions', seen: { asked: ['regions'], committed: [fresh], changed: 1 } },
		{ name: 'leave another row’s mode alone', row: byName.geography, mode: 'trade_nodes', seen: { asked: [], committed: [], changed: 0 } },
		{ name: 'leave data a later load replaced', row: byName.trade, mode: 'trade_nodes', current: false, seen: { asked: [], committed: [], changed: 0 } },
		{ name: 'need data with its layer', row: byName.colonial, mode: 'colonial_regions', data: null, seen: { asked: [], committed: [], changed: 0 } },
		{ name: 'without a change still tell the tools', row: byName.trade, mode: 'trade_nodes', colors: new Map(), seen: { asked: ['trade_nodes'], committed: [], changed: 1 } }
	])('$name', ({ row, mode, current = true, data: shownData = data, colors = fresh, seen }) => {
		expect(adopt(row, { mode, data: shownData }, current, colors)).toEqual(seen);
	});
});
