// Tests of the workspace store: how views open, focus and stacking, closing and reopening, moving tabs, sizes,
// restoring, and when the layout is saved.
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { Z_MAX, Z_MIN } from './stacking';
import { TEST_CATALOG } from './viewCatalog.fixture';
import { countryView, plainView, provinceView, type ViewRef } from './viewRef';
import { Workspace, type WorkspaceEnvironment } from './workspace.svelte';

const PAGE = { width: 1600, height: 900, bottomToolbar: 0 };
const MOD_A = { installPath: '/games/rk4', modPath: '/mods/a' };
const MOD_B = { installPath: '/games/rk4', modPath: '/mods/b' };
const BASE = { installPath: '/games/rk4', modPath: null };

interface Harness {
	ws: Workspace;
	calls: [string, Record<string, unknown> | undefined][];
	clicks: EventTarget;
}

function makeWorkspace(
	answer: (command: string, args?: Record<string, unknown>) => Promise<unknown> = async () => null,
	env: Partial<WorkspaceEnvironment> = {}
): Harness {
	const calls: Harness['calls'] = [];
	const clicks = new EventTarget();
	const ws = new Workspace(TEST_CATALOG, {
		invoke: async <T>(command: string, args?: Record<string, unknown>) => {
			calls.push([command, args]);
			return (await answer(command, args)) as T;
		},
		page: () => PAGE,
		now: () => 1_700_000_000_000,
		setTimer: (fn, ms) => setTimeout(fn, ms),
		clearTimer: (handle) => clearTimeout(handle as ReturnType<typeof setTimeout>),
		listenTarget: () => clicks,
		...env
	});
	return { ws, calls, clicks };
}

