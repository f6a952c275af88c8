// The keys of a keyed list whose keys come from game data, which may hold one key twice (a tag declared in two
// files of a merged mod, a key repeated in a block): each row keeps its own key, and a key met again gets its
// occurrence behind it, so that no two rows of the list share a key.

export interface KeyedRow<T> {
	row: T;
	key: string;
}

export function keyedRows<T>(rows: readonly T[], keyOf: (row: T) => string): KeyedRow<T>[] {
	const seen = new Map<string, number>();
	return rows.map((row) => {
		const key = keyOf(row);
		const count = (seen.get(key) ?? 0) + 1;
		seen.set(key, count);
		return { row, key: count === 1 ? key : `${key}\u0000${count}` };
	});
}
