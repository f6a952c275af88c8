// The catalogue of view kinds: label, tab caption, sizes, the window a new view gets, whether one tab of the
// kind may exist at a time, and the launcher's groups. Each kind's entry is a field of its view row; the editor
// gathers the rows' entries into one catalogue and hands it to the workspace, which lays out and restores
// windows by it before any view is mounted.
import type { EntitySearchProvider } from './entitySearchProviders';
import type { ViewKind, ViewRef } from './viewRef';

export interface Size {
	w: number;
	h: number;
}

export type WindowKind = 'floating' | 'docked-right' | 'docked-left';

/** The launcher's groups, in the order it lists them. */
export const LAUNCHER_GROUPS = ['Map entities', 'Game systems', 'Scripting', 'Workspace'] as const;
export type LauncherGroup = (typeof LAUNCHER_GROUPS)[number];

/** An entry of a launcher group that is not a kind of its own. */
export interface ExtraEntry {
	label: string;
	view: ViewRef;
}

export interface CatalogEntry {
	label: string;
	title: (view: ViewRef) => string;
	defaultSize: Size;
	minSize: Size;
	dock: WindowKind;
	singleton: boolean;
	/** The launcher group that lists the kind; absent: the launcher does not list it. */
	group?: LauncherGroup;
	/** Entries of its group that open the kind with parameters, listed after the group's kinds. */
	extras?: readonly ExtraEntry[];
	/** The launcher's search over the project's entities of the kind. */
	search?: EntitySearchProvider;
}

const ENTITY_MIN: Size = { w: 320, h: 240 };
const TOOL_MIN: Size = { w: 420, h: 300 };
const TOOL_DEFAULT: Size = { w: 900, h: 650 };

/** A map entity's entry: docked right, one tab for each entity, found in the launcher by its search. */
export function entityEntry(label: string, title: (view: ViewRef) => string, search: EntitySearchProvider): CatalogEntry {
	return {
		label,
		title,
		search,
		defaultSize: { w: 360, h: 680 },
		minSize: ENTITY_MIN,
		dock: 'docked-right',
		singleton: false,
		group: 'Map entities'
	};
}

/** A tool's entry: floating, one tab of the kind at a time, captioned by its label. */
export function toolEntry(
	label: string,
	group: LauncherGroup | undefined,
	defaultSize: Size = TOOL_DEFAULT,
	overrides: Partial<CatalogEntry> = {}
): CatalogEntry {
	const entry: CatalogEntry = { label, title: () => label, defaultSize, minSize: TOOL_MIN, dock: 'floating', singleton: true };
	if (group !== undefined) entry.group = group;
	return { ...entry, ...overrides };
}

/** The caption of a keyed entity: its key. */
export const keyCaption = (view: ViewRef) => ('key' in view ? String(view.key) : '');

export interface CatalogGroup {
	label: LauncherGroup;
	kinds: ViewKind[];
	extras: ExtraEntry[];
}

/** The entries of the kinds, in the order given, which is the launcher's order within a group. */
export class ViewCatalog {
	readonly #entries = new Map<string, CatalogEntry>();
	/** The launcher's groups that list a kind or an extra entry, in their order. */
	readonly groups: readonly CatalogGroup[];

	constructor(rows: Iterable<{ readonly kind: ViewKind; readonly catalog: CatalogEntry }>) {
		const groups = new Map<LauncherGroup, CatalogGroup>(LAUNCHER_GROUPS.map((label) => [label, { label, kinds: [], extras: [] }]));
		for (const { kind, catalog } of rows) {
			if (this.#entries.has(kind)) throw new Error(`The view kind "${kind}" is catalogued twice.`);
			this.#entries.set(kind, catalog);
			if (catalog.group === undefined) continue;
			const group = groups.get(catalog.group)!;
			group.kinds.push(kind);
			group.extras.push(...(catalog.extras ?? []));
		}
		this.groups = [...groups.values()].filter((group) => group.kinds.length + group.extras.length > 0);
	}

	/** Whether a value (a stored layout's kind) names a catalogued kind. */
	has(kind: unknown): kind is ViewKind {
		return typeof kind === 'string' && this.#entries.has(kind);
	}

	entry(kind: ViewKind): CatalogEntry {
		const entry = this.#entries.get(kind);
		if (entry === undefined) throw new Error(`The view kind "${kind}" is not in the catalogue.`);
		return entry;
	}

	kinds(): ViewKind[] {
		return [...this.#entries.keys()] as ViewKind[];
	}

	/** A tab's caption. */
	caption(view: ViewRef): string {
		return this.entry(view.kind).title(view);
	}
}
