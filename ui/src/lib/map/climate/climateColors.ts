// The colours of the climate and winter modes and the recolouring of provinces whose key differs from the one
// the loaded lists gave them (or that the winter tint shades).
import type { Rgb } from '$lib/edits/typedEdit';
import type { ClimateModel, ClimateSlot } from './climateModel';
import { isLand, type PoliticalRows } from '../modes/politicalRows';

export const TEMPERATE: Rgb = [126, 171, 97];
export const NO_WINTER: Rgb = [200, 200, 196];

export const CLIMATE_COLORS: Readonly<Record<string, Rgb>> = {
	tropical: [64, 142, 63],
	arid: [216, 196, 120],
	arctic: [235, 235, 238],
	impassable: [80, 80, 80],
	mild_winter: [176, 206, 224],
	normal_winter: [116, 158, 204],
	severe_winter: [72, 92, 148]
};

/** The colour of a key in its slot; an unknown or absent key takes the slot's empty colour. */
export function climateColor(slot: ClimateSlot, key: string | undefined): Rgb {
	if (key !== undefined && Object.hasOwn(CLIMATE_COLORS, key)) return CLIMATE_COLORS[key];
	return slot === 'zone' ? TEMPERATE : NO_WINTER;
}

/** `a` blended towards `b` by `t`, each channel rounded half up. */
export function blendRgb(a: Rgb, b: Rgb, t: number): Rgb {
	return [0, 1, 2].map((i) => Math.floor(a[i] + (b[i] - a[i]) * t + 0.5)) as Rgb;
}

export interface ClimateRecolor {
	mode: 'climate' | 'winter';
	tint: boolean;
	/** The number of province ids the mode data covers. */
	length: number;
	rows: PoliticalRows | null;
	/** The lists as loaded: a province keeping its loaded colour is left to the base image. */
	loaded: ClimateModel;
	/** The province's current key in a slot (the stroke's change first). */
	current: (slot: ClimateSlot, id: number) => string | undefined;
}

/** Province id → its override colour; land only. */
export function climateOverrides({ mode, tint, length, rows, loaded, current }: ClimateRecolor): Map<number, Rgb> {
	const overrides = new Map<number, Rgb>();
	if (rows === null) return overrides;
	const slot: ClimateSlot = mode === 'climate' ? 'zone' : 'winter';
	for (const [id, row] of rows) {
		if (id >= length || !isLand(row)) continue;
		let color = climateColor(slot, current(slot, id));
		let tinted = false;
		if (mode === 'climate' && tint) {
			const winter = current('winter', id);
			if (winter !== undefined) {
				color = blendRgb(color, climateColor('winter', winter), 0.5);
				tinted = true;
			}
		}
		const before = climateColor(slot, loaded[slot].get(id));
		if (tinted || color[0] !== before[0] || color[1] !== before[1] || color[2] !== before[2]) overrides.set(id, color);
	}
	return overrides;
}
