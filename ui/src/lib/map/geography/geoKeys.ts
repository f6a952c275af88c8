// Keys for new areas, regions and superregions: the slug of the user's name, made unique against the keys taken.

/** Lower case, every run of characters other than a-z and 0-9 as one "_", no "_" at either end. */
function slugOf(text: string): string {
	return text
		.toLowerCase()
		.replace(/[^a-z0-9]+/g, '_')
		.replace(/^_+|_+$/g, '');
}

/** The key slug of a name typed on the map; "new" when nothing is left. */
export function mapKeySlug(name: string): string {
	return slugOf(name) || 'new';
}

/** The key slug of a name typed in a panel: compatibility forms are split first, so "ﬁ" gives "fi"; "unnamed" when nothing is left. */
export function panelKeySlug(name: string): string {
	return slugOf(name.toLowerCase().normalize('NFKD')) || 'unnamed';
}

/** `candidate`, else candidate_2, candidate_3, ...: the first that is not taken. */
export function uniqueKey(candidate: string, taken: (key: string) => boolean): string {
	if (!taken(candidate)) return candidate;
	for (let n = 2; ; n++) {
		const key = `${candidate}_${n}`;
		if (!taken(key)) return key;
	}
}
