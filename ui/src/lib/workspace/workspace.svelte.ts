// The docking workspace's store: the windows with their tabs, focus and stacking, the closed-tab stack, the
// recent entities, and the layout saved through the settings, one per project. Every view of the editor opens
// through `openView`, which decides between reusing a tab, adding one and creating a window.
import { invoke, type Invoke } from '$lib/host';
import { BOTTOM_TOOLBAR_HEIGHT_VAR } from '$lib/kit/toolbarHeights';
import { restoredLayout } from './layoutRestore';
import { openModeOfClick, type OpenMode } from './openModes';
import { nextZ } from './stacking';
import { canGoBack, canGoForward, navigate, stepHistory } from './tabHistory';
import type { ViewCatalog, WindowKind } from './viewCatalog';
import { copyView, plainView, viewsEqual, type ViewRef } from './viewRef';
import { defaultWindowRect, EMPTY_WINDOW_MIN, rectWithMinimum, type PageSize, type Rect } from './windowPlacement';
import type { ViewFilter, WorkspaceTab, WorkspaceWindowRecord } from './workspaceRecords';

export type { Rect, PageSize, ViewFilter, WorkspaceTab, WorkspaceWindowRecord };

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
	invoke: Invoke;
	/** The page's inner size and the bottom tool bar's height; null when there is no page. */
	page: () => PageSize | null;
	now: () => number;
	setTimer: (fn: () => void, ms: number) => unknown;
	clearTimer: (handle: unknown) => void;
	/** Where the capture-phase click listeners go; null when there is no page. */
	listenTarget: () => EventTarget | null;
}

/** The project a layout belongs to: an installation and its mod, null for the base game alone. */
export interface LayoutScope {
	installPath: string;
	modPath: string | null;
}

function sameScope(a: LayoutScope | null, b: LayoutScope): boolean {
	return a !== null && a.installPath === b.installPath && a.modPath === b.modPath;
}

export const CLOSED_TABS_LIMIT = 20;
export const RECENT_ENTITIES_LIMIT = 8;
const SAVE_DELAY_MS = 250;
const CLICK_EVENTS = ['pointerdown', 'click', 'auxclick'] as const;

/** The tab a window shows: its active tab, or the first when the active id names none. */
export function shownTab(window: WorkspaceWindowRecord): WorkspaceTab | undefined {
	return window.tabs.find((tab) => tab.id === window.activeTabId) ?? window.tabs[0];
}

// One counter for the page, shared by tabs and windows, so ids never repeat within a page's life.
let idCounter = 0;

function idTail(now: number): string {
	idCounter += 1;
	return `${now.toString(36)}-${idCounter.toString(36)}`;
}

function pageEnvironment(): WorkspaceEnvironment {
	const hasPage = typeof window !== 'undefined';
	return {
		invoke: (command, args) => invoke(command, args),
		page: () =>
			hasPage
				? {
						width: window.innerWidth,
						height: window.innerHeight,
						bottomToolbar: parseFloat(getComputedStyle(document.documentElement).getPropertyValue(BOTTOM_TOOLBAR_HEIGHT_VAR))
					}
				: null,
		now: () => Date.now(),
		setTimer: (fn, ms) => setTimeout(fn, ms),
		clearTimer: (handle) => clearTimeout(handle as ReturnType<typeof setTimeout>),
		listenTarget: () => (hasPage ? window : null)
	};
}

interface TabPlace {
	window: WorkspaceWindowRecord;
	tab: WorkspaceTab;
	index: number;
}

export class Workspace {
	/** The view kinds' entries, which windows are laid out and restored by. */
	readonly catalog: ViewCatalog;
	#env: WorkspaceEnvironment;
	#windows = $state<WorkspaceWindowRecord[]>([]);
	#focusedWindowId = $state<string | null>(null);
	#closedTabs = $state.raw<ClosedTabRecord[]>([]);
	#recentEntities = $state.raw<ViewRef[]>([]);
	/** The open mode of the click being handled now, so a default open deep inside a handler takes its modifiers. */
	#pendingMode: OpenMode = 'reuse';
	#pendingReset: unknown = null;
	#listening = false;
	#loaded = false;
	#loadsRunning = 0;
	#saveTimer: unknown = null;
	/** Whose layout the windows are: a project's windows name its entities and mean nothing in another. */
	#scope: LayoutScope | null = null;

