// The stacking order of workspace windows, kept inside the windows' layer (z 50..99) however many windows
// there are and however often they are focused.

export const Z_MIN = 50;
export const Z_MAX = 99;

export interface StackingStep {
	/** The z the newly focused (or created) window gets. */
	z: number;
	/** New z of every window in store order, or null when nobody moves. */
	renumbered: number[] | null;
}

/**
 * One above the highest window while that fits; else everybody is renumbered from 50 in stacking order
 * (equal z in store order). Past 49 windows the oldest share 50, so the newest 48 keep distinct values up
 * to 98 and the focused one gets 99.
 */
export function nextZ(zs: readonly number[]): StackingStep {
	const highest = Math.max(Z_MIN - 1, ...zs);
	if (highest < Z_MAX - 1) return { z: highest + 1, renumbered: null };
	const n = zs.length;
	const shared = Math.max(0, n - (Z_MAX - Z_MIN));
	const order = zs.map((z, index) => ({ z, index })).sort((a, b) => a.z - b.z || a.index - b.index);
	const renumbered = new Array<number>(n);
	order.forEach((entry, rank) => {
		renumbered[entry.index] = Z_MIN + Math.max(0, rank - shared);
	});
	return { z: Math.min(Z_MAX, Z_MIN + n), renumbered };
}

export function clampZ(z: unknown): number {
	return typeof z === 'number' && Number.isFinite(z) ? Math.min(Z_MAX, Math.max(Z_MIN, Math.round(z))) : Z_MIN;
}
