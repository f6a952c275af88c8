// What the measure scripts share: the generated tree that RK_BENCH_INSTALL names, how they print a figure, and
// how they wait for a map mode.
import path from 'node:path';

/** The tree's installation and mod folders; throws when RK_BENCH_INSTALL is not set. */
export function benchPlace() {
	const tree = process.env.RK_BENCH_INSTALL;
	if (!tree) throw new Error('RK_BENCH_INSTALL names the gen-install folder (game/ and mod/)');
	return { installPath: path.resolve(tree, 'game'), modPath: path.resolve(tree, 'mod') };
}

/** To a tenth. */
export const round = (value) => Math.round(value * 10) / 10;

export const report = (name, value, unit = 'ms') => console.log(`${name}: ${round(value)} ${unit}`);

/** The least, the median and the most of `values`, in ms. */
export function summary(name, values) {
	const sorted = [...values].sort((a, b) => a - b);
	console.log(`${name}: min ${round(sorted[0])}, median ${round(sorted[Math.floor(sorted.length / 2)])}, max ${round(sorted.at(-1))} ms (${sorted.length} runs)`);
}

/** Waits until the map canvas shows `mode` with its data. */
export const modeReady = (page, mode, timeout = 120000) =>
	page.locator(`canvas[data-mode="${mode}"][data-ready]`).waitFor({ timeout });
