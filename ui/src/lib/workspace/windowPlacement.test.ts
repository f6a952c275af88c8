// Tests of window placement: default rects by dock, the cascades of floating and docked windows, the minimum size and a restored rect kept on the page.
import { describe, expect, it } from 'vitest';
import { plainView, countryView } from './viewRef';
import type { WindowKind } from './viewCatalog';
import { TEST_CATALOG } from './viewCatalog.fixture';
import { defaultWindowRect, dockedInsets, rectOnPage, rectWithMinimum, type PageSize, type PlacedWindow } from './windowPlacement';

const PAGE: PageSize = { width: 1600, height: 900, bottomToolbar: 40 };

/** `count` windows of the kind, each at the top of the given steps' y (all at 48 without steps). */
function open(kind: WindowKind, count: number, ys: number[] = []): PlacedWindow[] {
	return Array.from({ length: count }, (_, i) => ({ kind, rect: { x: 0, y: ys[i] ?? 48, w: 360, h: 500 } }));
}

describe('defaultWindowRect', () => {
	it.each([
		{ name: 'entity docked right', view: countryView('SWE'), dock: 'docked-right', page: PAGE, open: [], rect: { x: 1228, y: 48, w: 360, h: 800 } },
		{ name: 'edits docked left keep 380 wide', view: plainView('edits'), dock: 'docked-left', page: PAGE, open: [], rect: { x: 12, y: 48, w: 380, h: 800 } },
		{ name: 'tool floating centred', view: plainView('events'), dock: 'floating', page: PAGE, open: [], rect: { x: 350, y: 125, w: 900, h: 650 } },
		{ name: 'third floating window cascades', view: plainView('events'), dock: 'floating', page: PAGE, open: open('floating', 2), rect: { x: 394, y: 161, w: 900, h: 650 } },
		{ name: 'the ninth starts over', view: plainView('events'), dock: 'floating', page: PAGE, open: open('floating', 8), rect: { x: 350, y: 125, w: 900, h: 650 } },
		{ name: 'the eighth is the last step', view: plainView('events'), dock: 'floating', page: PAGE, open: open('floating', 7), rect: { x: 504, y: 251, w: 900, h: 650 } },
		{ name: 'no page: 1200x800, no tool bar', view: plainView('events'), dock: 'floating', page: null, open: [], rect: { x: 150, y: 75, w: 900, h: 650 } },
		{
			name: 'a small page shrinks to the minimum, not below',
			view: plainView('events'),
			dock: 'floating',
			page: { width: 400, height: 300, bottomToolbar: 0 },
			open: [],
			rect: { x: 12, y: 48, w: 420, h: 300 }
		},
		{
			name: 'docked height never below 240',
			view: countryView('SWE'),
			dock: 'docked-right',
			page: { width: 800, height: 250, bottomToolbar: 0 },
			open: [],
			rect: { x: 428, y: 48, w: 360, h: 240 }
		},
		{
			name: 'a tool bar height that is not a number counts as 0',
			view: countryView('SWE'),
			dock: 'docked-left',
			page: { width: 1600, height: 900, bottomToolbar: Number.NaN },
			open: [],
			rect: { x: 12, y: 48, w: 360, h: 840 }
		},
		{
			name: 'docked windows do not count for the floating cascade',
			view: plainView('events'),
			dock: 'floating',
			page: PAGE,
			open: open('docked-right', 3),
			rect: { x: 350, y: 125, w: 900, h: 650 }
		},
		{
			name: 'a second window docked right goes one title bar down',
			view: countryView('SWE'),
			dock: 'docked-right',
			page: PAGE,
			open: open('docked-right', 1),
			rect: { x: 1228, y: 84, w: 360, h: 764 }
		},
		{
			name: 'windows docked to the other side or floating at the top leave the first step free',
			view: plainView('edits'),
			dock: 'docked-left',
			page: PAGE,
			open: [...open('docked-right', 2, [48, 84]), ...open('floating', 1)],
			rect: { x: 12, y: 48, w: 380, h: 800 }
		},
		{
			name: 'the step a closed window left is taken first',
			view: countryView('SWE'),
			dock: 'docked-right',
			page: PAGE,
			open: open('docked-right', 2, [48, 120]),
			rect: { x: 1228, y: 84, w: 360, h: 764 }
		},
		{
			name: 'with all eight steps taken the round starts over',
			view: countryView('SWE'),
			dock: 'docked-right',
			page: PAGE,
			open: open('docked-right', 9, [48, 84, 120, 156, 192, 228, 264, 300, 48]),
			rect: { x: 1228, y: 84, w: 360, h: 764 }
		}
	] as const)('$name', ({ view, dock, page, open, rect }) => {
		expect(defaultWindowRect(TEST_CATALOG.entry(view.kind), dock, page, open)).toEqual(rect);
	});
});

describe('rectWithMinimum', () => {
	it.each([
		{ rect: { x: 10.4, y: 20.6, w: 380, h: 500.5 }, result: { x: 10, y: 21, w: 420, h: 501 } },
		{ rect: { x: 0, y: 0, w: 100, h: 100 }, result: { x: 0, y: 0, w: 420, h: 300 } }
	])('$rect becomes $result', ({ rect, result }) => {
		expect(rectWithMinimum(rect, { w: 420, h: 300 })).toEqual(result);
	});
});

describe('rectOnPage', () => {
	const page: PageSize = { width: 1200, height: 800, bottomToolbar: 0 };
	it.each([
		{ name: 'in view stays', rect: { x: 100, y: 100, w: 400, h: 300 }, result: { x: 100, y: 100, w: 400, h: 300 } },
		{ name: 'title bar just reachable stays', rect: { x: 1160, y: 766, w: 400, h: 300 }, result: { x: 1160, y: 766, w: 400, h: 300 } },
		{ name: 'past the right edge moves left', rect: { x: 1500, y: 100, w: 400, h: 300 }, result: { x: 800, y: 100, w: 400, h: 300 } },
		{ name: 'past the bottom moves up', rect: { x: 100, y: 900, w: 400, h: 300 }, result: { x: 100, y: 500, w: 400, h: 300 } },
		{ name: 'wider than the page goes to 0', rect: { x: 2000, y: 2000, w: 1500, h: 1000 }, result: { x: 0, y: 0, w: 1500, h: 1000 } }
	])('$name', ({ rect, result }) => {
		expect(rectOnPage(rect, page)).toEqual(result);
	});

	it('without a page the rect is kept', () => {
		expect(rectOnPage({ x: 5000, y: 5000, w: 10, h: 10 }, null)).toEqual({ x: 5000, y: 5000, w: 10, h: 10 });
	});
});

describe('dockedInsets', () => {
	const at = (kind: WindowKind, x: number, w: number): PlacedWindow => ({ kind, rect: { x, y: 48, w, h: 600 } });
	it.each([
		{ name: 'no windows', windows: [], expected: { left: 0, right: 0 } },
		{ name: 'floating windows take no side', windows: [at('floating', 900, 360)], expected: { left: 0, right: 0 } },
		{ name: 'the widest window of each side', windows: [at('docked-right', 908, 360), at('docked-right', 700, 568), at('docked-left', 12, 380)], expected: { left: 392, right: 580 } },
		{ name: 'a window wider than the page', windows: [at('docked-right', -40, 1400)], expected: { left: 0, right: 1320 } }
	])('$name', ({ windows, expected }) => {
		expect(dockedInsets(windows, 1280)).toEqual(expected);
	});
});
