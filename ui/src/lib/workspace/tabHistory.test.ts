// Tests of a tab's history: appending, replacing, the 50-entry limit, stepping and the repair of bad histories.
import { describe, expect, it } from 'vitest';
import { canGoBack, canGoForward, navigate, normaliseHistory, stepHistory, type TabHistory } from './tabHistory';
import { TEST_CATALOG } from './viewCatalog.fixture';
import { countryView, focusView, plainView, provinceView, type ViewRef } from './viewRef';

function tabShowing(history: ViewRef[], historyIndex = history.length - 1): TabHistory {
	return { view: history[historyIndex], background: true, history: [...history], historyIndex };
}

const provinces = (from: number, count: number) => Array.from({ length: count }, (_, i) => provinceView(from + i));

describe('navigate', () => {
	it.each([
		{ name: 'another view is appended', history: [countryView('SWE')], view: countryView('DAN'), result: [countryView('SWE'), countryView('DAN')] },
		{ name: 'the same view replaces the entry', history: [countryView('SWE')], view: countryView('SWE'), result: [countryView('SWE')] },
		{ name: 'a tab field makes another view', history: [countryView('SWE')], view: countryView('SWE', 'army'), result: [countryView('SWE'), countryView('SWE', 'army')] },
		{
			name: 'a singleton kind replaces its entry',
			history: [focusView('scripted')],
			view: focusView('scripted', 'is_rich'),
			result: [focusView('scripted', 'is_rich')]
		},
		{ name: 'another kind is appended', history: [plainView('new-tab')], view: plainView('events'), result: [plainView('new-tab'), plainView('events')] }
	])('$name', ({ history, view, result }) => {
		const tab = tabShowing(history);
		navigate(tab, view, TEST_CATALOG);
		expect(tab).toEqual({ view, background: false, history: result, historyIndex: result.length - 1 });
	});

	it('a 51st entry drops the oldest', () => {
		const tab = tabShowing(provinces(1, 50));
		navigate(tab, provinceView(51), TEST_CATALOG);
		expect(tab.history).toEqual(provinces(2, 50));
		expect(tab.historyIndex).toBe(49);
	});

	it('going back and then navigating discards the forward entries', () => {
		const tab = tabShowing(provinces(1, 50));
		stepHistory(tab, -1);
		stepHistory(tab, -1);
		navigate(tab, provinceView(99), TEST_CATALOG);
		expect(tab.history).toEqual([...provinces(1, 48), provinceView(99)]);
		expect(canGoForward(tab)).toBe(false);
	});

	it('keeps a private copy of the view', () => {
		const view = countryView('SWE') as { kind: 'country'; tag: string };
		const tab = tabShowing([countryView('DAN')]);
		navigate(tab, view, TEST_CATALOG);
		view.tag = 'NOR';
		expect(tab.view).toEqual(countryView('SWE'));
		expect(tab.history[1]).toEqual(countryView('SWE'));
	});
});

describe('normaliseHistory', () => {
	it.each([
		{ name: 'missing history', history: undefined, index: 3, result: [countryView('SWE')], resultIndex: 0 },
		{ name: 'empty history', history: [], index: 0, result: [countryView('SWE')], resultIndex: 0 },
		{ name: 'index past the end', history: provinces(1, 3), index: 7, result: provinces(1, 3), resultIndex: 2 },
		{ name: 'index not a number', history: provinces(1, 3), index: 'x', result: provinces(1, 3), resultIndex: 2 },
		{ name: 'a good index stays', history: provinces(1, 3), index: 1, result: provinces(1, 3), resultIndex: 1 }
	])('$name', ({ history, index, result, resultIndex }) => {
		const tab = { view: countryView('SWE'), background: false, history, historyIndex: index } as unknown as TabHistory;
		normaliseHistory(tab);
		expect(tab.history).toEqual(result);
		expect(tab.historyIndex).toBe(resultIndex);
	});
});

describe('stepHistory', () => {
	it.each([
		{ name: 'back from the end', index: 2, step: -1, moved: true, resultIndex: 1 },
		{ name: 'forward from the middle', index: 1, step: 1, moved: true, resultIndex: 2 },
		{ name: 'back from the start', index: 0, step: -1, moved: false, resultIndex: 0 },
		{ name: 'forward from the end', index: 2, step: 1, moved: false, resultIndex: 2 }
	] as const)('$name', ({ index, step, moved, resultIndex }) => {
		const tab = tabShowing(provinces(1, 3), index);
		expect(stepHistory(tab, step)).toBe(moved);
		expect(tab.historyIndex).toBe(resultIndex);
		expect(tab.view).toEqual(provinceView(1 + resultIndex));
	});
});

describe('canGoBack and canGoForward', () => {
	it.each([
		{ name: 'middle', history: provinces(1, 3), index: 1, back: true, forward: true },
		{ name: 'start', history: provinces(1, 3), index: 0, back: false, forward: true },
		{ name: 'end', history: provinces(1, 3), index: 2, back: true, forward: false },
		{ name: 'nothing stored', history: undefined, index: undefined, back: false, forward: false }
	])('$name', ({ history, index, back, forward }) => {
		const tab = { history, historyIndex: index } as unknown as TabHistory;
		expect([canGoBack(tab), canGoForward(tab)]).toEqual([back, forward]);
	});
});
