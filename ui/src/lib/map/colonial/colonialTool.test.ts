// Tests of the colonial tool on one row of provinces 1..6 (6 the sea): colonial_north lists 1 2 3, colonial_south
// 3 4, and the mode data, like the core's, gives 3 to the last set that lists it.
import { describe, expect, it, vi } from 'vitest';
import type { Invoke } from '$lib/host';
import { NO_VALUE, type ModeGroup } from '../modes/modeData';
import { emptyColorOverrides } from '../modes/colorOverrides.svelte';
import { planRepaint, type ProvinceState } from '../modes/provinceStates';
import { at, toolHost } from '../surface/mapToolHost.fixture';
import { colonialOwnerMap, newEntryColor } from './colonialEdits';
import { REGION_FILE, REGION_PROJECT, regionData } from './colonialData.fixture';
import { ColonialState } from './colonialState.svelte';
import { colonialRepaint, ColonialTool } from './colonialTool';

const TRADE_FILE = 'common/trade_companies/00_trade_companies.txt';
const TRADE_PROJECT = 'common/trade_companies/zz_rktoolkit_trade_companies.txt';

function tradeData() {
	const data = regionData();
	data.kind = 'trade_companies';
	data.dir = 'common/trade_companies';
	data.project_file = TRADE_PROJECT;
	data.has_weight_tables = false;
	for (const entry of data.entries) entry.source_file = TRADE_FILE;
	return data;
}

function fixture(mode: 'colonial_regions' | 'trade_companies', selectedKey: string | null, invoke: Invoke = vi.fn() as never) {
	const groups: ModeGroup[] = [
		{ key: 'colonial_north', label: 'North', color: [10, 20, 30] },
		{ key: 'colonial_south', label: 'South', color: [200, 0, 0] }
	];
	const host = toolHost({ mode, ids: [1, 2, 3, 4, 5, 6], water: [6], groups, values: [NO_VALUE, 0, 0, 1, 1] });
	const colonial = new ColonialState(vi.fn() as never, host.queue);
	colonial.shown(mode, { colonialData: mode === 'colonial_regions' ? regionData() : tradeData(), issues: [] });
	const recorded = { added: [] as ModeGroup[], opened: [] as (string | null)[], notices: [] as string[], states: [] as (ReadonlyMap<number, ProvinceState> | null)[] };
	let selected = selectedKey;
	Object.defineProperty(host, 'selectedKey', { get: () => selected });
	host.addGroup = (group) => {
		recorded.added.push(group);
		groups.push(group);
		selected = group.key;
	};
	host.notice = (text) => recorded.notices.push(text);
	host.openGroup = (key) => recorded.opened.push(key);
	host.showModeStates = (states) => recorded.states.push(states);
	return { host, colonial, recorded, tool: new ColonialTool(host, colonial, invoke, 1) };
}

function paint(tool: ColonialTool, from: number, to: number) {
	tool.press(at(from));
	tool.drag(at(to));
	tool.release(at(to));
}

const scaffold: Invoke = ((_command: string, args: Record<string, unknown>) =>
	Promise.resolve(`${args.key} = {\n\tprovinces = {\n\t\t${(args.provinces as number[]).join(' ')}\n\t}\n\tnames = {\n\t\tname = "${args.nameKey}"\n\t}\n}`)) as never;

describe('ColonialTool brushes', () => {
	it('an Add stroke over the row is one step: moves from the first owner, adds the unowned, skips its own and the sea', () => {
		const { host, tool } = fixture('colonial_regions', 'colonial_south');
		tool.arm('col_add');
		paint(tool, 0, 5);
		const move = (id: string) => ({ kind: 'listMove', fromFile: REGION_FILE, fromPath: ['colonial_north', 'provinces'], toFile: REGION_FILE, toPath: ['colonial_south', 'provinces'], id });
		expect(host.queue.composites).toEqual([
			{
				label: 'Add provinces to colonial_south',
				edits: [move('1'), move('2'), move('3'), { kind: 'addId', file: REGION_FILE, listPath: ['colonial_south', 'provinces'], id: '5' }]
			}
		]);
	});

	it('a Remove stroke takes out only the selected set’s provinces', () => {
		const { host, tool } = fixture('trade_companies', 'colonial_north');
		tool.arm('col_remove');
		paint(tool, 2, 5);
		expect(host.queue.serialize()).toEqual([{ kind: 'removeId', file: TRADE_FILE, listPath: ['colonial_north', 'provinces'], id: '3' }]);
		expect(host.queue.composites[0].label).toBe('Remove provinces from colonial_north');
	});

	it('offers no brush without a selected set', () => {
		const { host, tool } = fixture('colonial_regions', null);
		tool.arm('col_add');
		paint(tool, 0, 5);
		expect([tool.view().armed, host.queue.composites]).toEqual([null, []]);
	});
});

