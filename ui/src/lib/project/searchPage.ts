// How the find view presents one page of search answers: the hits grouped by file, each hit's highlight,
// the match count and the pager.

/** The page size of every search request. */
export const PAGE_SIZE = 200;

export type FileOrigin = 'mod' | 'base';

export interface ProjectSearchHit {
	file: string;
	origin: FileOrigin;
	line: number;
	/** Code points before the first match in the lower-cased line. */
	col: number;
	text: string;
}

export interface ProjectSearchPage {
	hits: ProjectSearchHit[];
	total: number;
	offset: number;
	limit: number;
	capped: boolean;
}

export interface HitGroup {
	file: string;
	origin: FileOrigin;
	hits: ProjectSearchHit[];
}

/** Hits grouped by file, the groups in the order of each file's first hit. */
export function groupHits(hits: ProjectSearchHit[]): HitGroup[] {
	const groups = new Map<string, HitGroup>();
	for (const hit of hits) {
		const group = groups.get(hit.file);
		if (group) group.hits.push(hit);
		else groups.set(hit.file, { file: hit.file, origin: hit.origin, hits: [hit] });
	}
	return [...groups.values()];
}

export interface Highlight {
	before: string;
	match: string;
	after: string;
}

/**
 * The hit's text cut around the match, or null when nothing is highlighted. The core counts `col` in code
 * points, so the text is cut by code points rather than by UTF-16 units.
 */
export function highlightHit(text: string, col: number, query: string): Highlight | null {
	const length = [...query.trim()].length;
	if (col < 0 || length === 0) return null;
	const points = [...text];
	return {
		before: points.slice(0, col).join(''),
		match: points.slice(col, col + length).join(''),
		after: points.slice(col + length).join('')
	};
}

/** The toolbar's count: "No matches", or the total with the number of file groups. */
export function matchCountText(page: ProjectSearchPage, groupCount: number): string {
	if (page.total === 0) return 'No matches';
	const matches = `${page.total}${page.capped ? '+' : ''} ${page.total === 1 ? 'match' : 'matches'}`;
	return `${matches} in ${groupCount} ${groupCount === 1 ? 'file' : 'files'}`;
}

export interface Pager {
	/** The offset "◀ Prev" goes to; null on the first page. */
	prev: number | null;
	/** The matches after this page. */
	more: number;
	/** The offset "Next ▶" goes to; null on the last page. */
	next: number | null;
}

/** The pager under the groups, shown whenever the matches fill more than one page. */
export function pagerOf(total: number, offset: number): Pager | null {
	if (total <= PAGE_SIZE) return null;
	const more = Math.max(0, total - (offset + PAGE_SIZE));
	return {
		prev: offset === 0 ? null : Math.max(0, offset - PAGE_SIZE),
		more,
		next: more > 0 ? offset + PAGE_SIZE : null
	};
}
