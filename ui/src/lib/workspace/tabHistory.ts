// A tab's back/forward history: showing a new view in a tab, stepping through what it showed, and the
// repair of a history that a stored layout or an older build left malformed.
import type { ViewCatalog } from './viewCatalog';
import { copyView, viewsEqual, type ViewRef } from './viewRef';

export const HISTORY_LIMIT = 50;

/** The history part of a tab; the store's tabs carry more. */
export interface TabHistory {
	view: ViewRef;
	background: boolean;
	history: ViewRef[];
	historyIndex: number;
}

/** A missing or empty history holds the view alone; an index off the list points at its last entry. */
export function normaliseHistory(tab: TabHistory): void {
	if (!Array.isArray(tab.history) || tab.history.length === 0) {
		tab.history = [copyView(tab.view)];
		tab.historyIndex = 0;
		return;
	}
	const index = tab.historyIndex;
	if (typeof index !== 'number' || !Number.isInteger(index) || index < 0 || index >= tab.history.length) {
		tab.historyIndex = tab.history.length - 1;
	}
}

/**
 * Shows the view in the tab. The same view again, or another view of a singleton kind, replaces the current
 * entry; anything else drops the forward entries and is appended, the oldest falling off past the limit.
 */
export function navigate(tab: TabHistory, view: ViewRef, catalog: ViewCatalog): void {
	tab.view = copyView(view);
	tab.background = false;
	normaliseHistory(tab);
	const current = tab.history[tab.historyIndex];
	if (current.kind === view.kind && (catalog.entry(view.kind).singleton || viewsEqual(current, view))) {
		tab.history[tab.historyIndex] = copyView(view);
		return;
	}
	const kept = tab.history.slice(0, tab.historyIndex + 1);
	kept.push(copyView(view));
	tab.history = kept.slice(Math.max(0, kept.length - HISTORY_LIMIT));
	tab.historyIndex = tab.history.length - 1;
}

/** Moves one entry back (-1) or forward (+1); false when the history ends there. */
export function stepHistory(tab: TabHistory, step: -1 | 1): boolean {
	normaliseHistory(tab);
	const index = tab.historyIndex + step;
	if (index < 0 || index >= tab.history.length) return false;
	tab.historyIndex = index;
	tab.view = copyView(tab.history[index]);
	return true;
}

export function canGoBack(tab: Pick<TabHistory, 'historyIndex'>): boolean {
	return (typeof tab.historyIndex === 'number' ? tab.historyIndex : 0) > 0;
}

export function canGoForward(tab: Pick<TabHistory, 'history' | 'historyIndex'>): boolean {
	const index = typeof tab.historyIndex === 'number' ? tab.historyIndex : 0;
	const length = Array.isArray(tab.history) ? tab.history.length : 1;
	return index < length - 1;
}