describe('colonial repaint', () => {
	it('draws a province listed by two sets as the first’s, so hover and click select the first', () => {
		const { host } = fixture('colonial_regions', null);
		const data = regionData();
		const [states, colors] = colonialRepaint(host.modeData!, data, colonialOwnerMap(data), null);
		expect([...states]).toEqual([[3, { family: 'key', key: 'colonial_north' }]]);
		expect(colors.size).toBe(0);
		const plan = planRepaint(
			{ mode: 'colonial_regions', data: host.modeData!, groupIndex: new Map([['colonial_north', 0], ['colonial_south', 1]]), rows: null, colors: emptyColorOverrides(), keyColors: colors },
			states
		);
		expect([...plan.pendingValues]).toEqual([[3, 0]]);
		expect(plan.overrides.get(3)).toEqual([10, 20, 30]);
	});

	it('gives every province of a recoloured set its shown colour, and the stroke’s owners win over the data', () => {
		const { host } = fixture('colonial_regions', null);
		const data = regionData();
		data.entries[1].color = [1, 2, 3];
		const [states, colors] = colonialRepaint(host.modeData!, data, colonialOwnerMap(data), new Map([[1, null]]));
		expect([...states.keys()]).toEqual([1, 3]);
		expect([...colors]).toEqual([['colonial_south', [1, 2, 3]]]);
	});
});

describe('ColonialTool create', () => {
	it('waits through a sea click, then creates Québec from an owned province: the removeId first, then a second Québec', async () => {
		const { host, tool, recorded } = fixture('colonial_regions', null, scaffold);
		tool.arm('col_create');
		expect(tool.click(at(5))).toBe(true);
		expect(tool.view().pending).toBeNull();
		tool.click(at(3));
		expect(tool.view().pending?.province).toBe(4);
		await tool.accept(' Québec ');
		expect(host.queue.composites.map((c) => c.label)).toEqual(['Create colonial Québec']);
		expect(host.queue.serialize().map((edit) => edit.kind)).toEqual(['removeId', 'appendText', 'locOverride']);
		expect(host.queue.serialize()[0]).toEqual({ kind: 'removeId', file: REGION_FILE, listPath: ['colonial_south', 'provinces'], id: '4' });
		expect(host.queue.serialize()[1]).toMatchObject({ file: REGION_PROJECT });
		expect(host.queue.serialize()[2]).toEqual({ kind: 'locOverride', key: 'COLONIAL_QUE_BEC_Name', value: 'Québec' });
		expect(recorded.added).toEqual([{ key: 'colonial_que_bec', label: 'Québec', color: newEntryColor('colonial_que_bec') }]);
		expect(recorded.opened).toEqual(['colonial_que_bec']);

		const again = fixture('colonial_regions', null, scaffold);
		again.host.queue.push(host.queue.composites[0]);
		again.tool.arm('col_create');
		again.tool.click(at(4));
		await again.tool.accept('Québec');
		expect(again.recorded.added.map((group) => group.key)).toEqual(['colonial_que_bec_2']);
	});

	it('names a trade company made with an empty name "New Trade Company"', async () => {
		const invoke = vi.fn(scaffold);
		const { host, tool } = fixture('trade_companies', null, invoke as never);
		tool.arm('col_create');
		tool.click(at(4));
		await tool.accept('');
		expect(invoke.mock.calls[0]).toEqual([
			'scaffold_colonial_block',
			{ kind: 'trade_companies', key: 'trade_company_new_trade_company', provinces: [5], nameKey: 'TRADE_COMPANY_NEW_TRADE_COMPANY_Name' }
		]);
		expect(host.queue.composites[0].label).toBe('Create trade_company New Trade Company');
		expect(host.queue.serialize().map((edit) => edit.kind)).toEqual(['appendText', 'locOverride']);
	});

	it('shows a scaffold failure and queues nothing', async () => {
		const { host, tool, recorded } = fixture('colonial_regions', null, (() => Promise.reject('Command scaffold_colonial_block not found')) as never);
		tool.arm('col_create');
		tool.click(at(0));
		await tool.accept('X');
		expect([host.queue.composites, recorded.notices, recorded.added]).toEqual([[], ['Command scaffold_colonial_block not found'], []]);
	});
});
