// The localisation search's pages as `search_loc` answers them, and the texts and offsets of its paging bar.

export const LOC_PAGE_SIZE = 100;

/** One entry line of one localisation file. */
export interface LocHit {
	key: string;
	/** The text between its quotes, as written. */
	value: string;
	file: string;
	origin: 'base' | 'mod';
	language: string;
}

export interface LocSearchPage {
	hits: LocHit[];
	/** Every matching entry, not only those on the page. */
	total: number;
	offset: number;
	limit: number;
}

/** "{from}–{to} of {total}", or "No matches". */
export function pageRangeText(page: LocSearchPage): string {
	if (page.total === 0) return 'No matches';
	const to = Math.min(page.offset + page.hits.length, page.total);
	return `${page.offset + 1}–${to} of ${page.total}`;
}

/** The line under a page that is not the last; null on the last. */
export function moreText(page: LocSearchPage, offset: number): string | null {
	const rest = page.total - (offset + LOC_PAGE_SIZE);
	return rest > 0 ? `${rest} more… use Next ▶ to page.` : null;
}

export function previousOffset(offset: number): number {
	return Math.max(0, offset - LOC_PAGE_SIZE);
}

export function nextOffset(offset: number): number {
	return offset + LOC_PAGE_SIZE;
}

export function hasNextPage(offset: number, total: number): boolean {
	return offset + LOC_PAGE_SIZE < total;
}
