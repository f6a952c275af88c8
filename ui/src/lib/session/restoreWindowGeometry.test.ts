// Tests of the window placement: what a stored geometry does to the window, and the debounced write-back.
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { HostWindow, Position, Size } from '$lib/host';
import { plannedRestore, restoreWindowGeometry, SAVE_DELAY_MS } from './restoreWindowGeometry';

/** A window that logs the operations done to it and lets the test fire its events. */
function fakeWindow(options: { subscribeFails?: boolean } = {}) {
	const log: string[] = [];
	const handlers: { moved?: () => void; resized?: () => void } = {};
	let position: Position = { x: 10, y: 20 };
	let size: Size = { width: 1200, height: 800 };
	let maximized = true;
	const window: HostWindow = {
		outerPosition: async () => position,
		outerSize: async () => size,
		isMaximized: async () => maximized,
		maximize: async () => void (log.push('maximize'), (maximized = true)),
		unmaximize: async () => void (log.push('unmaximize'), (maximized = false)),
		setSize: async (s) => void (log.push(`size ${s.width}x${s.height}`), (size = s)),
		setPosition: async (p) => void (log.push(`position ${p.x},${p.y}`), (position = p)),
		onMoved: async (handler) => {
			if (options.subscribeFails) throw 'no events';
			log.push('subscribe moved');
			handlers.moved = () => handler({ event: 'window:moved', payload: position });
			return () => void (log.push('unsubscribe moved'), delete handlers.moved);
		},
		onResized: async (handler) => {
			log.push('subscribe resized');
			handlers.resized = () => handler({ event: 'window:resized', payload: size });
			return () => void (log.push('unsubscribe resized'), delete handlers.resized);
		}
	};
	const move = (p: Position) => ((position = p), handlers.moved?.());
	const resize = (s: Size) => ((size = s), handlers.resized?.());
	return { window, log, move, resize };
}

function fakeCalls(stored: unknown) {
	const saved: string[] = [];
	const call = async (name: string, args?: Record<string, unknown>) => {
		if (name === 'get_window_geometry') {
			if (stored instanceof Error) throw stored.message;
			return stored;
		}
		if (name === 'set_window_geometry') saved.push(args!.value as string);
		return null;
	};
	return { call, saved };
}

const geometry = (fields: object) => JSON.stringify({ x: 5, y: 6, width: 1000, height: 700, maximized: false, ...fields });

describe('plannedRestore', () => {
	it.each([
		{ name: 'a placement of at least 800x600', text: geometry({ width: 800, height: 600 }), plan: 'place' },
		{ name: 'maximised, whatever the rest holds', text: geometry({ width: 10, maximized: true }), plan: 'maximize' },
		{ name: 'width 799', text: geometry({ width: 799 }), plan: null },
		{ name: 'height 599', text: geometry({ height: 599 }), plan: null },
		{ name: 'missing fields', text: '{"x":1,"y":2}', plan: null },
		{ name: 'nothing stored', text: null, plan: null },
		{ name: 'an empty text', text: '', plan: null },
		{ name: 'a JSON null', text: 'null', plan: null }
	])('$name', ({ text, plan }) => {
		expect(plannedRestore(text)?.kind ?? null).toBe(plan);
	});

	it('fails on text that does not parse', () => {
		expect(() => plannedRestore('{x')).toThrow();
	});
});

describe('restoreWindowGeometry', () => {
	beforeEach(() => vi.useFakeTimers());
	afterEach(() => vi.useRealTimers());

	it.each([
		{
			name: 'a placement unmaximises, sizes, then positions, even left of the primary screen',
			stored: geometry({ x: -1600, y: 40 }),
			log: ['unmaximize', 'size 1000x700', 'position -1600,40']
		},
		{ name: 'maximised only maximises', stored: geometry({ maximized: true }), log: ['maximize'] },
		{ name: 'a width of 799 is ignored', stored: geometry({ width: 799 }), log: [] },
		{ name: 'nothing stored leaves the window', stored: null, log: [] },
		{ name: 'a broken text leaves the window', stored: '{"x":', log: [] },
		{ name: 'a failing read leaves the window', stored: new Error('Failed to read setting'), log: [] }
	])('$name, and subscribes only afterwards', async ({ stored, log: expected }) => {
		const { window, log } = fakeWindow();
		await restoreWindowGeometry(window, fakeCalls(stored).call);
		expect(log).toEqual([...expected, 'subscribe moved', 'subscribe resized']);
	});

	it('writes once, 250 ms after the last of a burst of moves and resizes, with the three reads combined', async () => {
		const { window, move, resize } = fakeWindow();
		const { call, saved } = fakeCalls(null);
		await restoreWindowGeometry(window, call);
		for (let x = 0; x < 5; x++) {
			move({ x: -x, y: 3 });
			await vi.advanceTimersByTimeAsync(SAVE_DELAY_MS - 1);
		}
		resize({ width: 900, height: 650 });
		await vi.advanceTimersByTimeAsync(SAVE_DELAY_MS - 1);
		expect(saved).toEqual([]);
		await vi.advanceTimersByTimeAsync(1);
		expect(saved).toEqual(['{"x":-4,"y":3,"width":900,"height":650,"maximized":true}']);
	});

	it('the stop operation cancels a pending write and ends both subscriptions', async () => {
		const { window, log, move } = fakeWindow();
		const { call, saved } = fakeCalls(null);
		const stop = await restoreWindowGeometry(window, call);
		move({ x: 1, y: 1 });
		stop();
		await vi.advanceTimersByTimeAsync(SAVE_DELAY_MS * 2);
		expect(saved).toEqual([]);
		expect(log.slice(-2)).toEqual(['unsubscribe moved', 'unsubscribe resized']);
	});

	it('saves nothing when the subscription fails', async () => {
		const { window, move } = fakeWindow({ subscribeFails: true });
		const { call, saved } = fakeCalls(null);
		await restoreWindowGeometry(window, call);
		move({ x: 1, y: 1 });
		await vi.advanceTimersByTimeAsync(SAVE_DELAY_MS * 2);
		expect(saved).toEqual([]);
	});
});
