// The workspace's windows and their tabs as records: what the store holds and what a stored layout is read
// back into.
import type { WindowKind } from './viewCatalog';
import type { ViewRef } from './viewRef';
import type { Rect } from './windowPlacement';

export interface WorkspaceTab {
	id: string;
	view: ViewRef;
	pinned: boolean;
	background: boolean;
	history: ViewRef[];
	historyIndex: number;
}

export interface WorkspaceWindowRecord {
	id: string;
	rect: Rect;
	z: number;
	tabs: WorkspaceTab[];
	activeTabId: string;
	kind: WindowKind;
}

/** Which stored views a layout keeps. */
export type ViewFilter = (view: ViewRef) => boolean;
