// What a workspace tab shows: a small record naming the view kind and its parameters, stored as it is in saved
// layouts. Each kind has one factory so the fields are always written in the same order, which equality by JSON
// text relies on: the kinds of one shape share theirs (`plainView`, `keyedView`, `focusView`), the others named
// across folders have their own here.

export type ColonialKind = 'colonial_regions' | 'trade_companies';
export type ClimateKey = 'climate' | 'winter';

/**
 * Each view kind's record, by kind. The folder of a kind's row declares it there, by declaration merging:
 * `declare module '$lib/workspace/viewRef' { interface ViewRefKinds { events: { kind: 'events' } } }`.
 */
export interface ViewRefKinds {}

export type ViewRef = ViewRefKinds[keyof ViewRefKinds];

export type ViewKind = ViewRef['kind'];

type Same<A, B> = [A] extends [B] ? ([B] extends [A] ? true : false) : false;

/** The kinds whose record is `{ kind }` with the fields of `F` and no others. */
type KindsShaped<F> = {
	[K in ViewKind]: Same<keyof ViewRefKinds[K], 'kind' | keyof F> extends true
		? Same<ViewRefKinds[K], { kind: K } & F> extends true
			? K
			: never
		: never;
}[ViewKind];

/** Kinds without parameters. */
export type PlainKind = KindsShaped<Record<never, never>>;
/** Kinds known by a key alone. */
export type KeyedKind = KindsShaped<{ key: string }>;
/** Kinds with an entry to show first, or none. */
export type FocusKind = KindsShaped<{ focusKey?: string }>;

export function countryView(tag: string, tab?: string): ViewRef {
	return tab === undefined ? { kind: 'country', tag } : { kind: 'country', tag, tab };
}

export function provinceView(id: number, tab?: string): ViewRef {
	return tab === undefined ? { kind: 'province', id } : { kind: 'province', id, tab };
}

export function keyedView(kind: KeyedKind, key: string): ViewRef {
	return { kind, key } as ViewRef;
}

export function colonialView(colonialKind: ColonialKind, key: string): ViewRef {
	return { kind: 'colonial', colonialKind, key };
}

export function adjacencyView(index: number): ViewRef {
	return { kind: 'adjacency', index };
}

export function climateView(key: ClimateKey): ViewRef {
	return { kind: 'climate', key };
}

export function missionsView(tag?: string): ViewRef {
	return tag === undefined ? { kind: 'missions' } : { kind: 'missions', tag };
}

export function mechanicsView(family?: string, focusKey?: string): ViewRef {
	const view: { kind: 'mechanics'; family?: string; focusKey?: string } = { kind: 'mechanics' };
	if (family !== undefined) view.family = family;
	if (focusKey !== undefined) view.focusKey = focusKey;
	return view;
}

export function focusView(kind: FocusKind, focusKey?: string): ViewRef {
	return (focusKey === undefined ? { kind } : { kind, focusKey }) as ViewRef;
}

export function plainView(kind: PlainKind): ViewRef {
	return { kind } as ViewRef;
}

/** Same fields, same values, same order. */
export function viewsEqual(a: ViewRef, b: ViewRef): boolean {
	return JSON.stringify(a) === JSON.stringify(b);
}

export function copyView(view: ViewRef): ViewRef {
	return JSON.parse(JSON.stringify(view)) as ViewRef;
}
