// A browse list's search field and "Mod only" box: their state, and the one test of a row against them. The
// search is trimmed and matched in any case, both sides lower-cased without a locale (so that "I" finds "i"
// on every system); "Mod only" keeps the rows the mod itself holds.

/** What a list's search field and "Mod only" box hold. */
export interface ListFilterValue {
	search: string;
	modOnly: boolean;
}

/** The state of one list's search field and "Mod only" box, as its tool bar binds them. */
export class ListFilter implements ListFilterValue {
	search = $state('');
	modOnly = $state(false);
}

/** A row's text as the search matches it: for a list that folds its texts once rather than at each key. */
export function foldCase(text: string): string {
	return text.toLowerCase();
}

/** The test of rows against a filter, the search folded once for all of them. */
export interface RowTest {
	/** Whether a row of the origin passes "Mod only" and one of its texts holds the search. */
	keeps(origin: string, texts: readonly string[]): boolean;
	/** The same for a row whose searched text is folded already (`foldCase`). */
	keepsFolded(origin: string, folded: string): boolean;
}

export function rowTest(filter: ListFilterValue): RowTest {
	const needle = foldCase(filter.search.trim());
	const originPasses = (origin: string) => !filter.modOnly || origin === 'mod';
	return {
		keeps: (origin, texts) => originPasses(origin) && (needle === '' || texts.some((text) => foldCase(text).includes(needle))),
		keepsFolded: (origin, folded) => originPasses(origin) && (needle === '' || folded.includes(needle))
	};
}
