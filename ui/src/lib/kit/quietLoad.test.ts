import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { QuietLoad } from './quietLoad.svelte';

describe('QuietLoad', () => {
	beforeEach(() => vi.useFakeTimers());
	afterEach(() => vi.useRealTimers());

	it('asks once per pause and keeps only the latest answer', async () => {
		const quiet = new QuietLoad<string>({ initial: '', delay: 300 });
		const ask = vi.fn(async () => 'first');
		quiet.request(ask);
		vi.advanceTimersByTime(200);
		quiet.request(ask);
		vi.advanceTimersByTime(299);
		expect(ask).not.toHaveBeenCalled();
		vi.advanceTimersByTime(1);
		expect(ask).toHaveBeenCalledTimes(1);
		await vi.runAllTimersAsync();
		expect(quiet.value).toBe('first');

		let answer: (text: string) => void = () => {};
		quiet.request(() => new Promise((resolve) => (answer = resolve)));
		vi.advanceTimersByTime(300);
		quiet.request(async () => 'latest');
		answer('stale');
		await vi.runAllTimersAsync();
		expect(quiet.value).toBe('latest');
	});

	it('answers of superseded requests never land, whatever order they come in', async () => {
		const quiet = new QuietLoad<string>({ initial: '', delay: 300 });
		const answers: ((text: string) => void)[] = [];
		const ask = () => new Promise<string>((resolve) => answers.push(resolve));
		quiet.request(ask);
		await vi.advanceTimersByTimeAsync(300);
		quiet.request(ask);
		await vi.advanceTimersByTimeAsync(300);
		answers[1]('new');
		await vi.advanceTimersByTimeAsync(0);
		answers[0]('old');
		await vi.advanceTimersByTimeAsync(0);
		expect(quiet.value).toBe('new');
	});

	it('a failed request clears the value when asked to', async () => {
		const quiet = new QuietLoad<string[]>({ initial: [], clearOnError: true, delay: 300 });
		quiet.request(async () => ['stale']);
		await vi.advanceTimersByTimeAsync(300);
		expect(quiet.value).toEqual(['stale']);
		quiet.request(async () => {
			throw 'Base game not found: /game';
		});
		await vi.advanceTimersByTimeAsync(300);
		expect(quiet.value).toEqual([]);
	});
});
