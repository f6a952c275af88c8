// Tests of the paged search: a pause collapses keystrokes into one search, a page turn goes at once, a change
// of query starts again on the first page, and a late page of an old query is dropped.
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { PagedSearch } from './pagedSearch.svelte';

const DELAY = 200;
const SIZE = 50;

interface Page {
	query: string;
	offset: number;
}

type Step =
	| { type: string }
	| { wait: number }
	| { goTo: number }
	| { answer: number }
	| { fail: number }
	| { dispose: true };

interface Outcome {
	/** Each request sent, as "query@offset". */
	sent: string[];
	/** The page shown, as "query@offset". */
	page: string | null;
	busy: boolean;
	offset: number;
}

const type = (text: string): Step => ({ type: text });
const wait = (ms: number): Step => ({ wait: ms });
const answer = (request: number): Step => ({ answer: request });
const dispose: Step = { dispose: true };
const shown = (page: Page | null) => (page ? `${page.query}@${page.offset}` : null);

async function play(steps: Step[]): Promise<Outcome> {
	let query = '';
	const sent: { page: Page; resolve: (page: Page) => void; reject: (error: string) => void }[] = [];
	const search = new PagedSearch<Page>({
		ask: (offset, limit) => {
			expect(limit).toBe(SIZE);
			const page = { query, offset };
			return new Promise((resolve, reject) => sent.push({ page, resolve, reject }));
		},
		pageSize: SIZE,
		delayMs: DELAY,
		blank: () => query.trim() === ''
	});
	for (const step of steps) {
		if ('type' in step) {
			query = step.type;
			search.changed();
		} else if ('wait' in step) await vi.advanceTimersByTimeAsync(step.wait);
		else if ('goTo' in step) search.goTo(step.goTo);
		else if ('answer' in step) sent[step.answer].resolve(sent[step.answer].page);
		else if ('fail' in step) sent[step.fail].reject('gone');
		else search.dispose();
		await vi.advanceTimersByTimeAsync(0);
	}
	return { sent: sent.map((request) => shown(request.page)!), page: shown(search.page), busy: search.busy, offset: search.offset };
}

beforeEach(() => vi.useFakeTimers());
afterEach(() => vi.useRealTimers());

describe('PagedSearch', () => {
	it.each([
		{
			name: 'a pause collapses keystrokes into one search of the first page',
			steps: [type('s'), wait(150), type('sw'), wait(150), type('swe'), wait(DELAY - 1)],
			outcome: { sent: [], page: null, busy: false, offset: 0 }
		},
		{
			name: 'the search goes once the pause has lasted',
			steps: [type('s'), wait(150), type('swe'), wait(DELAY), answer(0)],
			outcome: { sent: ['swe@0'], page: 'swe@0', busy: false, offset: 0 }
		},
		{
			name: 'a page turn is sent at once and its page shown in place of the first',
			steps: [type('swe'), wait(DELAY), answer(0), { goTo: 50 }, answer(1)],
			outcome: { sent: ['swe@0', 'swe@50'], page: 'swe@50', busy: false, offset: 50 }
		},
		{
			name: 'the first page stays up while the next one is read',
			steps: [type('swe'), wait(DELAY), answer(0), { goTo: 50 }],
			outcome: { sent: ['swe@0', 'swe@50'], page: 'swe@0', busy: true, offset: 50 }
		},
		{
			name: 'a new query starts again on the first page',
			steps: [type('swe'), wait(DELAY), answer(0), { goTo: 100 }, answer(1), type('nor'), wait(DELAY), answer(2)],
			outcome: { sent: ['swe@0', 'swe@100', 'nor@0'], page: 'nor@0', busy: false, offset: 0 }
		},
		{
			name: 'a page turn during the pause replaces the waiting search',
			steps: [type('swe'), { goTo: 50 }, wait(DELAY * 2), answer(0)],
			outcome: { sent: ['swe@50'], page: 'swe@50', busy: false, offset: 50 }
		},
		{
			name: 'a late page of an old query is dropped',
			steps: [type('swe'), wait(DELAY), { goTo: 50 }, type('nor'), wait(DELAY), answer(2), answer(1), answer(0)],
			outcome: { sent: ['swe@0', 'swe@50', 'nor@0'], page: 'nor@0', busy: false, offset: 0 }
		},
		{
			name: 'a late failure of an old query is dropped',
			steps: [type('swe'), wait(DELAY), type('nor'), wait(DELAY), answer(1), { fail: 0 }],
			outcome: { sent: ['swe@0', 'nor@0'], page: 'nor@0', busy: false, offset: 0 }
		},
		{
			name: 'a failed latest search shows no page',
			steps: [type('swe'), wait(DELAY), answer(0), { goTo: 50 }, { fail: 1 }],
			outcome: { sent: ['swe@0', 'swe@50'], page: null, busy: false, offset: 50 }
		},
		{
			name: 'a blank query sends nothing, shows no page and drops the answer under way',
			steps: [type('swe'), wait(DELAY), type('  '), wait(DELAY), answer(0)],
			outcome: { sent: ['swe@0'], page: null, busy: false, offset: 0 }
		},
		{
			name: 'a view gone away sends nothing more and takes no answer',
			steps: [type('swe'), wait(DELAY), type('nor'), dispose, wait(DELAY), answer(0)],
			outcome: { sent: ['swe@0'], page: null, busy: true, offset: 0 }
		}
	])('$name', async ({ steps, outcome }) => {
		expect(await play(steps)).toEqual(outcome);
	});
});
