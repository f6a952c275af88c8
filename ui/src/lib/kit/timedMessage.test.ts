// Tests of the self-clearing message: each timer clears only its own message.
import { describe, expect, it } from 'vitest';
import { TimedMessage } from './timedMessage.svelte';

function manualTimers() {
	let now = 0;
	const pending: { at: number; fn: () => void; handle: number }[] = [];
	let next = 0;
	return {
		timers: {
			setTimer: (fn: () => void, ms: number) => {
				const handle = ++next;
				pending.push({ at: now + ms, fn, handle });
				return handle;
			},
			clearTimer: (handle: unknown) => {
				const at = pending.findIndex((p) => p.handle === handle);
				if (at >= 0) pending.splice(at, 1);
			}
		},
		advance(ms: number) {
			now += ms;
			for (const due of pending.filter((p) => p.at <= now).sort((a, b) => a.at - b.at)) {
				pending.splice(pending.indexOf(due), 1);
				due.fn();
			}
		},
		get pending() {
			return pending.length;
		}
	};
}

describe('TimedMessage', () => {
	it.each([
		{ name: 'a lone message clears after its time', shows: [['Saved 1 file', 3000, 0]], at: 3000, text: '' },
		{ name: 'a lone message stays until then', shows: [['Saved 1 file', 3000, 0]], at: 2999, text: 'Saved 1 file' },
		{
			name: 'an earlier, shorter timer does not cut a newer message short',
			shows: [
				['Saved 1 file', 3000, 0],
				['"M" registered with the game launcher', 4000, 2000]
			],
			at: 5000,
			text: '"M" registered with the game launcher'
		},
		{
			name: 'the newer message clears on its own timer',
			shows: [
				['Saved 1 file', 3000, 0],
				['"M" registered with the game launcher', 4000, 2000]
			],
			at: 6000,
			text: ''
		},
		{
			name: 'the same text shown again restarts its time',
			shows: [
				['Cannot place here', 4000, 0],
				['Cannot place here', 4000, 3000]
			],
			at: 5000,
			text: 'Cannot place here'
		}
	] as { name: string; shows: [string, number, number][]; at: number; text: string }[])('$name', ({ shows, at, text }) => {
		const clock = manualTimers();
		const message = new TimedMessage(clock.timers);
		let elapsed = 0;
		for (const [shown, ms, when] of shows) {
			clock.advance(when - elapsed);
			elapsed = when;
			message.show(shown, ms);
		}
		clock.advance(at - elapsed);
		expect(message.text).toBe(text);
	});

	it('stops its timers when disposed', () => {
		const clock = manualTimers();
		const message = new TimedMessage(clock.timers);
		message.show('Saved 2 files', 3000);
		message.dispose();
		expect(clock.pending).toBe(0);
	});
});
