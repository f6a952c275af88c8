// Tests of the find view's search state: the pause before a search, paging, blank queries and overlapping
// answers.
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { ProjectSearch, SEARCH_DEBOUNCE_MS } from './projectSearch.svelte';
import type { ProjectSearchPage } from './searchPage';

const page = (total: number, offset = 0): ProjectSearchPage => ({ hits: [], total, offset, limit: 200, capped: false });

interface Call {
	args: Record<string, unknown>;
	resolve: (page: ProjectSearchPage) => void;
	reject: (error: string) => void;
}

let calls: Call[];
let search: ProjectSearch;

beforeEach(() => {
	vi.useFakeTimers();
	calls = [];
	search = new ProjectSearch({
		invoke: <T>(command: string, args: Record<string, unknown>) => {
			expect(command).toBe('search_project');
			return new Promise<T>((resolve, reject) => calls.push({ args, resolve: resolve as Call['resolve'], reject }));
		},
		installPath: () => '/install',
		modPath: () => '/mod'
	});
});

afterEach(() => {
	search.dispose();
	vi.useRealTimers();
});

async function type(text: string) {
	for (let i = 1; i <= text.length; i++) {
		search.query = text.slice(0, i);
		await vi.advanceTimersByTimeAsync(50);
	}
}

describe('ProjectSearch', () => {
	it('sends one search a pause after the last keystroke, at offset 0', async () => {
		await type('culture');
		expect(calls).toHaveLength(0);
		await vi.advanceTimersByTimeAsync(SEARCH_DEBOUNCE_MS - 50);
		expect(calls.map((c) => c.args)).toEqual([
			{ installPath: '/install', modPath: '/mod', query: 'culture', scope: 'base_mod', folder: null, offset: 0, limit: 200 }
		]);
	});

	it('pages at once and goes back to offset 0 when the scope changes', async () => {
		search.query = 'x';
		await vi.advanceTimersByTimeAsync(SEARCH_DEBOUNCE_MS);
		calls[0].resolve(page(450));
		search.offset = 200;
		await vi.advanceTimersByTimeAsync(0);
		expect(calls.map((c) => c.args.offset)).toEqual([0, 200]);
		search.scope = 'folder';
		expect(search.offset).toBe(0);
		await vi.advanceTimersByTimeAsync(SEARCH_DEBOUNCE_MS);
		expect(calls[2].args).toMatchObject({ scope: 'folder', folder: 'common', offset: 0 });
	});

	it('sends nothing for a query of spaces and drops the answer', async () => {
		search.query = 'x';
		await vi.advanceTimersByTimeAsync(SEARCH_DEBOUNCE_MS);
		calls[0].resolve(page(3));
		await vi.advanceTimersByTimeAsync(0);
		expect(search.answer?.total).toBe(3);
		search.query = '   ';
		await vi.advanceTimersByTimeAsync(SEARCH_DEBOUNCE_MS);
		expect(calls).toHaveLength(1);
		expect(search.answer).toBeNull();
	});

	it('keeps only the latest answer, and only the latest request clears busy', async () => {
		search.query = 'a';
		await vi.advanceTimersByTimeAsync(SEARCH_DEBOUNCE_MS);
		search.query = 'ab';
		await vi.advanceTimersByTimeAsync(SEARCH_DEBOUNCE_MS);
		calls[1].resolve(page(2));
		await vi.advanceTimersByTimeAsync(0);
		expect(search.answer?.total).toBe(2);
		expect(search.busy).toBe(false);
		search.offset = 200;
		calls[0].resolve(page(1));
		await vi.advanceTimersByTimeAsync(0);
		expect(search.answer?.total).toBe(2);
		expect(search.busy).toBe(true);
		calls[2].reject('boom');
		await vi.advanceTimersByTimeAsync(0);
		expect(search.answer).toBeNull();
		expect(search.busy).toBe(false);
	});

	it('ignores an answer that comes after the query was cleared', async () => {
		search.query = 'a';
		await vi.advanceTimersByTimeAsync(SEARCH_DEBOUNCE_MS);
		search.query = '';
		await vi.advanceTimersByTimeAsync(SEARCH_DEBOUNCE_MS);
		calls[0].resolve(page(5));
		await vi.advanceTimersByTimeAsync(0);
		expect(search.answer).toBeNull();
		expect(search.busy).toBe(false);
	});
});
