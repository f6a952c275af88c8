// Which tiles of a scrolled grid of equal rows lie near its visible area: the ones the sprite picker draws and
// loads, so a list of thousands costs only what is on screen.

/** How near (in pixels) a tile must come to the visible area to be drawn and have its picture loaded. */
export const NEAR_MARGIN = 120;

export interface GridView {
	scrollTop: number;
	viewHeight: number;
	rowHeight: number;
	columns: number;
	count: number;
	margin?: number;
}

/** Tiles `first` to `end` (exclusive) have some part within `margin` pixels of the visible rows. */
export function tilesNear({ scrollTop, viewHeight, rowHeight, columns, count, margin = NEAR_MARGIN }: GridView): { first: number; end: number } {
	if (count === 0 || columns < 1 || rowHeight <= 0 || viewHeight <= 0) return { first: 0, end: 0 };
	const top = scrollTop - margin;
	const bottom = scrollTop + viewHeight + margin;
	// A row spans [row × rowHeight, (row + 1) × rowHeight): it is near when it overlaps [top, bottom).
	const firstRow = Math.max(0, Math.floor(top / rowHeight));
	const endRow = Math.ceil(bottom / rowHeight);
	return { first: Math.min(count, firstRow * columns), end: Math.min(count, endRow * columns) };
}

/** How many tiles of `tileWidth` with `gap` between them fit in `width` pixels (at least one). */
export function gridColumns(width: number, tileWidth: number, gap: number): number {
	return Math.max(1, Math.floor((width + gap) / (tileWidth + gap)));
}