	constructor(catalog: ViewCatalog, env?: Partial<WorkspaceEnvironment>) {
		this.catalog = catalog;
		this.#env = { ...pageEnvironment(), ...env };
	}

	/** Store order. Reactive. */
	get windows(): WorkspaceWindowRecord[] {
		return this.#windows;
	}
	get focusedWindowId(): string | null {
		return this.#focusedWindowId;
	}
	get hasFocusedWindow(): boolean {
		return this.#focusedWindow() !== undefined;
	}
	/** Oldest first; the next reopen takes the last. */
	get closedTabs(): ClosedTabRecord[] {
		return this.#closedTabs;
	}
	/** Newest first, at most 8. */
	get recentEntities(): ViewRef[] {
		return this.#recentEntities;
	}

	openView(view: ViewRef, mode: OpenMode = 'reuse'): WorkspaceTab {
		if (mode === 'reuse' && this.#pendingMode !== 'reuse') mode = this.#pendingMode;
		this.#remember(view);
		const entry = this.catalog.entry(view.kind);
		const order = this.#tabOrder();
		const sameKind = (place: TabPlace) => place.tab.view.kind === view.kind;
		// A singleton wins over every mode.
		const reused =
			(entry.singleton ? order.find(sameKind) : undefined) ??
			(mode === 'reuse'
				? (order.find((place) => viewsEqual(place.tab.view, view)) ??
					order.find((place) => sameKind(place) && !place.tab.pinned && !place.tab.background))
				: undefined);
		if (reused) {
			navigate(reused.tab, view, this.catalog);
			this.#show(reused.window, reused.tab);
			this.#changed();
			return reused.tab;
		}
		const focused = this.#focusedWindow();
		if (mode === 'window' || mode === 'reuse' || !focused) {
			return this.createWindow(view, mode === 'window' ? 'floating' : entry.dock);
		}
		focused.tabs.push(this.#newTab(view, mode === 'background-tab'));
		const tab = focused.tabs[focused.tabs.length - 1];
		if (mode === 'tab') this.#show(focused, tab);
		this.#changed();
		return tab;
	}

	/** A new window holding the view alone, placed by `defaultWindowRect`, appended and focused. */
	createWindow(view: ViewRef, dock: WindowKind): WorkspaceTab {
		const rect = defaultWindowRect(this.catalog.entry(view.kind), dock, this.#env.page(), this.#windows);
		const window = this.#addWindow(`window-${idTail(this.#env.now())}`, rect, dock, this.#newTab(view, false));
		this.#changed();
		return window.tabs[0];
	}

	/** Shows the view in the given tab (the launcher's own); a singleton shown elsewhere is shown there instead. */
	navigateTab(tabId: string, view: ViewRef): void {
		const place = this.#place(tabId);
		if (!place) {
			this.openView(view, 'reuse');
			return;
		}
		const elsewhere = this.catalog.entry(view.kind).singleton
			? this.#tabOrder().find((other) => other.tab.view.kind === view.kind && other.tab.id !== tabId)
			: undefined;
		const target = elsewhere ?? place;
		if (!elsewhere) this.#remember(view);
		navigate(target.tab, view, this.catalog);
		this.#show(target.window, target.tab);
		this.#changed();
	}

	activateTab(windowId: string, tabId: string): void {
		const window = this.#window(windowId);
		const tab = window?.tabs.find((t) => t.id === tabId);
		if (!window || !tab) return;
		this.#show(window, tab);
		this.#changed();
	}

	focusWindow(windowId: string): void {
		const window = this.#window(windowId);
		if (!window) return;
		this.#focus(window);
		this.#changed();
	}

	/** A press outside every window: none keeps the focus, so the keys go to the map (Escape cancels its tool). */
	blurWindows(): void {
		if (this.#focusedWindowId === null) return;
		this.#focusedWindowId = null;
		this.#changed();
	}

	cycleTabs(windowId: string | undefined = this.#focusedWindowId ?? undefined, backwards = false): void {
		const window = windowId === undefined ? undefined : this.#window(windowId);
		if (!window || window.tabs.length < 2) return;
		const count = window.tabs.length;
		const at = Math.max(0, window.tabs.findIndex((tab) => tab.id === window.activeTabId));
		this.activateTab(window.id, window.tabs[(at + (backwards ? count - 1 : 1)) % count].id);
	}

	closeActiveTab(): void {
		const window = this.#focusedWindow();
		const tab = window && shownTab(window);
		if (tab) this.closeTab(tab.id);
	}

	openNewTab(): void {
		this.openView(plainView('new-tab'), 'tab');
	}

	setTabPinned(tabId: string, pinned: boolean): void {
		const place = this.#place(tabId);
		if (!place) return;
		place.tab.pinned = pinned;
		this.#changed();
	}

	goBack(tabId: string): void {
		this.#step(tabId, -1);
	}

	goForward(tabId: string): void {
		this.#step(tabId, 1);
	}

	canGoBack(tab: WorkspaceTab): boolean {
		return canGoBack(tab);
	}

	canGoForward(tab: WorkspaceTab): boolean {
		return canGoForward(tab);
	}

	closeTab(tabId: string): void {
		const place = this.#place(tabId);
		if (!place) return;
		const { window, tab, index } = place;
		const record: ClosedTabRecord = {
			tab: $state.snapshot(tab),
			windowId: window.id,
			index,
			rect: $state.snapshot(window.rect),
			kind: window.kind
		};
		this.#closedTabs = [...this.#closedTabs, record].slice(-CLOSED_TABS_LIMIT);
		const wasShown = shownTab(window) === tab;
		window.tabs.splice(index, 1);
		if (window.tabs.length > 0) {
			if (wasShown) window.activeTabId = window.tabs[Math.min(index, window.tabs.length - 1)].id;
		} else {
			this.#removeWindow(window);
			// The focus passes on without raising anybody.
			if (this.#focusedWindowId === window.id) this.#focusedWindowId = this.#windows.at(-1)?.id ?? null;
		}
		this.#changed();
	}

	/** Tab by tab from the first, so each lands on the closed stack. */
	closeWindow(windowId: string): void {
		const window = this.#window(windowId);
		if (!window) return;
		for (const tab of [...window.tabs]) this.closeTab(tab.id);
	}

	/** Newest first: back into its window at its place, or into a window recreated as it was. */
	reopenClosedTab(): void {
		const record = this.#closedTabs.at(-1);
		if (!record) return;
		this.#closedTabs = this.#closedTabs.slice(0, -1);
		const window = this.#window(record.windowId);
		if (window) {
			const at = Math.min(record.index, window.tabs.length);
			window.tabs.splice(at, 0, record.tab);
			this.#show(window, window.tabs[at]);
		} else {
			this.#addWindow(record.windowId, record.rect, record.kind, record.tab);
		}
		this.#changed();
	}

	moveTabToWindow(tabId: string, targetWindowId: string, index: number): void {
		const place = this.#place(tabId);
		const target = this.#window(targetWindowId);
		if (!place || !target) return;
		this.#takeOut(place, target.id);
		const at = clamp(index, 0, target.tabs.length);
		target.tabs.splice(at, 0, place.tab);
		this.#show(target, target.tabs[at]);
		this.#changed();
	}

	/** The index counts the tab itself in its old place, as a drop position over the strip does. */
	reorderTab(windowId: string, tabId: string, index: number): void {
		const window = this.#window(windowId);
		const from = window ? window.tabs.findIndex((tab) => tab.id === tabId) : -1;
		if (!window || from < 0) return;
		const [tab] = window.tabs.splice(from, 1);
		const at = clamp(index > from ? index - 1 : index, 0, window.tabs.length);
		window.tabs.splice(at, 0, tab);
		this.#show(window, window.tabs[at]);
		this.#changed();
	}

	tearOutTab(tabId: string, rect: Rect): void {
		const place = this.#place(tabId);
		if (!place) return;
		const tab = $state.snapshot(place.tab);
		this.#takeOut(place, null);
		const whole = { x: Math.round(rect.x), y: Math.round(rect.y), w: Math.round(rect.w), h: Math.round(rect.h) };
		this.#addWindow(`window-${idTail(this.#env.now())}`, whole, 'floating', tab);
		this.#changed();
	}

	/** Whole numbers, held to the minimum size of the shown tab's kind. */
	setWindowRect(windowId: string, rect: Rect): void {
		const window = this.#window(windowId);
		if (!window) return;
		const tab = shownTab(window);
		window.rect = rectWithMinimum(rect, tab ? this.catalog.entry(tab.view.kind).minSize : EMPTY_WINDOW_MIN);
		this.#changed();
	}

	/** Docking places the window at its dock; popping out leaves it where it is. */
	setWindowKind(windowId: string, kind: WindowKind): void {
		const window = this.#window(windowId);
		if (!window) return;
		window.kind = kind;
		if (kind !== 'floating' && window.tabs.length > 0) {
			const others = this.#windows.filter((w) => w.id !== window.id);
			window.rect = defaultWindowRect(this.catalog.entry(window.tabs[0].view.kind), kind, this.#env.page(), others);
		}
		this.#changed();
	}

	/** The window holding the tab, if any. */
	windowOfTab(tabId: string): WorkspaceWindowRecord | undefined {
		return this.#place(tabId)?.window;
	}

	snapshotLayout(): WorkspaceLayout {
		return { version: 1, windows: $state.snapshot(this.#windows), focusedWindowId: this.#focusedWindowId };
	}

	/** Replaces the windows with what survives of a stored layout; schedules no save. */
	restoreLayout(value: unknown, filter: ViewFilter = () => true): void {
		const restored = restoredLayout(value, this.catalog, filter, this.#env.page());
		if (!restored) return;
		this.#windows = restored.windows;
		this.#focusedWindowId = restored.focusedWindowId;
	}

	/**
	 * The project's stored layout. Another project's windows, closed tabs and recent entities go first (a change
	 * still waiting to be saved is saved to that project). A failure of any kind leaves the store as it was;
	 * saving stays off until the load has finished.
	 */
	async loadLayout(scope: LayoutScope, filter?: ViewFilter): Promise<void> {
		this.#listenForClicks();
		if (!sameScope(this.#scope, scope)) {
			if (this.#scope !== null) this.#leaveScope();
			this.#scope = { installPath: scope.installPath, modPath: scope.modPath };
		}
		const loading = this.#scope;
		this.#loadsRunning += 1;
		const before = new Set(this.#windows.map((window) => window.id));
		try {
			const text = await this.#env.invoke<unknown>('get_ui_layout', { ...loading });
			// An answer for a project left while it was on its way is not this project's.
			if (typeof text === 'string' && this.#scope === loading) {
				// A view the user opened while the stored layout was on its way stays, above the restored ones.
				const opened = this.#windows.filter((window) => !before.has(window.id));
				const focused = this.#focusedWindowId;
				this.restoreLayout(JSON.parse(text), filter);
				if (opened.length > 0) {
					this.#windows = [...this.#windows.filter((window) => !opened.some((o) => o.id === window.id)), ...opened];
					if (focused !== null && opened.some((window) => window.id === focused)) this.focusWindow(focused);
				}
			}
		} catch {
			// A missing or broken layout is the same as none.
		} finally {
			this.#loadsRunning -= 1;
			this.#loaded = true;
		}
	}

	/** The open project moved to another folder (a first save of the base game): its windows go with it. */
	moveLayoutTo(scope: LayoutScope): void {
		if (this.#scope === null || sameScope(this.#scope, scope)) return;
		this.#saveNow();
		this.#scope = { installPath: scope.installPath, modPath: scope.modPath };
		this.scheduleLayoutSave();
	}

	/** A failed save is ignored: the next change tries again. Without a project there is nowhere to save. */
	async saveLayout(): Promise<void> {
		if (this.#scope === null) return;
		try {
			await this.#env.invoke('set_ui_layout', { ...this.#scope, value: JSON.stringify(this.snapshotLayout()) });
		} catch {
			// Nothing to tell the user; the layout is a convenience.
		}
	}

	/** The snapshot is taken when the timer fires, so the latest change wins. */
	scheduleLayoutSave(): void {
		if (!this.#loaded || this.#loadsRunning > 0 || !this.#env.page()) return;
		if (this.#saveTimer !== null) this.#env.clearTimer(this.#saveTimer);
		this.#saveTimer = this.#env.setTimer(() => {
			this.#saveTimer = null;
			void this.saveLayout();
		}, SAVE_DELAY_MS);
	}

	#changed() {
		this.scheduleLayoutSave();
	}

	/** A save still waiting on its timer happens at once, while the scope is still the one it belongs to. */
	#saveNow() {
		if (this.#saveTimer === null) return;
		this.#env.clearTimer(this.#saveTimer);
		this.#saveTimer = null;
		void this.saveLayout();
	}

	/** Nothing of the project left stays to be shown, reopened or offered in the next one. */
	#leaveScope() {
		this.#saveNow();
		this.#windows = [];
		this.#focusedWindowId = null;
		this.#closedTabs = [];
		this.#recentEntities = [];
	}

	#window(id: string): WorkspaceWindowRecord | undefined {
		return this.#windows.find((window) => window.id === id);
	}

	#focusedWindow(): WorkspaceWindowRecord | undefined {
		return this.#focusedWindowId === null ? undefined : this.#window(this.#focusedWindowId);
	}

	#place(tabId: string): TabPlace | undefined {
		for (const window of this.#windows) {
			const index = window.tabs.findIndex((tab) => tab.id === tabId);
			if (index >= 0) return { window, tab: window.tabs[index], index };
		}
		return undefined;
	}

	/** Windows from the top of the stack down (equal z in store order); in each, the shown tab first. */
	#tabOrder(): TabPlace[] {
		const windows = [...this.#windows].sort((a, b) => b.z - a.z);
		return windows.flatMap((window) => {
			const shown = shownTab(window);
			const places = window.tabs.map((tab, index) => ({ window, tab, index }));
			return [...places.filter((p) => p.tab === shown), ...places.filter((p) => p.tab !== shown)];
		});
	}

	#newTab(view: ViewRef, background: boolean): WorkspaceTab {
		return { id: `tab-${idTail(this.#env.now())}`, view: copyView(view), pinned: false, background, history: [copyView(view)], historyIndex: 0 };
	}

	#addWindow(id: string, rect: Rect, kind: WindowKind, tab: WorkspaceTab): WorkspaceWindowRecord {
		const z = this.#raise();
		this.#windows.push({ id, rect, z, tabs: [tab], activeTabId: tab.id, kind });
		const window = this.#windows[this.#windows.length - 1];
		this.#focusedWindowId = window.id;
		return window;
	}

	#removeWindow(window: WorkspaceWindowRecord) {
		this.#windows = this.#windows.filter((w) => w.id !== window.id);
	}

	/** The z for a window coming to the top, after renumbering everybody when the layer is full. */
	#raise(): number {
		const step = nextZ(this.#windows.map((window) => window.z));
		step.renumbered?.forEach((z, index) => {
			this.#windows[index].z = z;
		});
		return step.z;
	}

	#focus(window: WorkspaceWindowRecord) {
		window.z = this.#raise();
		this.#focusedWindowId = window.id;
	}

	#show(window: WorkspaceWindowRecord, tab: WorkspaceTab) {
		tab.background = false;
		window.activeTabId = tab.id;
		this.#focus(window);
	}

	/** The tab leaves its window; an emptied window goes, unless it is where the tab is going. */
	#takeOut(place: TabPlace, keepWindowId: string | null) {
		const { window, tab, index } = place;
		const wasShown = shownTab(window) === tab;
		window.tabs.splice(index, 1);
		if (window.tabs.length === 0) {
			if (window.id !== keepWindowId) this.#removeWindow(window);
		} else if (wasShown) {
			window.activeTabId = window.tabs[0].id;
		}
	}

	#step(tabId: string, step: -1 | 1) {
		const place = this.#place(tabId);
		if (!place) return;
		if (stepHistory(place.tab, step)) this.#show(place.window, place.tab);
		this.#changed();
	}

	#remember(view: ViewRef) {
		if (view.kind !== 'country' && view.kind !== 'province') return;
		const others = this.#recentEntities.filter((entry) => !viewsEqual(entry, view));
		this.#recentEntities = [copyView(view), ...others].slice(0, RECENT_ENTITIES_LIMIT);
	}

	#listenForClicks() {
		if (this.#listening) return;
		this.#listening = true;
		const target = this.#env.listenTarget();
		if (!target) return;
		const record = (event: Event) => {
			this.#pendingMode = openModeOfClick(event as MouseEvent);
			if (this.#pendingReset !== null) this.#env.clearTimer(this.#pendingReset);
			this.#pendingReset = this.#env.setTimer(() => {
				this.#pendingMode = 'reuse';
				this.#pendingReset = null;
			}, 0);
		};
		for (const type of CLICK_EVENTS) target.addEventListener(type, record, { capture: true });
	}
}

function clamp(value: number, low: number, high: number): number {
	return Math.min(high, Math.max(low, value));
}

let page: Workspace | undefined;

/**
 * The page's one workspace: it outlives every editor. The editor's first call makes it with the catalogue of the
 * editor's views; the calls below the editor find it made.
 */
export function pageWorkspace(catalog?: ViewCatalog): Workspace {
	if (page === undefined) {
		if (catalog === undefined) throw new Error('The page workspace is made by the editor, which hands it the catalogue of views.');
		page = new Workspace(catalog);
	}
	return page;
}
