// The measurement scripts' frame clock: requestAnimationFrame times recorded in the page while the script drives it.

/** Intervals between the frames drawn while `drive` runs: { median, p95, max, count }, in milliseconds. */
export async function frameIntervals(page, drive) {
	await page.evaluate(() => {
		globalThis.__frames = [];
		const tick = (time) => {
			if (globalThis.__frames === null) return;
			globalThis.__frames.push(time);
			requestAnimationFrame(tick);
		};
		requestAnimationFrame(tick);
	});
	await drive();
	const times = await page.evaluate(() => {
		const recorded = globalThis.__frames;
		globalThis.__frames = null;
		return recorded;
	});
	const intervals = times.slice(1).map((t, i) => t - times[i]).sort((a, b) => a - b);
	return {
		median: intervals[Math.floor(intervals.length / 2)],
		p95: intervals[Math.floor(intervals.length * 0.95)],
		max: intervals.at(-1),
		count: intervals.length
	};
}
