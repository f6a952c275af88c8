// Tests of the map highlight: which provinces take the selected, hovered, tool and member colours, and in
// which order one colour wins over another.
import { describe, expect, it } from 'vitest';
import { fillDevelopmentHighlight, fillGroupHighlight, HIGHLIGHT_COLORS, HIGHLIGHT_TABLE_SIZE, packRgba, type GroupHighlight } from './highlight';
import { NO_VALUE } from '../modes/modeData';
import { categoricalModeData } from '../modes/modeData.fixture';
import type { PoliticalRow, PoliticalRows } from '../modes/politicalRows';

const SELECTED = packRgba(HIGHLIGHT_COLORS.selected);
const HOVERED = packRgba(HIGHLIGHT_COLORS.hovered);
const TOOL = packRgba(HIGHLIGHT_COLORS.tool);
const MEMBER = packRgba(HIGHLIGHT_COLORS.member);
const ROUTE = packRgba(HIGHLIGHT_COLORS.route);
const UNASSIGNED = packRgba(HIGHLIGHT_COLORS.unassigned);

describe('packRgba', () => {
	it('lays the bytes out as r, g, b, a in memory, unsigned', () => {
		const table = new Uint32Array([packRgba([74, 109, 167, 255])]);
		expect(Array.from(new Uint8Array(table.buffer))).toEqual([74, 109, 167, 255]);
		expect(packRgba([0, 0, 0, 255])).toBe(0xff000000);
	});
});

/** The non-empty entries of a table by id. */
function marks(table: Uint32Array): Record<number, number> {
	const found: Record<number, number> = {};
	table.forEach((color, id) => {
		if (color !== 0) found[id] = color;
	});
	return found;
}

function row(id: number, water = false, wasteland = false): PoliticalRow {
	return { id, file: `history/provinces/${id}.txt`, owner: null, controller: null, cores: [], water, wasteland, base_tax: null, base_production: null, base_manpower: null };
}

// Ids 0..5: 1 and 2 in group 0 ("grain"), 3 in group 1 ("unknown#a"), 0, 4 and 5 without a group.
// Id 9 has a pending group 0 but lies past the values.
const DATA = categoricalModeData(['grain', 'unknown#a'], [NO_VALUE, 0, 0, 1, NO_VALUE, NO_VALUE]);
const ROWS: PoliticalRows = new Map([row(0), row(3), row(4, true), row(5, false, true)].map((r) => [r.id, r]));

function highlight(input: Partial<GroupHighlight>): { any: boolean; table: Uint32Array } {
	const data = input.data ?? DATA;
	const table = new Uint32Array(HIGHLIGHT_TABLE_SIZE).fill(7);
	const any = fillGroupHighlight(table, {
		mode: 'trade_goods',
		data,
		current: (id) => (id === 9 ? 0 : id < data.values.length ? data.values[id] : NO_VALUE),
		hovered: NO_VALUE,
		selected: NO_VALUE,
		toolSelection: new Set(),
		members: new Set(),
		unknownPicked: false,
		rows: ROWS,
		...input
	});
	return { any, table };
}

