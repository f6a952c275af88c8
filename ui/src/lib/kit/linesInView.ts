// The lines of a long list of one line height that are drawn for a scroll position: a list of thousands of rows
// draws only what is in sight, so that a keystroke in its filter costs the same for ten rows as for all of them.

/** The lines [start, end) to draw for the view's scroll offset and height, with `overscan` lines beyond each edge. */
export function linesInView(
	scrollTop: number,
	viewHeight: number,
	lineCount: number,
	lineHeight: number,
	overscan: number
): { start: number; end: number } {
	const inView = Math.ceil(Math.max(0, viewHeight) / lineHeight);
	// An offset left from a longer list (before the browser clamps it) shows the list's end.
	const first = Math.min(Math.floor(Math.max(0, scrollTop) / lineHeight), Math.max(0, lineCount - inView));
	const start = Math.max(0, first - overscan);
	const end = Math.min(lineCount, first + inView + overscan);
	return { start, end };
}
