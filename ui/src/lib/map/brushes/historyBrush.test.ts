// Tests of the history brush tool on a small map: strokes, the preview, the keys, wars, members and the
// trade-good pick.
import { describe, expect, it, vi } from 'vitest';
import { EditQueue, type EditComposite } from '$lib/edits/EditQueue';
import type { Invoke } from '$lib/host';
import { political, row } from './brushRules.fixture';
import { HistoryBrush } from './historyBrush';
import type { MapPointer, MapToolHost } from '../surface/mapTool';
import { ChangeSignal } from '$lib/kit/changeSignal';
import type { Rgb } from '$lib/edits/typedEdit';
import { PendingRepaint } from '../canvas/pendingRepaint';
import { baseKey, buildGroupIndex, NO_VALUE, type ModeData } from '../modes/modeData';
import type { PoliticalRows } from '../modes/politicalRows';
import { emptyColorOverrides } from '../modes/colorOverrides.svelte';
import type { ProvinceStates } from '../modes/provinceStates';
import type { OverrideColor } from '../modes/recolor';
import { toolHost } from '../surface/mapToolHost.fixture';

// The map: one row of provinces 1, 2, 3 (two pixels each) and the sea 4; each map pixel one canvas pixel.
//   x: 0 1 2 3 4 5 6 7
//      1 1 2 2 3 3 4 4
const IDS = [1, 1, 2, 2, 3, 3, 4, 4];

interface FakeHost extends MapToolHost {
	pushed: EditComposite[];
	/** The groups the tool selected, in order (null: none). */
	opened: (string | null)[];
	/** What the tool said of "no trade good" being picked, in order. */
	unknownPicks: boolean[];
	selections: Set<number>[];
	shownStates: (ProvinceStates | null)[];
	notify(): void;
}

interface HostSetup {
	mode?: string;
	selectedKey?: string | null;
	/** Province id → its group key in the mode data. */
	groupsOf?: Record<number, string>;
	rows?: Partial<Record<number, Parameters<typeof row>[0]>>;
	states?: ProvinceStates;
	shadowed?: Record<number, string[]>;
}

function fakeHost({ mode = 'political', selectedKey = 'AAA', groupsOf = {}, rows = {}, states = new Map(), shadowed = {} }: HostSetup = {}): FakeHost {
	const keys = [...new Set(Object.values(groupsOf))];
	const values = new Uint16Array(5).fill(NO_VALUE);
	for (const [id, key] of Object.entries(groupsOf)) values[Number(id)] = keys.indexOf(key);
	const data: ModeData = { kind: 'categorical', groups: keys.map((key) => ({ key, label: key, color: [1, 2, 3] })), maxId: 4, valueScale: null, values, stripes: [] };
	const politicalRows: PoliticalRows = new Map(
		[1, 2, 3, 4].map((id) => [id, row({ id, file: `history/provinces/${id} - P.txt`, water: id === 4, ...rows[id] })])
	);
	const listeners = new Set<() => void>();
	const host: FakeHost = {
		installPath: '/game',
		modPath: '/mod',
		queue: new EditQueue(),
		mode,
		modeData: data,
		raster: { width: 8, height: 1, ids: Uint16Array.from(IDS) },
		image: null,
		rows: politicalRows,
		states,
		viewDate: '1444.11.11',
		startDate: '1444.11.11',
		transform: { scale: 1, offsetX: 0, offsetY: 0 },
		size: { width: 0, height: 0 },
		selectedKey,
		centroids: () => null,
		provinceAt: (x, y) => (y >= 0 && y < 1 && x >= 0 && x < 8 ? IDS[Math.floor(x)] : NO_VALUE),
		setToolSelection: (ids) => host.selections.push(new Set(ids)),
		showStrokeStates: (shown) => host.shownStates.push(shown === null ? null : new Map(shown)),
		clearSelection: () => {},
		redraw: () => {},
		pushStroke: (composite) => host.pushed.push(composite),
		notice: () => {},
		addTool: () => () => {},
		shadowedKeys: (id) => new Set(shadowed[id] ?? []),
		sideData: () => undefined,
		setToolOverrides: () => {},
		setToolHighlight: () => {},
		showModeStates: () => {},
		addGroup: () => {},
		openGroup: (key) => host.opened.push(key),
		openView: () => {},
		setRouteHighlight: () => {},
		setUnknownPicked: (picked) => host.unknownPicks.push(picked),
		subscribe(listener) {
			listeners.add(listener);
			return () => listeners.delete(listener);
		},
		pushed: [],
		opened: [],
		unknownPicks: [],
		selections: [],
		shownStates: [],
		notify: () => listeners.forEach((listener) => listener())
	};
	return host;
}

