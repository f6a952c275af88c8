// The docking workspace's store: windows with their tabs, focus and stacking, tab histories, the closed-tab
// stack, recent entities, and the layout saved through the settings.
// STUB: the signatures the editor frame builds against; the bodies are filled in by the workspace work.
import type { OpenMode } from './openModes';
import type { ViewRef } from './viewRef';
import type { WindowKind } from './viewCatalog';

export interface Rect {
	x: number;
	y: number;
	w: number;
	h: number;
}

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

export interface ClosedTabRecord {
	tab: WorkspaceTab;
	windowId: string;
	index: number;
	rect: Rect;
	kind: WindowKind;
}

export interface WorkspaceLayout {
	version: 1;
	windows: WorkspaceWindowRecord[];
	focusedWindowId: string | null;
}

/** What the store needs of its surroundings; tests pass their own. */
export interface WorkspaceEnvironment {
	invoke: <T>(command: string, args?: Record<string, unknown>) => Promise<T>;
	/** The page's inner size and the bottom tool bar's height; null when there is no page. */
	page: () => { width: number; height: number; bottomToolbar: number } | null;
	now: () => number;
	setTimer: (fn: () => void, ms: number) => unknown;
	clearTimer: (handle: unknown) => void;
	/** Where the capture-phase click listeners go; null when there is no page. */
	listenTarget: () => EventTarget | null;
}

export type ViewFilter = (view: ViewRef) => boolean;

export class Workspace {
	constructor(_env?: Partial<WorkspaceEnvironment>) {}

	/** Store order. Reactive. */
	get windows(): WorkspaceWindowRecord[] {
		return [];
	}
	get focusedWindowId(): string | null {
		return null;
	}
	get hasFocusedWindow(): boolean {
		return false;
	}
	get closedTabs(): ClosedTabRecord[] {
		return [];
	}
	/** Newest first, at most 8. */
	get recentEntities(): ViewRef[] {
		return [];
	}

	openView(_view: ViewRef, _mode: OpenMode = 'reuse'): WorkspaceTab {
		throw new Error('not built');
	}
	navigateTab(_tabId: string, _view: ViewRef): void {}
	activateTab(_windowId: string, _tabId: string): void {}
	focusWindow(_windowId: string): void {}
	cycleTabs(_windowId?: string, _backwards = false): void {}
	closeActiveTab(): void {}
	openNewTab(): void {}
	setTabPinned(_tabId: string, _pinned: boolean): void {}
	goBack(_tabId: string): void {}
	goForward(_tabId: string): void {}
	canGoBack(_tab: WorkspaceTab): boolean {
		return false;
	}
	canGoForward(_tab: WorkspaceTab): boolean {
		return false;
	}
	closeTab(_tabId: string): void {}
	closeWindow(_windowId: string): void {}
	reopenClosedTab(): void {}
	moveTabToWindow(_tabId: string, _targetWindowId: string, _index: number): void {}
	reorderTab(_windowId: string, _tabId: string, _index: number): void {}
	tearOutTab(_tabId: string, _rect: Rect): void {}
	setWindowRect(_windowId: string, _rect: Rect): void {}
	setWindowKind(_windowId: string, _kind: WindowKind): void {}
	/** The window holding the tab, if any. */
	windowOfTab(_tabId: string): WorkspaceWindowRecord | undefined {
		return undefined;
	}

	snapshotLayout(): WorkspaceLayout {
		return { version: 1, windows: [], focusedWindowId: null };
	}
	restoreLayout(_value: unknown, _filter?: ViewFilter): void {}
	async loadLayout(_filter?: ViewFilter): Promise<void> {}
	async saveLayout(): Promise<void> {}
	scheduleLayoutSave(): void {}
}

let page: Workspace | undefined;

/** The page's one workspace: it outlives every editor. */
export function pageWorkspace(): Workspace {
	page ??= new Workspace();
	return page;
}
