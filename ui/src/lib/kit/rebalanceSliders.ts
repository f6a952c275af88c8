// The arithmetic of a slider group whose values share a fixed total: moving one row takes from, or gives
// to, the other unlocked rows in proportion to what they held.

/** A new list with row `index` set to `value` (clamped to what the locked rows leave) and the rest shared out. */
export function rebalanceSliders(
	values: readonly number[],
	index: number,
	value: number,
	locks: readonly boolean[] = [],
	total = 100
): number[] {
	const next = [...values];
	if (!Number.isInteger(index) || index < 0 || index >= values.length || locks[index]) return next;
	let lockedSum = 0;
	const free: number[] = [];
	values.forEach((held, row) => {
		if (row === index) return;
		if (locks[row]) lockedSum += held;
		else free.push(row);
	});
	// A row with nothing to trade against cannot move alone.
	if (free.length === 0) return next;
	const available = total - lockedSum;
	next[index] = Math.max(0, Math.min(value, available));
	const rest = available - next[index];
	const freeSum = free.reduce((sum, row) => sum + values[row], 0);
	for (const row of free) {
		next[row] = freeSum <= 1e-12 ? rest / free.length : (rest * values[row]) / freeSum;
	}
	return next;
}
