// Tests of the adjacency model: loading and checking through a fake core, the working rows following a real
// edit queue, and the edits that adding, changing, deleting and the map tools queue.
import { afterEach, describe, expect, it, vi } from 'vitest';
import { EditQueue } from '$lib/edits/EditQueue';
import type { CsvRewrite, RowInput } from '$lib/edits/typedEdit';
import { AdjacencyModel, type AdjacencyIssue } from './adjacencyModel.svelte';

const row = (from: number, to: number, extra: Partial<RowInput> = {}): RowInput => ({
	from,
	to,
	kind: 'sea',
	through: 9,
	startX: -1,
	startY: -1,
	stopX: -1,
	stopY: -1,
	comment: '',
	...extra
});

const LOADED = { rows: [row(1, 2, { comment: 'Strait' }), row(3, 4, { kind: 'canal', through: -1 })], waterIds: [9, 8] };
const ISSUE: AdjacencyIssue = { severity: 'error', message: 'bad', row: 0 };

interface Call {
	command: string;
	args: Record<string, unknown>;
	resolve: (value: unknown) => void;
	reject: (error: unknown) => void;
}

/** A core whose every answer the test gives by hand, in any order. */
function fakeCore() {
	const calls: Call[] = [];
	const invoke = <T>(command: string, args: Record<string, unknown> = {}) =>
		new Promise<T>((resolve, reject) => calls.push({ command, args, resolve: resolve as (value: unknown) => void, reject }));
	const pending = (command: string) => calls.filter((call) => call.command === command);
	return { calls, invoke, pending };
}

const settle = () => new Promise((resolve) => setTimeout(resolve, 0));

/** A model whose rows are loaded (and whose first check answered `[]`). */
async function loadedModel(modPath: string | null = '/mods/m') {
	const core = fakeCore();
	const queue = new EditQueue();
	const model = new AdjacencyModel(core.invoke, queue, () => '/game', () => modPath);
	const entered = model.enterProvinces();
	core.pending('get_adjacencies')[0].resolve(structuredClone(LOADED));
	await settle();
	core.pending('validate_adjacencies')[0].resolve([]);
	await entered;
	return { core, queue, model };
}

const lastRewrite = (queue: EditQueue) => queue.composites.at(-1)!.edits[0] as CsvRewrite;

afterEach(() => vi.restoreAllMocks());