/** The tool selection the host shows now. */
const lastSelection = (host: FakeHost) => host.selections.at(-1) ?? new Set<number>();

/** A pointer at the middle of map pixel x. */
const at = (x: number): MapPointer => ({ x: x + 0.5, y: 0.5, mapX: x + 0.5, mapY: 0.5, shiftKey: false });

/** Answers `get_wars` and `get_hre_members` as given; a missing answer fails as a missing command does. */
function fakeInvoke(answers: { wars?: unknown; members?: unknown } = {}): Invoke & ReturnType<typeof vi.fn> {
	return vi.fn((command: string) => {
		const answer = command === 'get_wars' ? answers.wars : command === 'get_hre_members' ? answers.members : undefined;
		return answer === undefined ? Promise.reject(`Command ${command} not found`) : Promise.resolve(answer);
	}) as never;
}

/** A started tool of size 1 on the host, after its loads have answered. */
async function startedBrush(host: FakeHost, invoke = fakeInvoke()): Promise<HistoryBrush> {
	const brush = new HistoryBrush(host, invoke, 1);
	brush.start();
	await new Promise((resolve) => setTimeout(resolve, 0));
	return brush;
}

const insert = (id: number, statement: string) => ({ kind: 'insertStatement', file: `history/provinces/${id} - P.txt`, blockPath: [], statement });

/** A `get_wars` answer: AAA attacks BBB. */
const AAA_FIGHTS_BBB = [
	{
		active_at_date: true,
		participants: [
			{ tag: 'AAA', side: 'attacker', join_date: '1440.1.1', leave_date: null },
			{ tag: 'BBB', side: 'defender', join_date: '1440.1.1', leave_date: null }
		]
	}
];

