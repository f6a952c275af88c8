// Marks on the page's performance timeline, where profilers and the speed measurements read the map's steps.

/** Runs `work` and marks it under `name`. */
export function measured<T>(name: string, work: () => T): T {
	const start = performance.now();
	const result = work();
	performance.measure(name, { start });
	return result;
}