describe('loading', () => {
	it('loads on the first switch, numbers the rows and checks them with their origins', async () => {
		const { core, model } = await loadedModel();
		expect(core.calls[0].args).toEqual({ installPath: '/game', modPath: '/mods/m' });
		expect(model.loaded).toBe(true);
		expect(model.rows.map((r) => [r.from, r.origin])).toEqual([
			[1, 0],
			[3, 1]
		]);
		expect([...model.waterIds].sort()).toEqual([8, 9]);
		const check = core.pending('validate_adjacencies')[0].args;
		expect(check).toMatchObject({ installPath: '/game', modPath: '/mods/m' });
		expect((check.rows as RowInput[]).map((r) => r.origin)).toEqual([0, 1]);
	});

	it('only checks on a later switch', async () => {
		const { core, model } = await loadedModel();
		const entered = model.enterProvinces();
		expect(core.pending('get_adjacencies')).toHaveLength(1);
		core.pending('validate_adjacencies')[1].resolve([ISSUE]);
		await entered;
		expect(model.findings).toEqual([ISSUE]);
	});

	it('drops a load answered after a newer mode switch', async () => {
		const core = fakeCore();
		const model = new AdjacencyModel(core.invoke, new EditQueue(), () => '/game', () => null);
		const entered = model.enterProvinces();
		model.leaveProvinces();
		core.pending('get_adjacencies')[0].resolve(structuredClone(LOADED));
		await entered;
		expect([model.loaded, model.rows.length, core.pending('validate_adjacencies').length]).toEqual([false, 0, 0]);
	});

	it('keeps the findings of the newest check when an older one answers last', async () => {
		const { core, model, queue } = await loadedModel();
		model.select(0);
		model.change(0, row(1, 2, { comment: 'a' }), 'adj-comment');
		model.change(0, row(1, 2, { comment: 'ab' }), 'adj-comment');
		const [, older, newer] = core.pending('validate_adjacencies');
		newer.resolve([ISSUE]);
		await settle();
		older.resolve([]);
		await settle();
		expect(model.findings).toEqual([ISSUE]);
		expect(queue.composites).toHaveLength(1);
	});

	it.each([
		['get_adjacencies', 'get_adjacencies failed'],
		['validate_adjacencies', 'validate_adjacencies failed']
	])('writes a failed %s to the console and keeps what it had', async (command, message) => {
		const logged = vi.spyOn(console, 'error').mockImplementation(() => {});
		const core = fakeCore();
		const model = new AdjacencyModel(core.invoke, new EditQueue(), () => '/game', () => null);
		const entered = model.enterProvinces();
		if (command === 'get_adjacencies') core.pending(command)[0].reject('no default.map');
		else {
			core.pending('get_adjacencies')[0].resolve(structuredClone(LOADED));
			await settle();
			core.pending(command)[0].reject('broken');
		}
		await entered;
		expect(logged).toHaveBeenCalledWith(message, expect.anything());
		expect(model.findings).toEqual([]);
		expect(model.loaded).toBe(command !== 'get_adjacencies');
	});

	it('reloads after a save only when loaded, renumbering the rows and clearing the selection', async () => {
		const idle = fakeCore();
		await new AdjacencyModel(idle.invoke, new EditQueue(), () => '/game', () => null).reloadAfterSave('/mods/new');
		expect(idle.calls).toEqual([]);

		const { core, model, queue } = await loadedModel();
		model.add(row(5, 6));
		queue.clear();
		const reloaded = model.reloadAfterSave('/mods/new');
		const load = core.pending('get_adjacencies')[1];
		expect(load.args).toEqual({ installPath: '/game', modPath: '/mods/new' });
		load.resolve({ rows: [...LOADED.rows, row(5, 6)], waterIds: [9] });
		await settle();
		core.pending('validate_adjacencies').at(-1)!.resolve([]);
		await reloaded;
		expect([model.selected, model.rows.map((r) => r.origin)]).toEqual([null, [0, 1, 2]]);
	});
});

describe('changes', () => {
	it('adds a row at the end with no origin, selects it and queues the whole list', async () => {
		const { model, queue } = await loadedModel();
		model.add(row(7, 8, { through: -1 }));
		expect(queue.undoLabel).toBe('Add sea adjacency 7↔8');
		expect(queue.composites[0].coalesceKey).toBeUndefined();
		expect(lastRewrite(queue)).toMatchObject({ kind: 'csvRewrite', file: 'map/adjacencies.csv' });
		expect(lastRewrite(queue).rows.map((r) => [r.from, r.origin])).toEqual([
			[1, 0],
			[3, 1],
			[7, null]
		]);
		expect(model.selected).toBe(2);
	});

	it('coalesces repeated changes of one field of one row, labelled with the latest values', async () => {
		const { model, queue } = await loadedModel();
		model.change(0, row(1, 2, { comment: 'A' }), 'adj-comment');
		model.change(0, row(1, 2, { comment: 'AB' }), 'adj-comment');
		expect(queue.composites.map((c) => c.coalesceKey)).toEqual(['adj:0:adj-comment']);
		model.change(0, row(1, 5, { comment: 'AB' }), 'adj-to');
		model.change(1, row(3, 4, { kind: 'canal', comment: 'C' }), 'adj-comment');
		model.change(0, row(1, 5, { comment: 'ABC' }), 'adj-comment');
		expect(queue.composites.map((c) => [c.label, c.coalesceKey])).toEqual([
			['Edit adjacency 1↔2', 'adj:0:adj-comment'],
			['Edit adjacency 1↔5', 'adj:0:adj-to'],
			['Edit adjacency 3↔4', 'adj:1:adj-comment'],
			['Edit adjacency 1↔5', 'adj:0:adj-comment']
		]);
		expect(model.rows[0]).toMatchObject({ to: 5, comment: 'ABC', origin: 0 });
	});

	it('keeps the row origin whatever origin the change carries', async () => {
		const { model } = await loadedModel();
		model.change(1, { ...row(3, 4), origin: null }, 'adj-kind');
		expect(model.rows[1].origin).toBe(1);
	});

	it('deletes a row, clears the selection and leaves the other origins', async () => {
		const { model, queue } = await loadedModel();
		model.select(0);
		model.remove(0);
		expect([queue.undoLabel, model.selected, model.rows.map((r) => r.origin)]).toEqual(['Delete adjacency 1↔2', null, [1]]);
	});

	it('follows undo and redo: the previous rewrite, then the rows as loaded', async () => {
		const { model, queue } = await loadedModel();
		model.add(row(7, 8));
		model.change(2, row(7, 8, { comment: 'x' }), 'adj-comment');
		queue.undo();
		expect(model.rows.map((r) => [r.from, r.comment])).toEqual([
			[1, 'Strait'],
			[3, ''],
			[7, '']
		]);
		queue.undo();
		expect(model.rows.map((r) => r.from)).toEqual([1, 3]);
		queue.redo();
		expect(model.rows).toHaveLength(3);
	});

	it('ignores a change or delete of a row that does not exist', async () => {
		const { model, queue } = await loadedModel();
		model.change(5, row(1, 2), 'adj-from');
		model.remove(-1);
		expect(queue.composites).toEqual([]);
	});
});