describe('HistoryBrush', () => {
	it('paints a stroke over three provinces as one step, repainting as it goes, and leaves the sea', async () => {
		const host = fakeHost();
		const brush = await startedBrush(host);
		brush.arm('add_province');
		brush.hover(at(0));
		expect(lastSelection(host)).toEqual(new Set([1]));
		expect(brush.press(at(0))).toBe(true);
		// The press clears the preview and paints the province under it at once.
		expect(lastSelection(host)).toEqual(new Set());
		expect([...(host.shownStates.at(-1)?.keys() ?? [])]).toEqual([1]);
		brush.drag(at(7));
		expect(host.pushed).toEqual([]);
		brush.release(at(7));
		expect(host.pushed).toEqual([
			{
				label: 'Add provinces to AAA',
				edits: [1, 2, 3].flatMap((id) => [insert(id, 'owner = AAA'), insert(id, 'controller = AAA'), insert(id, 'add_core = AAA')])
			}
		]);
		expect(host.shownStates.at(-1)).toBeNull();
	});

	it('previews at the release without the provinces the stroke just painted, before and after the queue shows them', async () => {
		const host = fakeHost();
		const brush = await startedBrush(host);
		brush.arm('add_province');
		brush.press(at(0));
		brush.drag(at(2));
		brush.release(at(2));
		expect(lastSelection(host)).toEqual(new Set());
		// The canvas's rebuild: the queue's states now hold the step.
		(host as { states: ProvinceStates }).states = new Map(host.shownStates.findLast((shown) => shown !== null));
		brush.hover(at(4));
		expect(lastSelection(host)).toEqual(new Set([3]));
		brush.hover(at(2));
		expect(lastSelection(host)).toEqual(new Set());
	});

	it('reads a province’s pending state before its row, and pushes nothing when nothing changes', async () => {
		const host = fakeHost({ states: new Map([[2, political('AAA', 'AAA', ['AAA'])]]) });
		const brush = await startedBrush(host);
		brush.arm('add_province');
		brush.press(at(2));
		brush.release(null);
		expect(host.pushed).toEqual([]);
		expect(host.shownStates).toEqual([]);
	});

	it('ends the stroke the same way when the pointer leaves the canvas', async () => {
		const host = fakeHost({ mode: 'religion', selectedKey: 'catholic', groupsOf: { 1: 'sunni', 2: 'catholic' } });
		const brush = await startedBrush(host);
		brush.arm('paint_religion');
		brush.press(at(0));
		brush.drag(at(4));
		brush.release(null);
		expect(host.pushed.map((step) => step.label)).toEqual(['Paint catholic']);
		expect(host.pushed[0].edits).toEqual([
			{ kind: 'setScalar', file: 'history/provinces/1 - P.txt', path: ['religion'], value: 'catholic', quoted: false },
			insert(3, 'religion = catholic')
		]);
		// Off the canvas the cursor is hidden and the preview cleared.
		expect(brush.view().cursor).toBeNull();
		expect(lastSelection(host)).toEqual(new Set());
	});

	it('takes no press while unarmed or while its brush lacks a target', async () => {
		const host = fakeHost({ selectedKey: null });
		const brush = await startedBrush(host);
		expect(brush.press(at(0))).toBe(false);
		brush.arm('add_province');
		expect(brush.view().armed).toBeNull();
		brush.arm('hre_add');
		expect(brush.press(at(0))).toBe(true);
	});

	it('previews the provinces the resting brush would change, again after a resize by key, and clears it when disarmed', async () => {
		const host = fakeHost({ rows: { 2: { owner: 'AAA' } } });
		const brush = await startedBrush(host);
		brush.arm('add_province');
		brush.hover(at(2));
		expect(lastSelection(host)).toEqual(new Set());
		// Size 1 to 2: the disc at x = 2.5 now reaches pixel 1 of province 1 too.
		brush.brushStep(1);
		expect(brush.view().size).toBe(2);
		expect(lastSelection(host)).toEqual(new Set([1]));
		expect(brush.view().cursor).toEqual({ x: 2.5, y: 0.5 });
		expect(brush.cancel()).toBe(true);
		expect(brush.view().armed).toBeNull();
		expect(brush.view().cursor).toBeNull();
		expect(lastSelection(host)).toEqual(new Set());
		expect(brush.cancel()).toBe(false);
	});

	it('offers occupy while the country is at war, and occupies the enemy’s land only', async () => {
		const invoke = fakeInvoke({ wars: AAA_FIGHTS_BBB, members: { provinceIds: [] } });
		const host = fakeHost({ rows: { 1: { owner: 'BBB', controller: 'BBB' }, 2: { owner: 'CCC', controller: 'CCC' } } });
		const brush = await startedBrush(host, invoke);
		await vi.waitFor(() => expect(brush.view().tools).toContain('occupy'));
		expect(invoke).toHaveBeenCalledWith('get_wars', { installPath: '/game', modPath: '/mod', date: '1444.11.11', tag: 'AAA' });
		brush.arm('occupy');
		brush.press(at(0));
		brush.drag(at(5));
		brush.release(at(5));
		expect(host.pushed).toEqual([
			{ label: 'Occupy provinces as AAA', edits: [{ kind: 'setScalar', file: 'history/provinces/1 - P.txt', path: ['controller'], value: 'AAA', quoted: false }] }
		]);
	});

	it('asks for the wars again when the edited country changes, and disarms a brush the new one lacks', async () => {
		const invoke = fakeInvoke({ wars: AAA_FIGHTS_BBB, members: { provinceIds: [] } });
		const host = fakeHost();
		const brush = await startedBrush(host, invoke);
		await vi.waitFor(() => expect(brush.view().tools).toContain('occupy'));
		brush.arm('occupy');
		(host as { selectedKey: string | null }).selectedKey = 'DDD';
		host.notify();
		expect(invoke).toHaveBeenLastCalledWith('get_wars', { installPath: '/game', modPath: '/mod', date: '1444.11.11', tag: 'DDD' });
		await vi.waitFor(() => expect(brush.view().armed).toBeNull());
		expect(brush.view().tools).not.toContain('occupy');
	});

	it('removes members of the empire by the member list, inserting hre = no where a dated block decides', async () => {
		const host = fakeHost({ shadowed: { 3: ['hre'] } });
		const brush = await startedBrush(host, fakeInvoke({ members: { provinceIds: [1, 3] } }));
		brush.arm('hre_remove');
		brush.press(at(0));
		brush.drag(at(7));
		brush.release(at(7));
		expect(host.pushed).toEqual([
			{
				label: 'Remove provinces from the HRE',
				edits: [{ kind: 'setScalar', file: 'history/provinces/1 - P.txt', path: ['hre'], value: 'no', quoted: false }, insert(3, 'hre = no')]
			}
		]);
	});

	it('picks the trade good under a click as its target and paints it', async () => {
		const host = fakeHost({ mode: 'trade_goods', selectedKey: null, groupsOf: { 1: 'unknown#2', 2: 'grain' } });
		const brush = await startedBrush(host);
		expect(brush.view().toolbar).toBe(false);
		expect(brush.click(at(0))).toBe(true);
		expect(brush.view()).toMatchObject({ target: 'unknown', lead: 'No trade good', toolbar: true, tools: ['paint_good'] });
		brush.click(at(2));
		brush.arm('paint_good');
		brush.press(at(0));
		brush.release(at(0));
		expect(host.pushed).toEqual([
			{ label: 'Paint grain', edits: [{ kind: 'setScalar', file: 'history/provinces/1 - P.txt', path: ['trade_goods'], value: 'grain', quoted: false }] }
		]);
		// Escape disarms first, then drops the picked good.
		expect([brush.cancel(), brush.cancel(), brush.cancel()]).toEqual([true, true, false]);
		expect(brush.view().target).toBeNull();
	});

	it('shows the picked good: its group selected, or for no trade good the uncolonized land', async () => {
		const host = fakeHost({ mode: 'trade_goods', selectedKey: null, groupsOf: { 1: 'unknown#2', 2: 'grain' } });
		const brush = await startedBrush(host);
		brush.pickGood('grain');
		brush.click(at(0));
		brush.cancel();
		expect(host.opened).toEqual(['grain', null, null]);
		expect(host.unknownPicks).toEqual([false, true, false]);
		expect(brush.view().target).toBeNull();
	});

	it('counts the goods by base key with the pending goods of the queue', async () => {
		const host = fakeHost({ mode: 'trade_goods', selectedKey: null, groupsOf: { 1: 'unknown#2', 2: 'grain', 3: 'unknown#0' } });
		const brush = await startedBrush(host);
		expect(Object.fromEntries(brush.view().counts)).toEqual({ unknown: 2, grain: 1 });
		// The canvas rebuilds its states after the queue changed; the counts follow them.
		(host as { states: ProvinceStates }).states = new Map([[1, { family: 'key', key: 'grain' }]]);
		host.notify();
		expect(Object.fromEntries(brush.view().counts)).toEqual({ unknown: 1, grain: 2 });
	});
});

