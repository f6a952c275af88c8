// Reading a stored layout back: what survives of its windows and tabs (known kinds the caller accepts), with
// every field repaired to what the store relies on.
import { clampZ } from './stacking';
import type { ViewCatalog } from './viewCatalog';
import { copyView, type ViewRef } from './viewRef';
import { rectOnPage, type PageSize, type Rect } from './windowPlacement';
import type { ViewFilter, WorkspaceTab, WorkspaceWindowRecord } from './workspaceRecords';

export interface RestoredLayout {
	windows: WorkspaceWindowRecord[];
	focusedWindowId: string | null;
}

type Loose = Record<string, unknown>;

function isObject(value: unknown): value is Loose {
	return typeof value === 'object' && value !== null && !Array.isArray(value);
}

/** What a stored view must be to come back: of a catalogued kind the caller accepts. */
type Accepts = (value: unknown) => value is ViewRef;

function accepting(catalog: ViewCatalog, filter: ViewFilter): Accepts {
	return (value): value is ViewRef => isObject(value) && catalog.has(value.kind) && filter(value as unknown as ViewRef);
}

function restoredTab(stored: Loose, acceptedView: Accepts): WorkspaceTab | null {
	if (!acceptedView(stored.view)) return null;
	const view = copyView(stored.view);
	const history = Array.isArray(stored.history)
		? stored.history.filter((entry) => acceptedView(entry)).map((entry) => copyView(entry as ViewRef))
		: [];
	const viewText = JSON.stringify(view);
	let historyIndex = history.findIndex((entry) => JSON.stringify(entry) === viewText);
	if (historyIndex < 0) {
		history.push(copyView(view));
		historyIndex = history.length - 1;
	}
	const copy = JSON.parse(JSON.stringify(stored)) as WorkspaceTab;
	return { ...copy, view, pinned: stored.pinned === true, background: false, history, historyIndex };
}

function isRect(value: unknown): value is Rect {
	return isObject(value) && ['x', 'y', 'w', 'h'].every((field) => typeof value[field] === 'number');
}

function restoredWindow(stored: Loose, acceptedView: Accepts, page: PageSize | null): WorkspaceWindowRecord | null {
	const storedTabs = Array.isArray(stored.tabs) ? stored.tabs : [];
	const tabs = storedTabs.flatMap((tab) => {
		const restored = isObject(tab) ? restoredTab(tab, acceptedView) : null;
		return restored ? [restored] : [];
	});
	if (tabs.length === 0) return null;
	const copy = JSON.parse(JSON.stringify(stored)) as WorkspaceWindowRecord;
	const activeTabId = tabs.some((tab) => tab.id === stored.activeTabId) ? (stored.activeTabId as string) : tabs[0].id;
	const rect = isRect(copy.rect) ? rectOnPage(copy.rect, page) : copy.rect;
	return { ...copy, rect, tabs, activeTabId, z: clampZ(stored.z) };
}

/** Null unless the value is a version 1 layout; the windows keep their stored order. */
export function restoredLayout(value: unknown, catalog: ViewCatalog, filter: ViewFilter, page: PageSize | null): RestoredLayout | null {
	if (!isObject(value) || value.version !== 1) return null;
	const acceptedView = accepting(catalog, filter);
	const storedWindows = Array.isArray(value.windows) ? value.windows : [];
	const windows = storedWindows.flatMap((stored) => {
		const restored = isObject(stored) ? restoredWindow(stored, acceptedView, page) : null;
		return restored ? [restored] : [];
	});
	const focused = windows.find((window) => window.id === value.focusedWindowId) ?? windows.at(-1);
	return { windows, focusedWindowId: focused?.id ?? null };
}