describe('map tools', () => {
	const through = (from: number, to: number) => from * 100 + to;

	it('adds a sea strait from two clicks, ignoring misses and the first province again', async () => {
		const { model, queue } = await loadedModel();
		model.arm('adj_add');
		expect(model.clickProvince(null, through)).toBe(true);
		model.clickProvince(11, through);
		model.clickProvince(11, through);
		expect([model.first, model.armed, queue.composites.length]).toEqual([11, 'adj_add', 0]);
		model.clickProvince(12, through);
		expect([queue.undoLabel, model.armed, model.first, model.selected]).toEqual(['Add sea adjacency 11↔12', null, null, 2]);
		expect(model.rows[2]).toEqual({ ...row(11, 12, { through: 1112 }), origin: null });
	});

	it.each([
		['adj_pick_from', { from: 40 }, 'adj:1:adj-from'],
		['adj_pick_to', { to: 40 }, 'adj:1:adj-to'],
		['adj_pick_through', { through: 40 }, 'adj:1:adj-through']
	] as const)('%s sets the field of its row as a field change and disarms', async (tool, changed, key) => {
		const { model, queue } = await loadedModel();
		model.arm(tool, 1);
		expect(model.selected).toBe(1);
		model.clickProvince(null, through);
		expect(model.armed).toBe(tool);
		model.clickProvince(40, through);
		expect([model.armed, queue.composites[0].coalesceKey]).toEqual([null, key]);
		expect(model.rows[1]).toMatchObject({ ...row(3, 4, { kind: 'canal', through: -1 }), ...changed, origin: 1 });
	});

	it('arms no tool while the map is in another mode', async () => {
		const { model } = await loadedModel();
		model.arm('adj_pick_to', 0);
		model.leaveProvinces();
		// The selection goes with the mode: back in it, no stale panel floats over the map.
		expect([model.armed, model.selected]).toEqual([null, null]);
		model.arm('adj_add');
		model.arm('adj_pick_from', 0);
		expect([model.armed, model.onMap]).toEqual([null, false]);
	});

	it('leaves clicks alone with no tool armed, and Esc disarms', async () => {
		const { model } = await loadedModel();
		expect([model.clickProvince(3, through), model.cancelTool()]).toEqual([false, false]);
		model.arm('adj_add');
		model.clickProvince(3, through);
		expect([model.cancelTool(), model.armed, model.first]).toEqual([true, null, null]);
	});
});
