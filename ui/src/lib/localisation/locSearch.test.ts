// Tests of the localisation search's timing: a typed query waits 200 ms, paging searches at once, and only
// the newest request's answer (or failure) is kept.
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { LocSearch } from './locSearch.svelte';
import type { LocSearchPage } from './locSearchPage';

interface Pending {
	args: Record<string, unknown>;
	resolve: (page: LocSearchPage) => void;
	reject: (error: string) => void;
}

function searchWithHost() {
	const requests: Pending[] = [];
	const invoke = <T,>(command: string, args?: Record<string, unknown>) =>
		new Promise<T>((resolve, reject) => {
			expect(command).toBe('search_loc');
			requests.push({ args: args ?? {}, resolve: resolve as (page: LocSearchPage) => void, reject });
		});
	const search = new LocSearch(() => ({ installPath: '/game', modPath: '/mods/m' }), invoke);
	return { search, requests };
}

const answer = (total: number, offset = 0): LocSearchPage => ({ hits: [], total, offset, limit: 100 });

beforeEach(() => vi.useFakeTimers());
afterEach(() => vi.useRealTimers());

describe('the localisation search', () => {
	it('a typed query waits 200 ms after the last key and starts on the first page', () => {
		const { search, requests } = searchWithHost();
		search.goTo(100);
		search.type('sw');
		expect(search.offset).toBe(0);
		vi.advanceTimersByTime(150);
		search.type('swe');
		vi.advanceTimersByTime(199);
		expect(requests).toHaveLength(1);
		vi.advanceTimersByTime(1);
		expect(requests.map((r) => r.args)).toEqual([
			{ installPath: '/game', modPath: '/mods/m', query: '', offset: 100, limit: 100 },
			{ installPath: '/game', modPath: '/mods/m', query: 'swe', offset: 0, limit: 100 }
		]);
	});

	it('paging searches at once and drops a waiting query search', () => {
		const { search, requests } = searchWithHost();
		search.type('  a b ');
		search.goTo(100);
		expect(requests.map((r) => [r.args.query, r.args.offset])).toEqual([['  a b ', 100]]);
		vi.advanceTimersByTime(500);
		expect(requests).toHaveLength(1);
	});

	it.each([
		{ name: 'an older answer after the newer one', order: [1, 0] },
		{ name: 'an older answer before the newer one', order: [0, 1] },
		{ name: 'an older failure after the newer answer', order: [1, 0], failFirst: true }
	])('$name is dropped', async ({ order, failFirst }) => {
		const { search, requests } = searchWithHost();
		const done = [search.run(), search.run()];
		expect(search.busy).toBe(true);
		for (const i of order) {
			if (i === 0 && failFirst) requests[0].reject('gone');
			else requests[i].resolve(answer(i + 1));
			await Promise.resolve();
		}
		await Promise.all(done);
		expect(search.page).toEqual(answer(2));
		expect(search.busy).toBe(false);
	});

	it('a failed newest request shows no page', async () => {
		const { search, requests } = searchWithHost();
		const first = search.run();
		requests[0].resolve(answer(5));
		await first;
		const second = search.run();
		requests[1].reject('Base game not found: /game');
		await second;
		expect(search.page).toBeNull();
		expect(search.busy).toBe(false);
	});

	it('a closed view answers nothing and searches nothing more', async () => {
		const { search, requests } = searchWithHost();
		const running = search.run();
		search.type('x');
		search.dispose();
		requests[0].resolve(answer(5));
		await running;
		vi.advanceTimersByTime(500);
		expect(requests).toHaveLength(1);
		expect(search.page).toBeNull();
	});
});
