// Tests of reading a stored layout: versions, unknown kinds, the filter, repaired fields, z, focus and rects off the page.
import { describe, expect, it } from 'vitest';
import { restoredLayout } from './layoutRestore';
import { TEST_CATALOG } from './viewCatalog.fixture';
import { countryView, plainView, provinceView, type ViewRef } from './viewRef';

const all = () => true;

function storedTab(id: string, view: unknown, extra: Record<string, unknown> = {}) {
	return { id, view, pinned: false, background: false, history: [view], historyIndex: 0, ...extra };
}

function storedWindow(id: string, tabs: unknown[], extra: Record<string, unknown> = {}) {
	return { id, rect: { x: 100, y: 60, w: 360, h: 680 }, z: 60, tabs, activeTabId: (tabs[0] as { id: string })?.id, kind: 'docked-right', ...extra };
}

function layout(windows: unknown[], focusedWindowId: string | null = null, version: unknown = 1) {
	return { version, windows, focusedWindowId };
}

describe('restoredLayout', () => {
	it.each([
		{ name: 'version 2', value: layout([], null, 2) },
		{ name: 'no version', value: { windows: [] } },
		{ name: 'not an object', value: 'layout' },
		{ name: 'null', value: null }
	])('ignores $name', ({ value }) => {
		expect(restoredLayout(value, TEST_CATALOG, all, null)).toBeNull();
	});

	it('restores a layout without windows as empty', () => {
		expect(restoredLayout({ version: 1 }, TEST_CATALOG, all, null)).toEqual({ windows: [], focusedWindowId: null });
	});

	it('keeps windows in stored order with every stored field', () => {
		const value = layout(
			[storedWindow('window-a', [storedTab('tab-1', countryView('SWE'))], { note: 'kept' }), storedWindow('window-b', [storedTab('tab-2', plainView('events'))])],
			'window-a'
		);
		const restored = restoredLayout(value, TEST_CATALOG, all, null)!;
		expect(restored.windows.map((w) => w.id)).toEqual(['window-a', 'window-b']);
		expect((restored.windows[0] as unknown as { note: string }).note).toBe('kept');
		expect(restored.focusedWindowId).toBe('window-a');
	});

	it.each([
		{ name: 'z 120', z: 120, result: 99 },
		{ name: 'z 10', z: 10, result: 50 },
		{ name: 'z 75', z: 75, result: 75 }
	])('clamps $name', ({ z, result }) => {
		const value = layout([storedWindow('window-a', [storedTab('tab-1', countryView('SWE'))], { z })]);
		expect(restoredLayout(value, TEST_CATALOG, all, null)!.windows[0].z).toBe(result);
	});

	it('drops tabs of unknown kinds, refused by the filter or without a view, and windows left empty', () => {
		const value = layout(
			[
				storedWindow('window-a', [storedTab('tab-1', { kind: 'gone' }), storedTab('tab-2', countryView('SWE')), storedTab('tab-3', provinceView(1))]),
				storedWindow('window-b', [storedTab('tab-4', { kind: 'gone' }), { id: 'tab-5' }, storedTab('tab-6', { kind: 7 })]),
				storedWindow('window-c', [storedTab('tab-7', provinceView(2))]),
				{ id: 'window-d', rect: { x: 0, y: 0, w: 1, h: 1 }, z: 50, kind: 'floating' }
			],
			'window-c'
		);
		const noProvinces = (view: ViewRef) => view.kind !== 'province';
		const restored = restoredLayout(value, TEST_CATALOG, noProvinces, null)!;
		expect(restored.windows.map((w) => [w.id, w.tabs.map((t) => t.id)])).toEqual([['window-a', ['tab-2']]]);
		// The stored focus went with its window: the last restored window has it.
		expect(restored.focusedWindowId).toBe('window-a');
	});

	it('an active id naming a dropped tab falls to the first surviving one', () => {
		const value = layout([storedWindow('window-a', [storedTab('tab-1', { kind: 'gone' }), storedTab('tab-2', countryView('SWE'))], { activeTabId: 'tab-1' })]);
		expect(restoredLayout(value, TEST_CATALOG, all, null)!.windows[0].activeTabId).toBe('tab-2');
	});

	it('repairs the tab fields: pinned a boolean, background off, history filtered, index at the view', () => {
		const view = countryView('SWE');
		const tab = storedTab('tab-1', view, {
			pinned: 'yes',
			background: true,
			history: [countryView('DAN'), { kind: 'gone' }, view, countryView('NOR')],
			historyIndex: 3
		});
		const restored = restoredLayout(layout([storedWindow('window-a', [tab])]), TEST_CATALOG, all, null)!;
		expect(restored.windows[0].tabs[0]).toEqual({
			id: 'tab-1',
			view,
			pinned: false,
			background: false,
			history: [countryView('DAN'), view, countryView('NOR')],
			historyIndex: 1
		});
	});

	it.each([
		{ name: 'missing from its history', history: [countryView('DAN')], result: [countryView('DAN'), countryView('SWE')] },
		{ name: 'with a history that is not a list', history: 'x', result: [countryView('SWE')] },
		{ name: 'whose history entries differ in field order', history: [{ tag: 'SWE', kind: 'country' }], result: [{ tag: 'SWE', kind: 'country' }, countryView('SWE')] }
	])('a view $name is appended', ({ history, result }) => {
		const tab = storedTab('tab-1', countryView('SWE'), { history, pinned: true });
		const restored = restoredLayout(layout([storedWindow('window-a', [tab])]), TEST_CATALOG, all, null)!.windows[0].tabs[0];
		expect(restored.history).toEqual(result);
		expect(restored.historyIndex).toBe(result.length - 1);
		expect(restored.pinned).toBe(true);
	});

	it('moves a window whose title bar would lie off the page back into view, size kept', () => {
		const value = layout([storedWindow('window-a', [storedTab('tab-1', countryView('SWE'))], { rect: { x: 2400, y: 1300, w: 360, h: 680 } })]);
		const page = { width: 1280, height: 800, bottomToolbar: 0 };
		expect(restoredLayout(value, TEST_CATALOG, all, page)!.windows[0].rect).toEqual({ x: 920, y: 120, w: 360, h: 680 });
		expect(restoredLayout(value, TEST_CATALOG, all, null)!.windows[0].rect).toEqual({ x: 2400, y: 1300, w: 360, h: 680 });
	});

	it('copies what it restores', () => {
		const value = layout([storedWindow('window-a', [storedTab('tab-1', countryView('SWE'))])]);
		const restored = restoredLayout(value, TEST_CATALOG, all, null)!;
		(value.windows[0] as { rect: { x: number } }).rect.x = 5;
		expect(restored.windows[0].rect.x).toBe(100);
	});
});