describe('fillGroupHighlight', () => {
	it.each<{ name: string; input: Partial<GroupHighlight>; marked: Record<number, number> }>([
		{ name: 'nothing hovered or selected', input: {}, marked: {} },
		{ name: 'the selected group', input: { selected: 0 }, marked: { 1: SELECTED, 2: SELECTED } },
		{ name: 'the hovered group', input: { hovered: 1 }, marked: { 3: HOVERED } },
		{ name: 'selected over hovered', input: { selected: 0, hovered: 0 }, marked: { 1: SELECTED, 2: SELECTED } },
		{ name: 'both groups', input: { selected: 0, hovered: 1 }, marked: { 1: SELECTED, 2: SELECTED, 3: HOVERED } },
		{ name: 'a pending group', input: { selected: 1, current: (id) => (id === 2 ? 1 : DATA.values[id]) }, marked: { 2: SELECTED, 3: SELECTED } },
		{ name: 'the tool selection over the selected group', input: { selected: 0, toolSelection: new Set([2, 4]) }, marked: { 1: SELECTED, 2: TOOL, 4: TOOL } },
		{ name: 'NO_VALUE as the selected and hovered group matches nothing', input: { selected: NO_VALUE, hovered: NO_VALUE, toolSelection: new Set([1]) }, marked: { 1: TOOL } },
		{ name: 'an id past the values is not marked, pending or in the tool selection', input: { selected: 0, toolSelection: new Set([10]) }, marked: { 1: SELECTED, 2: SELECTED } },
		{
			name: 'unknown picked: land without a good and the unknown goods',
			input: { unknownPicked: true },
			marked: { 0: SELECTED, 3: SELECTED }
		},
		{ name: 'unknown picked with a group selected: only that group', input: { unknownPicked: true, selected: 0 }, marked: { 1: SELECTED, 2: SELECTED } },
		{ name: 'unknown picked outside trade goods: nothing', input: { mode: 'culture', unknownPicked: true }, marked: {} },
		{ name: 'unknown picked without rows: only the unknown goods', input: { unknownPicked: true, rows: null }, marked: { 3: SELECTED } },
		{ name: 'members in political, under the other colours', input: { mode: 'political', hovered: 0, members: new Set([2, 4]) }, marked: { 1: HOVERED, 2: HOVERED, 4: MEMBER } },
		{ name: 'members under the tool selection and the selected group', input: { mode: 'political', selected: 0, toolSelection: new Set([4]), members: new Set([1, 3, 4]) }, marked: { 1: SELECTED, 2: SELECTED, 3: MEMBER, 4: TOOL } },
		{ name: 'a member past the values', input: { mode: 'political', members: new Set([9]) }, marked: { 9: MEMBER } },
		{ name: 'members outside political: nothing', input: { mode: 'religion', members: new Set([2, 4]) }, marked: {} },
		{ name: 'a route’s path over the selected node and the tool selection', input: { mode: 'trade_nodes', selected: 0, toolSelection: new Set([1]), route: new Set([2, 4]) }, marked: { 1: TOOL, 2: ROUTE, 4: ROUTE } },
		{ name: 'a route alone', input: { mode: 'trade_nodes', route: new Set([3]) }, marked: { 3: ROUTE } },
		{ name: 'provinces without a node', input: { mode: 'trade_nodes', unassigned: true, hovered: 1, toolSelection: new Set([4]) }, marked: { 0: UNASSIGNED, 3: HOVERED, 4: TOOL, 5: UNASSIGNED } }
	])('$name', ({ input, marked }) => {
		const { any, table } = highlight(input);
		expect(marks(table)).toEqual(marked);
		expect(any).toBe(Object.keys(marked).length > 0);
	});
});

describe('fillDevelopmentHighlight', () => {
	it.each<{ name: string; tool: number[]; selected: number; hovered: number; marked: Record<number, number> }>([
		{ name: 'nothing', tool: [], selected: NO_VALUE, hovered: NO_VALUE, marked: {} },
		{ name: 'each its own colour', tool: [1], selected: 2, hovered: 3, marked: { 1: TOOL, 2: SELECTED, 3: HOVERED } },
		{ name: 'the tool over the selected province', tool: [2], selected: 2, hovered: NO_VALUE, marked: { 2: TOOL } },
		{ name: 'the tool over the hovered province', tool: [3], selected: NO_VALUE, hovered: 3, marked: { 3: TOOL } },
		{ name: 'selected over hovered', tool: [], selected: 4, hovered: 4, marked: { 4: SELECTED } }
	])('$name', ({ tool, selected, hovered, marked }) => {
		const table = new Uint32Array(HIGHLIGHT_TABLE_SIZE).fill(7);
		const any = fillDevelopmentHighlight(table, { toolSelection: new Set(tool), selectedProvince: selected, hoveredProvince: hovered });
		expect(marks(table)).toEqual(marked);
		expect(any).toBe(Object.keys(marked).length > 0);
	});
});
