// The missing-localisation report as `missing_loc_report` answers it, less the keys a pending edit fills.

export interface MissingLocEntry {
	key: string;
	kind: string;
	entity: string;
	file: string;
}

/** The report's entries whose key has no pending override, in report order. */
export function listedMissing(
	entries: readonly MissingLocEntry[],
	pendingOverride: (key: string) => string | undefined
): MissingLocEntry[] {
	return entries.filter((entry) => pendingOverride(entry.key) === undefined);
}
