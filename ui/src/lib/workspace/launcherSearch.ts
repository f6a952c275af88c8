// The launcher's two filters: the catalogue's kinds by label, and a loaded entity list by label, id or hint.
// An entity list is prepared once when it arrives, so a keystroke over thousands of items only compares text.
import type { CatalogGroup, ViewCatalog } from './viewCatalog';
import type { EntityItem } from './entitySearchProviders';

export const ENTITY_ROWS_LIMIT = 400;

/** The query as matched: trimmed and lower-cased. */
export function normalisedQuery(query: string): string {
	return query.trim().toLowerCase();
}

/** The groups with the kinds and extra entries whose label holds the query; empty groups are left out. */
export function matchCatalogGroups(query: string, catalog: ViewCatalog): CatalogGroup[] {
	const needle = normalisedQuery(query);
	const holds = (label: string) => label.toLowerCase().includes(needle);
	return catalog.groups.flatMap((group) => {
		const kinds = group.kinds.filter((kind) => holds(catalog.entry(kind).label));
		const extras = group.extras.filter((extra) => holds(extra.label));
		return kinds.length + extras.length > 0 ? [{ ...group, kinds, extras }] : [];
	});
}

export interface SearchableEntity {
	item: EntityItem;
	/** Label, id and hint lower-cased, joined by a character no query holds, so a match never spans two. */
	text: string;
}

/** One entry per id, the first: an entity the data gives twice (a tag declared in two files) opens one view. */
export function searchableEntities(items: EntityItem[]): SearchableEntity[] {
	const seen = new Set<string>();
	return items.flatMap((item) => {
		if (seen.has(item.id)) return [];
		seen.add(item.id);
		return [{ item, text: `${item.label}\u0000${item.id}\u0000${item.hint}`.toLowerCase() }];
	});
}

export interface EntityMatches {
	shown: EntityItem[];
	/** Matches past the limit. */
	rest: number;
}

export function matchEntities(list: SearchableEntity[], query: string, limit = ENTITY_ROWS_LIMIT): EntityMatches {
	const needle = normalisedQuery(query);
	const shown: EntityItem[] = [];
	let rest = 0;
	for (const entry of list) {
		if (needle !== '' && !entry.text.includes(needle)) continue;
		if (shown.length < limit) shown.push(entry.item);
		else rest += 1;
	}
	return { shown, rest };
}
