// Reading a stored layout back: what survives of its windows and tabs (known kinds the caller accepts), with
// every field repaired to what the store relies on.
import { clampZ } from './stacking';
import { isCatalogKind } from './viewCatalog';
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

function acceptedView(value: unknown, filter: ViewFilter): value is ViewRef {
	return isObject(value) && isCatalogKind(value.kind) && filter(value as unknown as ViewRef);
}

function restoredTab(stored: Loose, filter: ViewFilter): WorkspaceTab | null {
	if (!acceptedView(stored.view, filter)) return null;
	const view = copyView(stored.view);
	const history = Array.isArray(stored.history)
		? stored.history.filter((entry) => acceptedView(entry, filter)).map((entry) => copyView(entry as ViewRef))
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

function restoredWindow(stored: Loose, filter: ViewFilter, page: PageSize | null): WorkspaceWindowRecord | null {
	const storedTabs = Array.isArray(stored.tabs) ? stored.tabs : [];
	const tabs = storedTabs.flatMap((tab) => {
		const restored = isObject(tab) ? restoredTab(tab, filter) : null;
		return restored ? [restored] : [];
	});
	if (tabs.length === 0) return null;
	const copy = JSON.parse(JSON.stringify(stored)) as WorkspaceWindowRecord;
	const activeTabId = tabs.some((tab) => tab.id === stored.activeTabId) ? (stored.activeTabId as string) : tabs[0].id;
	const rect = isRect(copy.rect) ? rectOnPage(copy.rect, page) : copy.rect;
	return { ...copy, rect, tabs, activeTabId, z: clampZ(stored.z) };
}

/** Null unless the value is a version 1 layout; the windows keep their stored order. */
export function restoredLayout(value: unknown, filter: ViewFilter, page: PageSize | null): RestoredLayout | null {
	if (!isObject(value) || value.version !== 1) return null;
	const storedWindows = Array.isArray(value.windows) ? value.windows : [];
	const windows = storedWindows.flatMap((stored) => {
		const restored = isObject(stored) ? restoredWindow(stored, filter, page) : null;
		return restored ? [restored] : [];
	});
	const focused = windows.find((window) => window.id === value.focusedWindowId) ?? windows.at(-1);
	return { windows, focusedWindowId: focused?.id ?? null };
}
