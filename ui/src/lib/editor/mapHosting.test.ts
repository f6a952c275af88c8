// Tests of the frame's map renders: the re-render scrim, a superseded render, a failure, "Retry" and a mode
// switch after a failure.
import { describe, expect, it } from 'vitest';
import type { MapCanvasOps } from '$lib/map/canvas/mapCanvas';
import { MapHosting, SCRIM_DELAY_MS } from './mapHosting.svelte';

function hosting(hasImage: boolean) {
	const renders: { mode: string; date: string | null; fit?: boolean; settle: (error?: string) => void }[] = [];
	const timers: { fn: () => void; ms: number; cleared: boolean }[] = [];
	const calls: string[] = [];
	const canvas = {
		render: (mode: string, date: string | null, options?: { fit?: boolean }) =>
			new Promise<void>((resolve, reject) =>
				renders.push({ mode, date, fit: options?.fit, settle: (error) => (error ? reject(error) : resolve()) })
			),
		switchMode: (mode: string, date: string | null) =>
			new Promise<void>((resolve, reject) => renders.push({ mode, date, settle: (error) => (error ? reject(error) : resolve()) })),
		hasImage: () => hasImage
	} as unknown as MapCanvasOps;
	const host = new MapHosting({
		canvas: () => canvas,
		date: () => '1444.11.11',
		invalidate: async () => void calls.push('invalidate_caches'),
		timers: {
			setTimer: (fn, ms) => {
				const timer = { fn, ms, cleared: false };
				timers.push(timer);
				return timer;
			},
			clearTimer: (handle) => void ((handle as { cleared: boolean }).cleared = true)
		}
	});
	return { host, renders, timers, calls };
}

describe('MapHosting', () => {
	it('renders the current mode at the selected date', async () => {
		const { host, renders } = hosting(false);
		const done = host.render({ fit: true });
		expect(renders.map(({ mode, date, fit }) => [mode, date, fit])).toEqual([['provinces', '1444.11.11', true]]);
		expect([host.rendering, host.error]).toEqual([true, '']);
		renders[0].settle();
		await done;
		expect(host.rendering).toBe(false);
	});

	it('shows the scrim over a shown map only when a render lasts past the delay', async () => {
		const { host, renders, timers } = hosting(true);
		const done = host.render();
		expect(timers.map((t) => t.ms)).toEqual([SCRIM_DELAY_MS]);
		expect(host.scrim).toBe(false);
		timers[0].fn();
		expect(host.scrim).toBe(true);
		renders[0].settle();
		await done;
		expect([host.scrim, host.rendering]).toEqual([false, false]);
	});

	it('has no scrim for the first map', () => {
		const { host, timers } = hosting(false);
		void host.render();
		expect(timers).toEqual([]);
	});

	it('leaves the flags to the newest render and drops an older render’s failure', async () => {
		const { host, renders } = hosting(false);
		const first = host.render();
		const second = host.switchMode('political');
		expect(host.mode).toBe('political');
		renders[0].settle('Unknown map mode: provinces');
		await first;
		expect([host.rendering, host.error]).toEqual([true, '']);
		renders[1].settle();
		await second;
		expect(host.rendering).toBe(false);
	});

	it('shows a failed render’s message', async () => {
		const { host, renders } = hosting(false);
		const done = host.render();
		renders[0].settle('Failed to load map/provinces.bmp: missing');
		await done;
		expect([host.error, host.rendering]).toEqual(['Failed to load map/provinces.bmp: missing', false]);
	});

	it('lets another mode be picked after a failed one, which clears the message', async () => {
		const { host, renders } = hosting(true);
		const failed = host.switchMode('terrain');
		renders[0].settle('File not found: map/terrain.bmp');
		await failed;
		expect([host.error, host.rendering]).toEqual(['File not found: map/terrain.bmp', false]);
		const next = host.switchMode('political');
		expect([host.error, host.mode]).toEqual(['', 'political']);
		renders[1].settle();
		await next;
		expect([host.error, host.rendering]).toEqual(['', false]);
	});

	it.each([
		{ hasImage: false, fit: true },
		{ hasImage: true, fit: false }
	])('retries after reading the files afresh, fitting $fit when an image exists is $hasImage', async ({ hasImage, fit }) => {
		const { host, renders, calls } = hosting(hasImage);
		const done = host.retry();
		expect(renders).toEqual([]);
		await Promise.resolve();
		await Promise.resolve();
		expect(calls).toEqual(['invalidate_caches']);
		expect(renders.map((render) => [render.mode, render.fit])).toEqual([['provinces', fit]]);
		renders[0].settle();
		await done;
	});

	it('drops a retry when another mode was picked while the caches were emptied', async () => {
		const { host, renders } = hosting(true);
		const done = host.retry();
		const next = host.switchMode('political');
		renders[0].settle();
		await Promise.all([done, next]);
		expect(renders.map((render) => render.mode)).toEqual(['political']);
	});
});
