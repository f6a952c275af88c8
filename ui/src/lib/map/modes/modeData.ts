// The per-province data of a map mode as the core answers it: a length-prefixed JSON header, then one 16-bit
// value per province id.
import type { Rgb } from '$lib/edits/typedEdit';
import { readHeaderedPayload } from '$lib/host/headeredPayload';
import { modeRecord } from './modeTable';

/** No province and no group, wherever a province id or a group index is held in 16 bits. */
export const NO_VALUE = 65535;

export interface ModeGroup {
	key: string;
	label: string;
	color: Rgb;
}

export interface ModeStripe {
	id: number;
	color: Rgb;
}

export interface ModeData {
	kind: string;
	groups: ModeGroup[];
	maxId: number;
	valueScale: number | null;
	/** Group index (or a scaled value) per province id from 0; `NO_VALUE` for none. */
	values: Uint16Array;
	stripes: ModeStripe[];
}

/**
 * Parses the answer of `get_mode_data`. The values are read through a DataView: the header's length is free,
 * so they may start at an odd byte, where a Uint16Array view cannot be made.
 */
export function parseModeData(bytes: ArrayBuffer): ModeData {
	const { header: raw, start } = readHeaderedPayload(bytes, 'Mode data');
	const header = raw as Partial<ModeData>;
	const view = new DataView(bytes);
	const values = new Uint16Array(Math.floor((bytes.byteLength - start) / 2));
	for (let i = 0; i < values.length; i++) values[i] = view.getUint16(start + 2 * i, true);
	return {
		kind: header.kind ?? '',
		groups: header.groups ?? [],
		maxId: header.maxId ?? 0,
		valueScale: header.valueScale ?? null,
		values,
		stripes: header.stripes ?? []
	};
}

/** A group key up to its first "#", or the whole key without one. */
export function baseKey(key: string): string {
	const hash = key.indexOf('#');
	return hash < 0 ? key : key.slice(0, hash);
}

/**
 * Group key → group index of a mode. In a mode with base keys (trade goods) each key's `baseKey` is entered too,
 * for the first group having it, so that "unknown" finds the first "unknown#…" group.
 */
export function buildGroupIndex(mode: string, groups: readonly ModeGroup[]): Map<string, number> {
	const index = new Map<string, number>();
	groups.forEach((group, i) => {
		if (!index.has(group.key)) index.set(group.key, i);
	});
	if (modeRecord(mode).baseKeys) {
		// After every exact key, so a base entry never takes the place of a group's own key.
		groups.forEach((group, i) => {
			const base = baseKey(group.key);
			if (!index.has(base)) index.set(base, i);
		});
	}
	return index;
}
