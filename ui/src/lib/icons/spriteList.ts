// The sprite picker's list: the index request for its prefix and the entries its text filters leave.

/** One sprite definition of the game's interface files. */
export interface SpriteEntry {
	name: string;
	texturefile: string;
}

/** The arguments of `get_sprite_index`: no prefix filter for an empty prefix. */
export function spriteIndexArgs(installPath: string, modPath: string | null, prefix: string): Record<string, unknown> {
	return { installPath, modPath, prefixFilter: prefix === '' ? null : prefix };
}

/** The entries whose name holds `contains`, then the search text, both regardless of case. */
export function shownSprites(entries: readonly SpriteEntry[], contains: string, search: string): SpriteEntry[] {
	const wanted = [contains.toLowerCase(), search.toLowerCase()].filter((text) => text !== '');
	if (wanted.length === 0) return [...entries];
	return entries.filter((entry) => {
		const name = entry.name.toLowerCase();
		return wanted.every((text) => name.includes(text));
	});
}
