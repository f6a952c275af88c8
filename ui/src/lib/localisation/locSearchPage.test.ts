// Tests of the localisation search's paging bar: the range text, the line under a page and the page moves.
import { describe, expect, it } from 'vitest';
import { hasNextPage, moreText, nextOffset, pageRangeText, previousOffset, type LocHit, type LocSearchPage } from './locSearchPage';

const hit = (i: number): LocHit => ({ key: `K${i}`, value: `v${i}`, file: 'localisation/a_l_english.yml', origin: 'base', language: 'english' });
const page = (offset: number, hits: number, total: number): LocSearchPage => ({
	hits: Array.from({ length: hits }, (_, i) => hit(offset + i)),
	total,
	offset,
	limit: 100
});

describe('the paging bar', () => {
	it.each([
		{ name: 'first page of many', page: page(0, 100, 250), range: '1–100 of 250', more: '150 more… use Next ▶ to page.' },
		{ name: 'second page', page: page(100, 100, 250), range: '101–200 of 250', more: '50 more… use Next ▶ to page.' },
		{ name: 'last, short page', page: page(200, 50, 250), range: '201–250 of 250', more: null },
		{ name: 'exactly one page', page: page(0, 100, 100), range: '1–100 of 100', more: null },
		{ name: 'fewer hits than the total says', page: page(0, 3, 2), range: '1–2 of 2', more: null },
		{ name: 'nothing found', page: page(0, 0, 0), range: 'No matches', more: null }
	])('$name', ({ page, range, more }) => {
		expect(pageRangeText(page)).toBe(range);
		expect(moreText(page, page.offset)).toBe(more);
	});

	it.each([
		{ offset: 0, total: 250, previous: 0, next: 100, hasNext: true },
		{ offset: 150, total: 251, previous: 50, next: 250, hasNext: true },
		{ offset: 100, total: 200, previous: 0, next: 200, hasNext: false },
		{ offset: 0, total: 0, previous: 0, next: 100, hasNext: false }
	])('at $offset of $total: Prev to $previous, Next to $next ($hasNext)', ({ offset, total, previous, next, hasNext }) => {
		expect(previousOffset(offset)).toBe(previous);
		expect(nextOffset(offset)).toBe(next);
		expect(hasNextPage(offset, total)).toBe(hasNext);
	});
});
