// Tests of the frame's map renders: the re-render scrim, a superseded render, a failure and "Retry".
import { describe, expect, it } from 'vitest';
import type { MapCanvasOps } from '$lib/map/mapCanvas';
import { MapHosting, SCRIM_DELAY_MS } from './mapHosting.svelte';

function hosting(hasImage: boolean) {
	const renders: { mode: string; date: string | null; fit?: boolean; settle: (error?: string) => void }[] = [];
	const timers: { fn: () => void; ms: number; cleared: boolean }[] = [];
	const errors: string[] = [];
	const canvas = {
		render: (mode: string, date: string | null, options?: { fit?: boolean }) =>
			new Promise<void>((resolve, reject) =>
				renders.push({ mode, date, fit: options?.fit, settle: (error) => (error ? reject(error) : resolve()) })
			),
		switchMode: (mode: string, date: string | null) =>
			new Promise<void>((resolve) => renders.push({ mode, date, settle: () => resolve() })),
		hasImage: () => hasImage
	} as unknown as MapCanvasOps;
	const host = new MapHosting({
		canvas: () => canvas,
		date: () => '1444.11.11',
		seterror: (text) => errors.push(text),
		timers: {
			setTimer: (fn, ms) => {
				const timer = { fn, ms, cleared: false };
				timers.push(timer);
				return timer;
			},
			clearTimer: (handle) => void ((handle as { cleared: boolean }).cleared = true)
		}
	});
	return { host, renders, timers, errors };
}

describe('MapHosting', () => {
	it('renders the current mode at the selected date, clearing the error first', async () => {
		const { host, renders, errors } = hosting(false);
		const done = host.render({ fit: true });
		expect(renders.map(({ mode, date, fit }) => [mode, date, fit])).toEqual([['provinces', '1444.11.11', true]]);
		expect([host.rendering, errors]).toEqual([true, ['']]);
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
		const { host, renders, errors } = hosting(false);
		const first = host.render();
		const second = host.switchMode('political');
		expect(host.mode).toBe('political');
		renders[0].settle('Unknown map mode: provinces');
		await first;
		expect([host.rendering, errors]).toEqual([true, ['', '']]);
		renders[1].settle();
		await second;
		expect(host.rendering).toBe(false);
	});

	it('shows a failed render’s message', async () => {
		const { host, renders, errors } = hosting(false);
		const done = host.render();
		renders[0].settle('Failed to load map/provinces.bmp: missing');
		await done;
		expect(errors).toEqual(['', 'Failed to load map/provinces.bmp: missing']);
	});

	it.each([
		{ hasImage: false, fit: true },
		{ hasImage: true, fit: false }
	])('retries with fitting $fit when an image exists is $hasImage', ({ hasImage, fit }) => {
		const { host, renders } = hosting(hasImage);
		void host.retry();
		expect(renders[0].fit).toBe(fit);
	});
});