describe('HistoryBrush trade-good counts on the canvas repaint', () => {
	const GROUPS = [
		{ key: 'unknown#0', label: 'Unknown', color: [9, 9, 9] as Rgb },
		{ key: 'grain', label: 'Grain', color: [1, 1, 1] as Rgb },
		{ key: 'wine', label: 'Wine', color: [2, 2, 2] as Rgb }
	];
	const after = () => new Promise((resolve) => setTimeout(resolve, 0));

	/**
	 * The brush over a repaint wired as the canvas wires it: the queue's changes reach the repaint, the tools hear of
	 * new states and of every paint. Provinces 1 (uncolonized), 2 and 4 (grain), 3 (wine), two pixels each.
	 */
	async function paintedGoods() {
		const host = toolHost({ mode: 'trade_goods', ids: IDS, groups: GROUPS, values: [NO_VALUE, 0, 1, 2, 1] });
		const hostChanged = new ChangeSignal();
		/** The paints so far, and how many there were when the brush's counts changed. */
		const paints: Map<number, OverrideColor>[] = [];
		const paintsAtCounts: number[] = [];
		const repaint = new PendingRepaint({
			queue: host.queue,
			colors: emptyColorOverrides,
			rows: () => host.rows,
			visible: () => () => true,
			statesChanged: () => hostChanged.notify(),
			repainted: () => hostChanged.notify()
		});
		Object.defineProperty(host, 'states', { get: () => repaint.states });
		host.subscribe = (listener) => hostChanged.subscribe(listener);
		host.showStrokeStates = (states) => repaint.showStrokeStates(states);
		host.queue.subscribe(() => repaint.queueChanged());
		const data = host.modeData!;
		const layer = { setOverrides: (overrides: Map<number, OverrideColor>) => paints.push(new Map(overrides)), commit() {}, release() {} };
		repaint.show('trade_goods', data, buildGroupIndex('trade_goods', data.groups), layer);
		const brush = new HistoryBrush(host, fakeInvoke(), 1);
		brush.start();
		let counts = brush.view().counts;
		brush.changed.subscribe(() => {
			if (brush.view().counts === counts) return;
			counts = brush.view().counts;
			paintsAtCounts.push(paints.length);
		});
		await after();
		/** Provinces per good as the map is painted. */
		const painting = () => {
			const counts: Record<string, number> = {};
			for (const id of new Set(IDS)) {
				const key = baseKey(data.groups[repaint.currentValue(id)].key);
				counts[key] = (counts[key] ?? 0) + 1;
			}
			return counts;
		};
		const shown = () => Object.fromEntries([...brush.view().counts].filter(([, count]) => count > 0));
		return { host, brush, paints, paintsAtCounts, painting, shown };
	}

	const countings = () => performance.getEntriesByName('trade goods counts').length;

	it('counts once per change of the queue, before the map repaints it, as the map is painted', async () => {
		const { host, brush, paints, paintsAtCounts, painting, shown } = await paintedGoods();
		expect(shown()).toEqual({ unknown: 1, grain: 2, wine: 1 });
		brush.pickGood('grain');
		brush.arm('paint_good');
		performance.clearMeasures('trade goods counts');
		brush.press(at(0));
		await after();
		brush.drag(at(4));
		await after();
		// The stroke repaints as it goes; the queue has not changed, so nothing is counted.
		expect(paints.length).toBeGreaterThan(1);
		expect(countings()).toBe(0);
		// The stroke's release paints nothing more: the stroke showed its colours already.
		const steps: [string, () => void, Record<string, number>, boolean][] = [
			['the stroke', () => brush.release(at(4)), { grain: 4 }, false],
			['its undo', () => host.queue.undo(), { unknown: 1, grain: 2, wine: 1 }, true],
			['its redo', () => host.queue.redo(), { grain: 4 }, true]
		];
		for (const [name, step, counts, repaints] of steps) {
			const paintsBefore = paints.length;
			paintsAtCounts.length = 0;
			performance.clearMeasures('trade goods counts');
			step();
			await after();
			expect(shown(), name).toEqual(counts);
			expect(painting(), name).toEqual(counts);
			expect(countings(), name).toBe(1);
			// The counts changed before the map's repaint of the change.
			expect(paints.length, name).toBe(paintsBefore + (repaints ? 1 : 0));
			expect(paintsAtCounts, name).toEqual([paintsBefore]);
		}
	});
});
