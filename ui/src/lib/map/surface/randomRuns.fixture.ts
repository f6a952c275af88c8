// A raster of random runs for the tests of passes over runs of equal ids: odd widths start rows between two
// words, a view at an odd word offset has no aligned words, and runs of every length end inside or between them.

/** The raster shapes those passes must handle alike. */
export const RUN_SHAPES = [
	{ width: 1, offset: 0 },
	{ width: 2, offset: 0 },
	{ width: 5, offset: 0 },
	{ width: 8, offset: 0 },
	{ width: 7, offset: 1 },
	{ width: 6, offset: 1 }
];

/** Nine rows of `width` ids in runs of 1 to 5, viewed `offset` ids into their buffer; the same for the same shape. */
export function randomRuns({ width, offset }: { width: number; offset: number }) {
	let seed = 7 * width + offset;
	const random = (n: number) => ((seed = (seed * 1103515245 + 12345) % 2147483648) >>> 8) % n;
	const height = 9;
	const ids = new Uint16Array(new ArrayBuffer(2 * (offset + width * height)), 2 * offset, width * height);
	for (let i = 0; i < ids.length; ) {
		// Ids above 32767 too: a pair's word must not turn negative.
		const id = random(3) === 0 ? 65535 - random(3) : random(4);
		for (let run = 1 + random(5); run > 0 && i < ids.length; run--) ids[i++] = id;
	}
	return { ids, width, height };
}
