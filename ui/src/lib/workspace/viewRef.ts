// What a workspace tab shows: a small record naming the view kind and its parameters. Each kind has one
// factory so the fields are always written in the same order, which equality by JSON text relies on.

export type ColonialKind = 'colonial_regions' | 'trade_companies';
export type ClimateKey = 'climate' | 'winter';

export type ViewRef =
	| { kind: 'country'; tag: string; tab?: string }
	| { kind: 'province'; id: number; tab?: string }
	| { kind: 'religion' | 'culture' | 'trade-node' | 'area' | 'region'; key: string }
	| { kind: 'colonial'; colonialKind: ColonialKind; key: string }
	| { kind: 'adjacency'; index: number }
	| { kind: 'climate'; key: ClimateKey }
	| { kind: 'missions'; tag?: string }
	| { kind: 'mechanics'; family?: string; focusKey?: string }
	| { kind: 'estates' | 'government-names' | 'scripted'; focusKey?: string }
	| {
			kind:
				| 'decisions'
				| 'events'
				| 'rebels'
				| 'color-pools'
				| 'empires'
				| 'technology'
				| 'on-actions'
				| 'localisation'
				| 'defines'
				| 'problems'
				| 'search'
				| 'project-changes'
				| 'edits'
				| 'new-tab'
				| 'shortcuts';
	  };

export type ViewKind = ViewRef['kind'];

export type KeyedKind = 'religion' | 'culture' | 'trade-node' | 'area' | 'region';
export type FocusKind = 'estates' | 'government-names' | 'scripted';
/** Kinds without parameters. */
export type PlainKind = Exclude<
	ViewKind,
	'country' | 'province' | KeyedKind | 'colonial' | 'adjacency' | 'climate' | 'missions' | 'mechanics' | FocusKind
>;

export function countryView(tag: string, tab?: string): ViewRef {
	return tab === undefined ? { kind: 'country', tag } : { kind: 'country', tag, tab };
}

export function provinceView(id: number, tab?: string): ViewRef {
	return tab === undefined ? { kind: 'province', id } : { kind: 'province', id, tab };
}

export function keyedView(kind: KeyedKind, key: string): ViewRef {
	return { kind, key };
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
	return focusKey === undefined ? { kind } : { kind, focusKey };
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
