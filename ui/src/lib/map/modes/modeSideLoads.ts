// The loading of what a map mode asks beside its mode data (its row's side loads). Each load that fails leaves
// its entry empty, and the mode still works without the parts that need it.
import type { Rgb } from '$lib/edits/typedEdit';
import type { Invoke } from '$lib/host';
import { modeRecord, type SideLoadPlace } from './modeTable';

/** Entry name → the answer, or the entry's empty value when the command failed. */
export type SideData = Record<string, unknown>;

/** Every side load of `mode`, side by side; never rejects. */
export async function loadSideData(invoke: Invoke, mode: string, place: SideLoadPlace): Promise<SideData> {
	const loads = modeRecord(mode).sideLoads;
	const answers = await Promise.all(
		loads.map((load) =>
			invoke<unknown>(load.command, load.args(place)).then(
				(answer) => answer,
				() => load.empty
			)
		)
	);
	return Object.fromEntries(loads.map((load, i) => [load.name, answers[i]]));
}

/** The user's culture colours from their side load: key → colour, only well-formed entries. */
export function cultureColors(side: SideData): Map<string, Rgb> {
	const colors = new Map<string, Rgb>();
	const answer = side.cultureColors;
	if (typeof answer !== 'object' || answer === null) return colors;
	for (const [key, value] of Object.entries(answer)) {
		if (Array.isArray(value) && value.length === 3 && value.every((c) => Number.isInteger(c) && c >= 0 && c <= 255)) {
			colors.set(key, [value[0], value[1], value[2]]);
		}
	}
	return colors;
}
