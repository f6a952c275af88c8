// A view kind as one row: its catalogue entry, its component and how the editor shows it, the Tools menu's lines
// that open it, the links that lead to it and what it does after a save. Each feature folder exports the rows of
// its views and declares their view records (viewRef.ts); the editor collects the rows (editor/viewRows.ts), hands
// their catalogue to the workspace, and its view host, menus and jumps read them.
import type { Component } from 'svelte';
import type { EditQueue } from '$lib/edits/EditQueue';
import type { Session } from '$lib/session/sessionContext';
import type { CatalogEntry } from './viewCatalog';
import type { ViewKind, ViewRef } from './viewRef';

/** The view record of a kind. */
export type ViewOf<K extends ViewKind> = ViewRef & { kind: K };

/** The workspace tab a view shows in. */
export interface ViewTab {
	readonly id: string;
	/** Closes the tab. */
	close(): void;
	/** Shows another view in this tab. */
	navigate(view: ViewRef): void;
	/** Opens a view in the workspace, as a new tab or the one that shows it already. */
	open(view: ViewRef): void;
}

/** A line of the Tools menu: the game systems above the dynasties entry, the scripting ones below it. */
export interface ToolsLine {
	section: 'systems' | 'scripting';
	/** Its place in the section, lowest first. */
	place: number;
	label: string;
	view: ViewRef;
	title?: string;
}

/** Where the links of other views lead to this one. */
export interface ViewJumps {
	/** A problem's target kind (`area`, `node`, …) and the view of its id. */
	issue?: Record<string, (id: string) => ViewRef>;
	/** A Find in Project route's overlay name and the view it opens, with the route's mechanics family. */
	overlay?: Record<string, (family?: string) => ViewRef>;
}

/**
 * One view kind. `H` is what the view needs of the editor beyond its tab and the session (the map's working
 * data, the map's moves): each row names only its own needs, and the editor's host holds them all.
 */
export interface ViewRow<K extends ViewKind = ViewKind, H = object, A = object> {
	readonly kind: K;
	/** Label, caption, sizes, window and launcher group: what the workspace lays windows out by. */
	readonly catalog: CatalogEntry;
	readonly component: Component<any>;
	/**
	 * Whether the view has something to show now; absent: always. Read as the host renders, so it may follow
	 * the map's state (a view of the map's data shows while the map holds it).
	 */
	shows?(view: ViewOf<K>, host: H): boolean;
	/**
	 * The component's props, made once per view: a value that changes while the view shows is a getter, so
	 * that only its readers follow it.
	 */
	props(view: ViewOf<K>, tab: ViewTab, host: H): Record<string, unknown>;
	readonly menu?: readonly ToolsLine[];
	readonly jumps?: ViewJumps;
	/** The map mode the view goes with, and the key the map selects once the mode's data has loaded. */
	mapMode?(view: ViewOf<K>): { mode: string; select?: string };
	/**
	 * What the view refreshes once a save into `folder` has succeeded, beyond what it reads again as the save
	 * count grows; `A` is what it needs of the save.
	 */
	afterSave?(save: A, folder: string): void;
}

/** A row, typed from its kind and its needs. */
export function viewRow<K extends ViewKind, H = object, A = object>(row: ViewRow<K, H, A>): ViewRow<K, H, A> {
	return row;
}

/**
 * `props` with the session's installation and mod (followed as they change) and its queue, for a component
 * that takes them as props rather than reading the session.
 */
export function withSession<P extends object>(
	session: Session,
	props: P
): P & { readonly installPath: string; readonly modPath: string | null; readonly queue: EditQueue } {
	return Object.defineProperties(props, {
		installPath: { get: () => session.installPath, enumerable: true },
		modPath: { get: () => session.modPath, enumerable: true },
		queue: { value: session.queue, enumerable: true }
	}) as P & { installPath: string; modPath: string | null; queue: EditQueue };
}
