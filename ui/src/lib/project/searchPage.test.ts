// Tests of the find view's page presentation: grouping, highlights, the count and the pager.
import { describe, expect, it } from 'vitest';
import { groupHits, highlightHit, matchCountText, pagerOf, type Highlight, type Pager, type ProjectSearchHit } from './searchPage';

const hit = (file: string, line: number, origin: 'mod' | 'base' = 'base'): ProjectSearchHit => ({
	file,
	origin,
	line,
	col: 0,
	text: 'x'
});

describe('groupHits', () => {
	it('groups by file in the order of each file first hit', () => {
		const groups = groupHits([hit('b.txt', 1, 'mod'), hit('a.txt', 4), hit('b.txt', 9, 'mod')]);
		expect(groups.map((g) => [g.file, g.origin, g.hits.map((h) => h.line)])).toEqual([
			['b.txt', 'mod', [1, 9]],
			['a.txt', 'base', [4]]
		]);
	});
});

describe('highlightHit', () => {
	it.each<[string, number, string, Highlight | null]>([
		['culture = x', 0, 'Culture', { before: '', match: 'culture', after: ' = x' }],
		['\tname = "Culture"', 9, '  culture ', { before: '\tname = "', match: 'Culture', after: '"' }],
		// The core counts code points: 😀 is one point but two UTF-16 units.
		['😀 key = culture', 8, 'culture', { before: '😀 key = ', match: 'culture', after: '' }],
		['a😀b😀c', 2, 'b😀', { before: 'a😀', match: 'b😀', after: 'c' }],
		['culture', -1, 'culture', null],
		['culture', 0, '   ', null]
	])('%j at %i for %j', (text, col, query, expected) => {
		expect(highlightHit(text, col, query)).toEqual(expected);
	});
});

describe('matchCountText', () => {
	const page = (total: number, capped = false) => ({ hits: [], total, offset: 0, limit: 200, capped });
	it.each<[number, boolean, number, string]>([
		[0, false, 0, 'No matches'],
		[1, false, 1, '1 match in 1 file'],
		[2, false, 1, '2 matches in 1 file'],
		[450, false, 3, '450 matches in 3 files'],
		[5000, true, 12, '5000+ matches in 12 files']
	])('total %i, capped %s, %i groups: %s', (total, capped, groups, text) => {
		expect(matchCountText(page(total, capped), groups)).toBe(text);
	});
});

describe('pagerOf', () => {
	it.each<[number, number, Pager | null]>([
		[200, 0, null],
		[201, 0, { prev: null, more: 1, next: 200 }],
		[450, 0, { prev: null, more: 250, next: 200 }],
		[450, 200, { prev: 0, more: 50, next: 400 }],
		// The last page keeps "◀ Prev".
		[450, 400, { prev: 200, more: 0, next: null }]
	])('total %i at offset %i', (total, offset, pager) => {
		expect(pagerOf(total, offset)).toEqual(pager);
	});
});
