// The development airbrush's mix (the shares of base_tax, base_production and base_manpower in the points it
// gives), kept in the web view's session storage so that it outlasts mode changes and reloads.
import type { SessionStorageLike } from '$lib/session/projectSession';

/** Shares of base_tax, base_production and base_manpower: each 0 or more, summing to 1. */
export type DevMix = readonly [number, number, number];

export const DEV_MIX_KEY = 'rk_diverar_dev_mix';

export const DEFAULT_DEV_MIX: DevMix = [1 / 3, 1 / 3, 1 / 3];

/** The stored mix scaled to a sum of 1; anything but three non-negative finite numbers with a positive sum is the default. */
export function readDevMix(storage: Pick<SessionStorageLike, 'getItem'> | undefined): DevMix {
	let value: unknown;
	try {
		value = JSON.parse(storage?.getItem(DEV_MIX_KEY) ?? 'null');
	} catch {
		return DEFAULT_DEV_MIX;
	}
	if (!Array.isArray(value) || value.length !== 3) return DEFAULT_DEV_MIX;
	if (!value.every((share) => typeof share === 'number' && Number.isFinite(share) && share >= 0)) return DEFAULT_DEV_MIX;
	const [tax, production, manpower] = value as number[];
	const sum = tax + production + manpower;
	return sum > 0 ? [tax / sum, production / sum, manpower / sum] : DEFAULT_DEV_MIX;
}

/** A full or unavailable storage only costs the mix on the next reload. */
export function storeDevMix(storage: Pick<SessionStorageLike, 'setItem'> | undefined, mix: DevMix): void {
	try {
		storage?.setItem(DEV_MIX_KEY, JSON.stringify(mix));
	} catch {
		// The mix still applies to this session.
	}
}
