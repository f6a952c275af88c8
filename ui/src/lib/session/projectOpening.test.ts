// Tests of a project's opening against a fake host: nothing of the game files before the caches were emptied,
// and the first map at the date the editor's first render asks for.
import { describe, expect, it, vi } from 'vitest';
import { FIRST_MAP_MODE, givingWay, openProject, takeEarlyOpening, type EarlyOpening } from './projectOpening';

type Pending = { command: string; args: Record<string, unknown>; settle: (ok: boolean, value?: unknown) => void };

function fakeHost() {
	const pending: Pending[] = [];
	const invoke = <T,>(command: string, args: Record<string, unknown> = {}): Promise<T> =>
		new Promise<T>((resolve, reject) =>
			pending.push({ command, args, settle: (ok, value) => (ok ? resolve(value as T) : reject(value)) })
		);
	const answer = (command: string, ok: boolean, value?: unknown) => {
		const call = pending.find((p) => p.command === command);
		if (!call) throw new Error(`${command} was not asked`);
		pending.splice(pending.indexOf(call), 1);
		call.settle(ok, value);
	};
	return { invoke, pending, answer };
}

const flush = () => new Promise((resolve) => setTimeout(resolve, 0));
const place = { installPath: '/game', modPath: '/mods/m' };

describe('openProject', () => {
	it.each([
		{ stored: { ok: true, value: '1600.1.1' }, emptied: true, date: '1600.1.1' },
		{ stored: { ok: true, value: null }, emptied: true, date: null },
		{ stored: { ok: true, value: '1492.10' }, emptied: true, date: null },
		{ stored: { ok: false, value: 'Failed to read setting' }, emptied: true, date: null },
		{ stored: { ok: true, value: '1600.1.1' }, emptied: false, date: '1600.1.1' }
	])('stored $stored.value, emptying ok $emptied: the first map at $date after the emptying', async ({ stored, emptied, date }) => {
		const host = fakeHost();
		const opening = openProject(host.invoke, place);
		let asked = false;
		void opening.firstImageAsked.then(() => (asked = true));
		expect(host.pending.map((p) => p.command)).toEqual(['invalidate_caches', 'get_selected_date']);
		expect(host.pending[1].args).toEqual({ modPath: '/mods/m' });
		host.answer('get_selected_date', stored.ok, stored.value);
		await flush();
		expect(host.pending.map((p) => p.command)).toEqual(['invalidate_caches']);
		expect(asked).toBe(false);
		host.answer('invalidate_caches', emptied, emptied ? null : 'Command failed');
		await opening.emptied;
		await flush();
		expect(host.pending.map((p) => [p.command, p.args])).toEqual([
			['render_map_mode', { ...place, mode: FIRST_MAP_MODE, date }]
		]);
		expect(asked).toBe(true);
		expect(await opening.firstDate).toBe(date);
		expect(await opening.storedDate).toBe(stored.ok ? stored.value : null);
		const png = new ArrayBuffer(8);
		host.answer('render_map_mode', true, png);
		expect(await opening.firstImage).toBe(png);
	});

	// Vitest fails the run on a rejection nobody handled.
	it("hands a failed render's error to the first render and leaves no rejection unheard", async () => {
		const host = fakeHost();
		const opening = openProject(host.invoke, { installPath: '/game', modPath: null });
		host.answer('get_selected_date', true, null);
		host.answer('invalidate_caches', true, null);
		await flush();
		host.answer('render_map_mode', false, 'The province map could not be read');
		await flush();
		await expect(opening.firstImage).rejects.toBe('The province map could not be read');
	});
});

/** The start page's early calls, settled by hand. */
function earlyCalls(modPath: string | null) {
	let settleEmptied!: (ok: boolean) => void;
	let settleDate!: (ok: boolean, value: string | null) => void;
	const early: EarlyOpening = {
		modPath,
		emptied: new Promise((resolve, reject) => (settleEmptied = (ok) => (ok ? resolve(null) : reject(new Error('500'))))),
		storedDate: new Promise((resolve, reject) => (settleDate = (ok, value) => (ok ? resolve(value) : reject(new Error('500')))))
	};
	early.emptied.catch(() => {});
	early.storedDate.catch(() => {});
	return { early, settleEmptied, settleDate };
}

describe('openProject after the start page\'s early calls', () => {
	it.each([
		{ emptied: true, stored: { ok: true, value: '1600.1.1' }, date: '1600.1.1' },
		{ emptied: false, stored: { ok: true, value: '1600.1.1' }, date: '1600.1.1' },
		{ emptied: true, stored: { ok: false, value: null }, date: null }
	])('emptying ok $emptied, stored $stored.value: takes them over, the first map after the emptying at $date', async ({ emptied, stored, date }) => {
		const host = fakeHost();
		const calls = earlyCalls('/mods/m');
		const opening = openProject(host.invoke, place, calls.early);
		expect(host.pending).toEqual([]);
		calls.settleDate(stored.ok, stored.value);
		await flush();
		expect(host.pending).toEqual([]);
		calls.settleEmptied(emptied);
		await opening.emptied;
		await flush();
		expect(host.pending.map((p) => [p.command, p.args])).toEqual([['render_map_mode', { ...place, mode: FIRST_MAP_MODE, date }]]);
		expect(await opening.storedDate).toBe(stored.ok ? stored.value : null);
	});

	it('asks for itself when they were made for another project', async () => {
		const host = fakeHost();
		openProject(host.invoke, place, earlyCalls(null).early);
		expect(host.pending.map((p) => [p.command, p.args])).toEqual([
			['invalidate_caches', {}],
			['get_selected_date', { modPath: '/mods/m' }]
		]);
	});
});

describe('takeEarlyOpening', () => {
	it('gives the start page\'s calls once', () => {
		const holder = globalThis as { rkEarlyOpening?: EarlyOpening };
		const { early } = earlyCalls('/mods/m');
		holder.rkEarlyOpening = early;
		expect(takeEarlyOpening()).toBe(early);
		expect(takeEarlyOpening()).toBeNull();
		expect(holder.rkEarlyOpening).toBeUndefined();
	});
});

describe('givingWay', () => {
	it.each([
		{ step: 'answered', settle: (p: { resolve: () => void }) => p.resolve(), at: 10 },
		{ step: 'failed', settle: (p: { reject: () => void }) => p.reject(), at: 10 },
		{ step: 'never answered', settle: () => {}, at: 600 }
	])('a step $step gives way until $at ms', async ({ settle, at }) => {
		vi.useFakeTimers();
		try {
			let resolve!: () => void;
			let reject!: () => void;
			const step = new Promise<void>((yes, no) => ((resolve = yes), (reject = no)));
			let done = -1;
			void givingWay(step, 600).then(() => (done = Date.now() - start));
			const start = Date.now();
			setTimeout(() => settle({ resolve, reject }), 10);
			await vi.advanceTimersByTimeAsync(599);
			expect(done).toBe(at === 10 ? 10 : -1);
			await vi.advanceTimersByTimeAsync(1);
			expect(done).toBe(at);
		} finally {
			vi.useRealTimers();
		}
	});
});
