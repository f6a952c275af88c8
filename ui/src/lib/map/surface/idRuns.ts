// The runs of equal ids along the raster's rows: provinces are contiguous, so a pass over the runs does per pixel
// only the comparison that finds a run's end.

/**
 * Calls `visit(id, y, first, last)` for every run of equal ids on each row of `ids` (`width` × `height`, row by
 * row), `first` and `last` its columns (inclusive), rows in order and left to right.
 */
export function forEachIdRun(
	ids: Uint16Array,
	width: number,
	height: number,
	visit: (id: number, y: number, first: number, last: number) => void
): void {
	// Two ids at a time where the ids lie 4-byte aligned: a word equal to an id's pair is two pixels of its run.
	const pairs = ids.byteOffset % 4 === 0 ? new Uint32Array(ids.buffer, ids.byteOffset, ids.length >> 1) : null;
	for (let y = 0; y < height; y++) {
		const row = y * width;
		const end = row + width;
		let i = row;
		while (i < end) {
			const id = ids[i];
			const start = i;
			i++;
			if (pairs) {
				if ((i & 1) === 1 && i < end && ids[i] === id) i++;
				if ((i & 1) === 0) {
					const pair = (id | (id << 16)) >>> 0;
					while (i + 1 < end && pairs[i >> 1] === pair) i += 2;
				}
			}
			while (i < end && ids[i] === id) i++;
			visit(id, y, start - row, i - 1 - row);
		}
	}
}
