// Colours the map view works out by rule instead of reading them from the mode data.
import type { Rgb } from '$lib/edits/typedEdit';

/** The development shade of a land province by the sum of its base tax, production and manpower: 3 palest, 30 and more darkest. */
export function developmentColor(total: number): Rgb {
	const t = Math.min(1, Math.max(0, (total - 3) / 27));
	return [Math.round(216 - 196 * t), Math.round(232 - 127 * t), Math.round(200 - 180 * t)];
}

/** `hue` in degrees, `saturation` and `value` 0..1, to bytes. */
function hsvToRgb(hue: number, saturation: number, value: number): Rgb {
	const channel = (n: number) => {
		const k = (n + hue / 60) % 6;
		return Math.round((value - value * saturation * Math.max(0, Math.min(k, 4 - k, 1))) * 255);
	};
	return [channel(5), channel(3), channel(1)];
}

/** The fixed candidate colours, in the order ties are decided: hue outermost, then saturation, then value. */
const CANDIDATES: Rgb[] = [];
for (let hue = 0; hue < 360; hue += 15)
	for (const saturation of [0.65, 0.9]) for (const value of [0.55, 0.85]) CANDIDATES.push(hsvToRgb(hue, saturation, value));

function squaredDistance(a: Rgb, b: Rgb): number {
	return (a[0] - b[0]) ** 2 + (a[1] - b[1]) ** 2 + (a[2] - b[2]) ** 2;
}

/** A colour for a group created on the map: the first candidate farthest from its nearest existing group colour. */
export function pickDistinctColor(groupColors: Rgb[]): Rgb {
	let best = CANDIDATES[0];
	let bestDistance = -1;
	for (const candidate of CANDIDATES) {
		let nearest = Infinity;
		for (const color of groupColors) nearest = Math.min(nearest, squaredDistance(candidate, color));
		if (nearest > bestDistance) {
			best = candidate;
			bestDistance = nearest;
		}
	}
	return [...best];
}