/** Every tab as "window: tabs", the shown one in brackets, background ones with "~", pinned ones with "*". */
function picture(ws: Workspace): string[] {
	return ws.windows.map(
		(w) =>
			`${w.kind}: ` +
			w.tabs
				.map((t) => {
					const caption = JSON.stringify(t.view).replace(/"/g, '');
					const marked = `${t.pinned ? '*' : ''}${t.background ? '~' : ''}${caption}`;
					return t.id === w.activeTabId ? `[${marked}]` : marked;
				})
				.join(' ')
	);
}

function click(target: EventTarget, keys: Partial<Pick<MouseEvent, 'shiftKey' | 'ctrlKey' | 'metaKey' | 'button'>>, type = 'click') {
	const event = new Event(type);
	Object.assign(event, { shiftKey: false, ctrlKey: false, metaKey: false, button: 0, ...keys });
	target.dispatchEvent(event);
}

describe('opening views', () => {
	it('a plain open while only a pinned country tab exists creates a new docked-right window', () => {
		const { ws } = makeWorkspace();
		const first = ws.openView(countryView('SWE'));
		ws.setTabPinned(first.id, true);
		ws.openView(countryView('DAN'));
		expect(picture(ws)).toEqual(['docked-right: [*{kind:country,tag:SWE}]', 'docked-right: [{kind:country,tag:DAN}]']);
	});

	it('a plain open replaces an unpinned country tab, and back returns to the old country', () => {
		const { ws } = makeWorkspace();
		const first = ws.openView(countryView('SWE'));
		const reused = ws.openView(countryView('DAN'));
		expect(reused.id).toBe(first.id);
		expect(ws.windows).toHaveLength(1);
		expect(ws.canGoBack(reused)).toBe(true);
		ws.goBack(reused.id);
		expect(ws.windows[0].tabs[0].view).toEqual(countryView('SWE'));
		expect(ws.canGoForward(ws.windows[0].tabs[0])).toBe(true);
		ws.goForward(reused.id);
		expect(ws.windows[0].tabs[0].view).toEqual(countryView('DAN'));
	});

	it('a singleton wins over Shift: the existing events tab is focused', () => {
		const { ws } = makeWorkspace();
		const events = ws.openView(plainView('events'));
		ws.openView(countryView('SWE'));
		const again = ws.openView(plainView('events'), 'window');
		expect(again.id).toBe(events.id);
		expect(ws.windows).toHaveLength(2);
		expect(ws.focusedWindowId).toBe(ws.windowOfTab(events.id)!.id);
	});

	it('two Ctrl-opens of one province add two background tabs; a plain third province then gets a new window', () => {
		const { ws } = makeWorkspace();
		ws.openView(countryView('SWE'));
		ws.openView(provinceView(1), 'background-tab');
		ws.openView(provinceView(1), 'background-tab');
		expect(picture(ws)).toEqual(['docked-right: [{kind:country,tag:SWE}] ~{kind:province,id:1} ~{kind:province,id:1}']);
		ws.openView(provinceView(3));
		expect(picture(ws)).toEqual([
			'docked-right: [{kind:country,tag:SWE}] ~{kind:province,id:1} ~{kind:province,id:1}',
			'docked-right: [{kind:province,id:3}]'
		]);
	});

	it('a plain open of a view already shown reuses that tab, even a background one', () => {
		const { ws } = makeWorkspace();
		ws.openView(countryView('SWE'));
		const background = ws.openView(provinceView(1), 'background-tab');
		const again = ws.openView(provinceView(1));
		expect(again.id).toBe(background.id);
		expect(picture(ws)).toEqual(['docked-right: {kind:country,tag:SWE} [{kind:province,id:1}]']);
	});

	it('"new-tab" twice gives two launcher tabs', () => {
		const { ws } = makeWorkspace();
		ws.openNewTab();
		ws.openNewTab();
		expect(picture(ws)).toEqual(['floating: {kind:new-tab} [{kind:new-tab}]']);
	});

	it.each([
		{ mode: 'window', picture: ['docked-right: [{kind:country,tag:SWE}]', 'floating: [{kind:country,tag:DAN}]'] },
		{ mode: 'tab', picture: ['docked-right: {kind:country,tag:SWE} [{kind:country,tag:DAN}]'] },
		{ mode: 'background-tab', picture: ['docked-right: [{kind:country,tag:SWE}] ~{kind:country,tag:DAN}'] }
	] as const)('mode "$mode"', ({ mode, picture: expected }) => {
		const { ws } = makeWorkspace();
		ws.openView(countryView('SWE'));
		ws.openView(countryView('DAN'), mode);
		expect(picture(ws)).toEqual(expected);
	});

	it('a tab mode without a focused window creates a window at the kind\'s dock', () => {
		const { ws } = makeWorkspace();
		ws.openView(countryView('SWE'), 'background-tab');
		expect(picture(ws)).toEqual(['docked-right: [{kind:country,tag:SWE}]']);
	});

	it('searches from the top window down, shown tab first', () => {
		const { ws } = makeWorkspace();
		const low = ws.openView(countryView('SWE'));
		const high = ws.openView(countryView('DAN'), 'window');
		ws.focusWindow(ws.windowOfTab(high.id)!.id);
		expect(ws.openView(countryView('NOR')).id).toBe(high.id);
		ws.focusWindow(ws.windowOfTab(low.id)!.id);
		expect(ws.openView(countryView('FIN')).id).toBe(low.id);
	});

	it('keeps the last 8 countries and provinces, newest first, without repeats', () => {
		const { ws } = makeWorkspace();
		for (let id = 1; id <= 9; id++) ws.openView(provinceView(id));
		ws.openView(plainView('events'));
		ws.openView(provinceView(5));
		expect(ws.recentEntities).toEqual([5, 9, 8, 7, 6, 4, 3, 2].map((id) => provinceView(id)));
	});

	it('ids carry the time and the page counter in base 36', () => {
		const { ws } = makeWorkspace();
		const tab = ws.openView(countryView('SWE'));
		expect(tab.id).toMatch(/^tab-loyw3v28-[0-9a-z]+$/);
		expect(ws.windows[0].id).toMatch(/^window-loyw3v28-[0-9a-z]+$/);
		expect(tab.id).not.toBe(ws.windows[0].id.replace('window', 'tab'));
	});
});

describe('the open mode of the current click', () => {
	beforeEach(() => vi.useFakeTimers());
	afterEach(() => vi.useRealTimers());

	it.each([
		{ name: 'Shift opens a window', keys: { shiftKey: true }, type: 'click', windows: 2 },
		{ name: 'Ctrl opens a background tab', keys: { ctrlKey: true }, type: 'click', windows: 1 },
		{ name: 'a middle press opens a background tab', keys: { button: 1 }, type: 'auxclick', windows: 1 },
		{ name: 'a plain click reuses', keys: {}, type: 'pointerdown', windows: 1 }
	])('$name', async ({ keys, type, windows }) => {
		const { ws, clicks } = makeWorkspace();
		await ws.loadLayout(MOD_A);
		ws.openView(countryView('SWE'));
		click(clicks, keys, type);
		ws.openView(countryView('DAN'));
		expect(ws.windows).toHaveLength(windows);
	});

	it('is forgotten once the click has been handled', async () => {
		const { ws, clicks } = makeWorkspace();
		await ws.loadLayout(MOD_A);
		ws.openView(countryView('SWE'));
		click(clicks, { shiftKey: true });
		vi.advanceTimersByTime(0);
		ws.openView(countryView('DAN'));
		expect(ws.windows).toHaveLength(1);
	});

	it('is only listened for after the first load, and only once', async () => {
		const { ws, clicks } = makeWorkspace();
		ws.openView(countryView('SWE'));
		click(clicks, { shiftKey: true });
		ws.openView(countryView('DAN'));
		expect(ws.windows).toHaveLength(1);
		await ws.loadLayout(MOD_A);
		await ws.loadLayout(MOD_A);
		const added = vi.spyOn(clicks, 'addEventListener');
		await ws.loadLayout(MOD_A);
		expect(added).not.toHaveBeenCalled();
	});
});

describe('focus and stacking', () => {
	it('focusing the lower of windows at 97 and 98 renumbers them to 50 and 51 and gives it 52', () => {
		const { ws } = makeWorkspace();
		ws.restoreLayout({
			version: 1,
			windows: [
				{ id: 'a', rect: { x: 0, y: 0, w: 400, h: 300 }, z: 97, kind: 'floating', activeTabId: 't1', tabs: [{ id: 't1', view: plainView('events') }] },
				{ id: 'b', rect: { x: 0, y: 0, w: 400, h: 300 }, z: 98, kind: 'floating', activeTabId: 't2', tabs: [{ id: 't2', view: plainView('rebels') }] }
			],
			focusedWindowId: 'b'
		});
		ws.focusWindow('a');
		expect(ws.windows.map((w) => w.z)).toEqual([52, 51]);
		expect(ws.focusedWindowId).toBe('a');
	});

	it('with more than 49 windows no z leaves 50..99 and the focused one is at 99', () => {
		const { ws } = makeWorkspace();
		for (let i = 0; i < 60; i++) ws.openView(provinceView(i), 'window');
		for (const w of [...ws.windows].reverse()) ws.focusWindow(w.id);
		const zs = ws.windows.map((w) => w.z);
		expect(Math.min(...zs)).toBeGreaterThanOrEqual(Z_MIN);
		expect(Math.max(...zs)).toBe(Z_MAX);
		expect(ws.windows.find((w) => w.id === ws.focusedWindowId)!.z).toBe(Z_MAX);
		expect(zs.filter((z) => z === Z_MAX)).toHaveLength(1);
	});

	it('a press outside the windows leaves none focused, and a view opened then gets a window of its own', () => {
		const { ws } = makeWorkspace();
		ws.openView(countryView('SWE'));
		const z = ws.windows[0].z;
		ws.blurWindows();
		expect([ws.focusedWindowId, ws.hasFocusedWindow, ws.windows[0].z]).toEqual([null, false, z]);
		ws.openView(countryView('DAN'), 'tab');
		expect(ws.windows).toHaveLength(2);
		expect(ws.focusedWindowId).toBe(ws.windows[1].id);
	});

	it('cycles through the tabs both ways, wrapping around', () => {
		const { ws } = makeWorkspace();
		ws.openView(countryView('SWE'));
		ws.openView(countryView('DAN'), 'tab');
		ws.openView(countryView('NOR'), 'tab');
		const captions = () => ws.windows[0].tabs.find((t) => t.id === ws.windows[0].activeTabId)!.view;
		ws.cycleTabs();
		expect(captions()).toEqual(countryView('SWE'));
		ws.cycleTabs(undefined, true);
		expect(captions()).toEqual(countryView('NOR'));
		ws.cycleTabs(ws.windows[0].id, true);
		expect(captions()).toEqual(countryView('DAN'));
	});

	it('activating a background tab makes it ordinary', () => {
		const { ws } = makeWorkspace();
		ws.openView(countryView('SWE'));
		const background = ws.openView(countryView('DAN'), 'background-tab');
		ws.activateTab(ws.windows[0].id, background.id);
		expect(picture(ws)).toEqual(['docked-right: {kind:country,tag:SWE} [{kind:country,tag:DAN}]']);
	});

	it('operations on ids that name nothing do nothing', () => {
		const { ws } = makeWorkspace();
		ws.openView(countryView('SWE'));
		const before = JSON.stringify(ws.snapshotLayout());
		ws.activateTab('nope', 'nope');
		ws.focusWindow('nope');
		ws.closeTab('nope');
		ws.closeWindow('nope');
		ws.goBack('nope');
		ws.setTabPinned('nope', true);
		ws.moveTabToWindow('nope', 'nope', 0);
		ws.reorderTab('nope', 'nope', 0);
		ws.tearOutTab('nope', { x: 0, y: 0, w: 1, h: 1 });
		ws.setWindowRect('nope', { x: 0, y: 0, w: 1, h: 1 });
		ws.setWindowKind('nope', 'floating');
		expect(JSON.stringify(ws.snapshotLayout())).toBe(before);
	});
});

describe('navigateTab', () => {
	it('shows the view in the launcher tab, and back returns to the launcher', () => {
		const { ws } = makeWorkspace();
		ws.openNewTab();
		const launcher = ws.windows[0].tabs[0];
		ws.navigateTab(launcher.id, countryView('SWE'));
		expect(picture(ws)).toEqual(['floating: [{kind:country,tag:SWE}]']);
		expect(ws.recentEntities).toEqual([countryView('SWE')]);
		ws.goBack(launcher.id);
		expect(picture(ws)).toEqual(['floating: [{kind:new-tab}]']);
	});

	it('a singleton shown elsewhere is shown there and the launcher stays', () => {
		const { ws } = makeWorkspace();
		const events = ws.openView(plainView('events'));
		ws.openView(countryView('SWE'));
		ws.openNewTab();
		const launcher = ws.windows[1].tabs[1];
		ws.navigateTab(launcher.id, plainView('events'));
		expect(ws.windows[1].tabs[1].view).toEqual(plainView('new-tab'));
		expect(ws.focusedWindowId).toBe(ws.windowOfTab(events.id)!.id);
	});

	it('a tab that is gone opens the view instead', () => {
		const { ws } = makeWorkspace();
		ws.navigateTab('tab-gone', countryView('SWE'));
		expect(picture(ws)).toEqual(['docked-right: [{kind:country,tag:SWE}]']);
	});
});

describe('closing and reopening', () => {
	it('closing the shown tab shows the one now at its place, or the new last', () => {
		const { ws } = makeWorkspace();
		ws.openView(countryView('SWE'));
		const dan = ws.openView(countryView('DAN'), 'tab');
		ws.openView(countryView('NOR'), 'tab');
		ws.activateTab(ws.windows[0].id, dan.id);
		ws.closeTab(dan.id);
		expect(picture(ws)).toEqual(['docked-right: {kind:country,tag:SWE} [{kind:country,tag:NOR}]']);
		ws.closeActiveTab();
		expect(picture(ws)).toEqual(['docked-right: [{kind:country,tag:SWE}]']);
	});

	it('closing the last tab removes the window and passes the focus to the last window without raising it', () => {
		const { ws } = makeWorkspace();
		ws.openView(countryView('SWE'));
		ws.openView(plainView('events'));
		const rebels = ws.openView(plainView('rebels'));
		ws.focusWindow(ws.windows[0].id);
		const zs = ws.windows.map((w) => w.z);
		ws.closeWindow(ws.windows[0].id);
		expect(ws.focusedWindowId).toBe(ws.windowOfTab(rebels.id)!.id);
		expect(ws.windows.map((w) => w.z)).toEqual(zs.slice(1));
		ws.closeWindow(ws.windows[0].id);
		ws.closeWindow(ws.windows[0].id);
		expect([ws.focusedWindowId, ws.hasFocusedWindow]).toEqual([null, false]);
	});

	it('21 closes keep 20, and reopening brings back the newest first', () => {
		const { ws } = makeWorkspace();
		ws.openView(countryView('SWE'));
		for (let id = 1; id <= 21; id++) ws.openView(provinceView(id), 'tab');
		for (let id = 1; id <= 21; id++) ws.closeTab(ws.windows[0].tabs[1].id);
		expect(ws.closedTabs).toHaveLength(20);
		expect(ws.closedTabs[0].tab.view).toEqual(provinceView(2));
		ws.reopenClosedTab();
		expect(picture(ws)).toEqual(['docked-right: {kind:country,tag:SWE} [{kind:province,id:21}]']);
	});

	it('a tab comes back into its old window at its old place', () => {
		const { ws } = makeWorkspace();
		ws.openView(countryView('SWE'));
		const dan = ws.openView(countryView('DAN'), 'tab');
		ws.openView(countryView('NOR'), 'tab');
		ws.closeTab(dan.id);
		ws.openView(plainView('events'));
		ws.reopenClosedTab();
		expect(picture(ws)).toEqual([
			'docked-right: {kind:country,tag:SWE} [{kind:country,tag:DAN}] {kind:country,tag:NOR}',
			'floating: [{kind:events}]'
		]);
		expect(ws.windowOfTab(dan.id)!.id).toBe(ws.focusedWindowId);
	});

	it('a tab whose window is gone comes back in a window recreated with the old id, rect and kind', () => {
		const { ws } = makeWorkspace();
		const tab = ws.openView(countryView('SWE'));
		const { id, rect, kind } = ws.windows[0];
		const oldRect = { ...rect };
		ws.openView(plainView('events'));
		ws.closeTab(tab.id);
		ws.reopenClosedTab();
		const back = ws.windowOfTab(tab.id)!;
		expect([back.id, back.rect, back.kind, back.activeTabId]).toEqual([id, oldRect, kind, tab.id]);
		expect(ws.focusedWindowId).toBe(id);
		expect(back.z).toBe(Math.max(...ws.windows.map((w) => w.z)));
	});

	it('reopening with an empty stack does nothing', () => {
		const { ws } = makeWorkspace();
		ws.reopenClosedTab();
		expect(ws.windows).toEqual([]);
	});
});

describe('moving tabs', () => {
	function threeTabs() {
		const harness = makeWorkspace();
		const { ws } = harness;
		const tabs = [ws.openView(countryView('A')), ws.openView(countryView('B'), 'tab'), ws.openView(countryView('C'), 'tab')];
		return { ...harness, ids: tabs.map((t) => t.id) };
	}

	it.each([
		{ name: 'first to the end', from: 0, index: 3, order: 'B C A' },
		{ name: 'first between the others', from: 0, index: 2, order: 'B A C' },
		{ name: 'last to the front', from: 2, index: 0, order: 'C A B' },
		{ name: 'onto its own place', from: 1, index: 1, order: 'A B C' },
		{ name: 'past the end clamps', from: 0, index: 9, order: 'B C A' }
	])('reorders $name', ({ from, index, order }) => {
		const { ws, ids } = threeTabs();
		ws.reorderTab(ws.windows[0].id, ids[from], index);
		expect(ws.windows[0].tabs.map((t) => (t.view as { tag: string }).tag).join(' ')).toBe(order);
		expect(ws.windows[0].activeTabId).toBe(ids[from]);
	});

	it('moves a tab into another window at the clamped index, shown and focused there', () => {
		const { ws, ids } = threeTabs();
		ws.openView(plainView('events'));
		ws.moveTabToWindow(ids[2], ws.windows[1].id, 7);
		expect(picture(ws)).toEqual(['docked-right: [{kind:country,tag:A}] {kind:country,tag:B}', 'floating: {kind:events} [{kind:country,tag:C}]']);
		expect(ws.focusedWindowId).toBe(ws.windows[1].id);
	});

	it('moving the last tab out removes its window', () => {
		const { ws } = makeWorkspace();
		const events = ws.openView(plainView('events'));
		ws.openView(countryView('SWE'));
		ws.moveTabToWindow(events.id, ws.windows[1].id, 0);
		expect(picture(ws)).toEqual(['docked-right: [{kind:events}] {kind:country,tag:SWE}']);
	});

	it('tears the shown tab out into a floating window with the given rect; the first tab left is shown', () => {
		const { ws, ids } = threeTabs();
		ws.tearOutTab(ids[2], { x: 300.4, y: 200, w: 360, h: 680 });
		expect(picture(ws)).toEqual(['docked-right: [{kind:country,tag:A}] {kind:country,tag:B}', 'floating: [{kind:country,tag:C}]']);
		expect(ws.windows[1].rect).toEqual({ x: 300, y: 200, w: 360, h: 680 });
		expect(ws.focusedWindowId).toBe(ws.windows[1].id);
		expect(ws.windowOfTab(ids[2])!.tabs[0].history).toEqual([countryView('C')]);
	});
});

describe('window sizes and kinds', () => {
	it('a new edits window is 380 wide; the minimum of 420 applies from its first resize', () => {
		const { ws } = makeWorkspace();
		ws.openView(plainView('edits'));
		expect(ws.windows[0].rect).toEqual({ x: 12, y: 48, w: 380, h: 840 });
		ws.setWindowRect(ws.windows[0].id, { x: 12.6, y: 48, w: 381, h: 100 });
		expect(ws.windows[0].rect).toEqual({ x: 13, y: 48, w: 420, h: 300 });
	});

	it('floating windows cascade and start over after eight', () => {
		const { ws } = makeWorkspace();
		for (let i = 0; i < 9; i++) ws.openView(provinceView(i), 'window');
		expect(ws.windows.map((w) => [w.rect.x, w.rect.y])).toEqual([
			[620, 110],
			[642, 128],
			[664, 146],
			[686, 164],
			[708, 182],
			[730, 200],
			[752, 218],
			[774, 236],
			[620, 110]
		]);
	});

	it('docking moves the window to its dock; popping out leaves the rect', () => {
		const { ws } = makeWorkspace();
		ws.openView(plainView('events'));
		const id = ws.windows[0].id;
		ws.setWindowKind(id, 'docked-right');
		expect(ws.windows[0]).toMatchObject({ kind: 'docked-right', rect: { x: 688, y: 48, w: 900, h: 840 } });
		ws.setWindowKind(id, 'floating');
		expect(ws.windows[0]).toMatchObject({ kind: 'floating', rect: { x: 688, y: 48, w: 900, h: 840 } });
	});

	it('windows docked to one side step down a title bar each, so every one keeps its title bar in view', () => {
		const { ws } = makeWorkspace();
		ws.openView(provinceView(1));
		ws.openView(countryView('SWE'));
		ws.openView(plainView('events'));
		ws.setWindowKind(ws.windows[2].id, 'docked-right');
		ws.openView(plainView('edits'));
		expect(ws.windows.map((w) => [w.kind, w.rect.y, w.rect.h])).toEqual([
			['docked-right', 48, 840],
			['docked-right', 84, 804],
			['docked-right', 120, 768],
			['docked-left', 48, 840]
		]);
		ws.closeWindow(ws.windows[1].id);
		ws.openView(countryView('DAN'));
		expect(ws.windows.at(-1)!.rect.y).toBe(84);
	});
});

describe('restoring a layout into the store', () => {
	const stored = (z: number, kind = 'country') => ({
		version: 1,
		windows: [
			{ id: 'window-a', rect: { x: 10, y: 60, w: 360, h: 680 }, z, kind: 'docked-right', activeTabId: 't1', tabs: [{ id: 't1', view: { kind, tag: 'SWE' } }] }
		],
		focusedWindowId: 'window-gone'
	});

	it('replaces the windows, keeps the closed stack and the recent list', () => {
		const { ws } = makeWorkspace();
		const tab = ws.openView(countryView('DAN'));
		ws.closeTab(tab.id);
		ws.restoreLayout(stored(120));
		expect(picture(ws)).toEqual(['docked-right: [{kind:country,tag:SWE}]']);
		expect(ws.windows[0].z).toBe(99);
		expect(ws.focusedWindowId).toBe('window-a');
		expect(ws.closedTabs).toHaveLength(1);
		expect(ws.recentEntities).toEqual([countryView('DAN')]);
	});

	it('a snapshot restores to the same layout', () => {
		const { ws } = makeWorkspace();
		ws.openView(countryView('SWE'));
		ws.openView(provinceView(4), 'background-tab');
		ws.openView(plainView('events'));
		const first = ws.windows[0];
		ws.setTabPinned(first.tabs[0].id, true);
		const text = JSON.stringify(ws.snapshotLayout());
		const other = makeWorkspace().ws;
		other.restoreLayout(JSON.parse(text));
		const restored = JSON.parse(text);
		restored.windows[0].tabs[1].background = false;
		expect(other.snapshotLayout()).toEqual(restored);
	});

	it('an unknown kind drops the window', () => {
		const { ws } = makeWorkspace();
		ws.restoreLayout(stored(60, 'gone'));
		expect([ws.windows, ws.focusedWindowId]).toEqual([[], null]);
	});
});

describe('saving the layout', () => {
	beforeEach(() => vi.useFakeTimers());
	afterEach(() => vi.useRealTimers());

	const saves = (calls: Harness['calls']) => calls.filter(([command]) => command === 'set_ui_layout');

	it('saves nothing before the first load has finished', async () => {
		let finish: (value: unknown) => void = () => {};
		const { ws, calls } = makeWorkspace((command) => (command === 'get_ui_layout' ? new Promise((resolve) => (finish = resolve)) : Promise.resolve(null)));
		ws.openView(countryView('SWE'));
		await vi.advanceTimersByTimeAsync(1000);
		const loading = ws.loadLayout(MOD_A);
		ws.openView(countryView('DAN'), 'tab');
		await vi.advanceTimersByTimeAsync(1000);
		expect(saves(calls)).toEqual([]);
		finish(null);
		await loading;
		await vi.advanceTimersByTimeAsync(1000);
		expect(saves(calls)).toEqual([]);
	});

	it('saves once per 250 ms pause, with the layout as it stands when the timer fires', async () => {
		const { ws, calls } = makeWorkspace();
		await ws.loadLayout(MOD_A);
		ws.openView(countryView('SWE'));
		await vi.advanceTimersByTimeAsync(200);
		ws.openView(countryView('DAN'), 'tab');
		await vi.advanceTimersByTimeAsync(249);
		expect(saves(calls)).toEqual([]);
		await vi.advanceTimersByTimeAsync(1);
		expect(saves(calls)).toHaveLength(1);
		const value = JSON.parse(saves(calls)[0][1]!.value as string);
		expect(value).toEqual(ws.snapshotLayout());
		expect(value.windows[0].tabs).toHaveLength(2);
		ws.focusWindow(ws.windows[0].id);
		await vi.advanceTimersByTimeAsync(250);
		expect(saves(calls)).toHaveLength(2);
	});

	it('a failed save is ignored and the next change tries again', async () => {
		const { ws, calls } = makeWorkspace(async (command) => {
			if (command === 'set_ui_layout') throw 'Failed to write setting ui_layout: disk full';
			return null;
		});
		await ws.loadLayout(MOD_A);
		ws.openView(countryView('SWE'));
		await vi.advanceTimersByTimeAsync(250);
		ws.openView(countryView('DAN'), 'tab');
		await vi.advanceTimersByTimeAsync(250);
		expect(saves(calls)).toHaveLength(2);
	});

	it('saves nothing without a page', async () => {
		const { ws, calls } = makeWorkspace(async () => null, { page: () => null });
		await ws.loadLayout(MOD_A);
		ws.openView(countryView('SWE'));
		await vi.advanceTimersByTimeAsync(1000);
		expect(saves(calls)).toEqual([]);
	});

	it('a restore schedules no save', async () => {
		const layout = JSON.stringify({
			version: 1,
			windows: [{ id: 'w', rect: { x: 0, y: 48, w: 360, h: 680 }, z: 50, kind: 'floating', activeTabId: 't', tabs: [{ id: 't', view: plainView('events') }] }],
			focusedWindowId: 'w'
		});
		const { ws, calls } = makeWorkspace(async (command) => (command === 'get_ui_layout' ? layout : null));
		await ws.loadLayout(MOD_A);
		await vi.advanceTimersByTimeAsync(1000);
		expect(ws.windows).toHaveLength(1);
		expect(saves(calls)).toEqual([]);
	});
});

describe('loading the layout', () => {
	it.each([
		{ name: 'a failing command', answer: () => Promise.reject('Failed to read setting ui_layout: locked') },
		{ name: 'text that is not JSON', answer: () => Promise.resolve('{not json') },
		{ name: 'null', answer: () => Promise.resolve(null) },
		{ name: 'another version', answer: () => Promise.resolve('{"version":2,"windows":[]}') }
	])('$name leaves the store as it was', async ({ answer }) => {
		const { ws } = makeWorkspace(answer);
		ws.openView(countryView('SWE'));
		const before = ws.snapshotLayout();
		await ws.loadLayout(MOD_A);
		expect(ws.snapshotLayout()).toEqual(before);
	});

	it('passes the filter to the restore', async () => {
		const layout = JSON.stringify({
			version: 1,
			windows: [
				{ id: 'w', rect: { x: 0, y: 48, w: 360, h: 680 }, z: 50, kind: 'floating', activeTabId: 't', tabs: [{ id: 't', view: provinceView(1) }, { id: 'u', view: plainView('events') }] }
			],
			focusedWindowId: 'w'
		});
		const { ws } = makeWorkspace(async () => layout);
		await ws.loadLayout(MOD_A, (view: ViewRef) => view.kind !== 'province');
		expect(picture(ws)).toEqual(['floating: [{kind:events}]']);
	});

	it('keeps a view opened while the stored layout was on its way, focused and on top', async () => {
		const layout = JSON.stringify({
			version: 1,
			windows: [{ id: 'w', rect: { x: 0, y: 48, w: 360, h: 680 }, z: 98, kind: 'floating', activeTabId: 't', tabs: [{ id: 't', view: plainView('events') }] }],
			focusedWindowId: 'w'
		});
		let finish: (value: unknown) => void = () => {};
		const { ws } = makeWorkspace((command) => (command === 'get_ui_layout' ? new Promise((resolve) => (finish = resolve)) : Promise.resolve(null)));
		ws.openView(countryView('SWE'));
		const loading = ws.loadLayout(MOD_A);
		ws.openView(plainView('search'));
		finish(layout);
		await loading;
		expect(picture(ws)).toEqual(['floating: [{kind:events}]', 'floating: [{kind:search}]']);
		const search = ws.windows[1];
		expect(ws.focusedWindowId).toBe(search.id);
		expect(Math.max(...ws.windows.map((window) => window.z))).toBe(search.z);
	});
});

describe('layouts per project', () => {
	beforeEach(() => vi.useFakeTimers());
	afterEach(() => vi.useRealTimers());

	/** A settings store keyed by the scope the commands name, as the core keeps it. */
	function projectSettings() {
		const stored = new Map<string, string>();
		const key = (args?: Record<string, unknown>) => JSON.stringify([args?.installPath, args?.modPath]);
		const answer = async (command: string, args?: Record<string, unknown>) => {
			if (command === 'get_ui_layout') return stored.get(key(args)) ?? null;
			if (command === 'set_ui_layout') stored.set(key(args), args?.value as string);
			return null;
		};
		const kinds = (scope: typeof MOD_A | typeof BASE) => {
			const text = stored.get(key(scope));
			return text === undefined ? undefined : JSON.parse(text).windows.map((w: { tabs: { view: ViewRef }[] }) => w.tabs.map((t) => t.view));
		};
		return { answer, kinds };
	}

	it("another project never shows, reopens or offers the first one's views; going back brings them again", async () => {
		const settings = projectSettings();
		const { ws } = makeWorkspace(settings.answer);
		await ws.loadLayout(MOD_A);
		ws.openView(provinceView(4411));
		const closing = ws.openView(countryView('SWE'));
		ws.closeTab(closing.id);
		await vi.advanceTimersByTimeAsync(250);

		await ws.loadLayout(MOD_B);
		expect(picture(ws)).toEqual([]);
		ws.reopenClosedTab();
		expect([picture(ws), ws.recentEntities, ws.closedTabs]).toEqual([[], [], []]);
		ws.openView(plainView('events'));
		await vi.advanceTimersByTimeAsync(250);
		expect([settings.kinds(MOD_A), settings.kinds(MOD_B)]).toEqual([[[provinceView(4411)]], [[plainView('events')]]]);

		await ws.loadLayout(MOD_A);
		expect(picture(ws)).toEqual(['docked-right: [{kind:province,id:4411}]']);
	});

	it.each([
		{ name: 'another mod', other: MOD_B },
		{ name: 'the base game of the same installation', other: BASE },
		{ name: 'the same mod on another installation', other: { installPath: '/games/other', modPath: '/mods/a' } }
	])('a change still waiting to be saved when $name opens is saved to the project it was made in', async ({ other }) => {
		const settings = projectSettings();
		const { ws, calls } = makeWorkspace(settings.answer);
		await ws.loadLayout(MOD_A);
		ws.openView(provinceView(1));
		await ws.loadLayout(other);
		await vi.advanceTimersByTimeAsync(1000);
		expect([settings.kinds(MOD_A), settings.kinds(other)]).toEqual([[[provinceView(1)]], undefined]);
		expect(calls.filter(([command]) => command === 'get_ui_layout').map(([, args]) => args)).toEqual([MOD_A, other]);
	});

	it('an answer for a project left while it was on its way is dropped', async () => {
		const later = JSON.stringify({
			version: 1,
			windows: [{ id: 'w', rect: { x: 0, y: 48, w: 360, h: 680 }, z: 60, kind: 'docked-right', activeTabId: 't', tabs: [{ id: 't', view: provinceView(7) }] }],
			focusedWindowId: 'w'
		});
		let finishA: (value: unknown) => void = () => {};
		const { ws } = makeWorkspace((command, args) =>
			command === 'get_ui_layout' && args?.modPath === MOD_A.modPath ? new Promise((resolve) => (finishA = resolve)) : Promise.resolve(null)
		);
		await ws.loadLayout(BASE);
		const loadingA = ws.loadLayout(MOD_A);
		await ws.loadLayout(MOD_B);
		finishA(later);
		await loadingA;
		expect(picture(ws)).toEqual([]);
	});

	it('a project moved to a new folder keeps its windows, and saves them there from then on', async () => {
		const settings = projectSettings();
		const { ws } = makeWorkspace(settings.answer);
		await ws.loadLayout(BASE);
		ws.openView(countryView('SWE'));
		ws.moveLayoutTo(MOD_A);
		ws.moveLayoutTo(MOD_A);
		ws.openView(countryView('DAN'), 'tab');
		await vi.advanceTimersByTimeAsync(250);
		expect(picture(ws)).toEqual(['docked-right: {kind:country,tag:SWE} [{kind:country,tag:DAN}]']);
		expect([settings.kinds(BASE), settings.kinds(MOD_A)]).toEqual([
			[[countryView('SWE')]],
			[[countryView('SWE'), countryView('DAN')]]
		]);
	});
});
