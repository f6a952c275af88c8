// Tests of the window gestures' arithmetic: moves, resizes from every edge, the drag threshold, drop positions and tear-out rects.
import { describe, expect, it } from 'vitest';
import { dropIndex, isTabDrag, movedRect, resizedRect, tearOutRect } from './windowGestures';

const START = { x: 100, y: 100, w: 500, h: 400 };
const MIN = { w: 420, h: 300 };

describe('movedRect', () => {
	it.each([
		{ dx: 30, dy: -20, rect: { x: 130, y: 80, w: 500, h: 400 } },
		{ dx: -300, dy: -300, rect: { x: 0, y: 0, w: 500, h: 400 } }
	])('by $dx, $dy', ({ dx, dy, rect }) => {
		expect(movedRect(START, dx, dy)).toEqual(rect);
	});
});

describe('resizedRect', () => {
	it.each([
		{ edge: 'e', dx: 50, dy: 99, rect: { x: 100, y: 100, w: 550, h: 400 } },
		{ edge: 's', dx: 99, dy: 50, rect: { x: 100, y: 100, w: 500, h: 450 } },
		{ edge: 'w', dx: -50, dy: 0, rect: { x: 50, y: 100, w: 550, h: 400 } },
		{ edge: 'n', dx: 0, dy: 40, rect: { x: 100, y: 140, w: 500, h: 360 } },
		{ edge: 'se', dx: 10, dy: 20, rect: { x: 100, y: 100, w: 510, h: 420 } },
		{ edge: 'nw', dx: 10, dy: 20, rect: { x: 110, y: 120, w: 490, h: 380 } },
		{ edge: 'ne', dx: 10, dy: -20, rect: { x: 100, y: 80, w: 510, h: 420 } },
		{ edge: 'sw', dx: 10, dy: -20, rect: { x: 110, y: 100, w: 490, h: 380 } },
		{ edge: 'e', dx: -200, dy: 0, rect: { x: 100, y: 100, w: 420, h: 400 } },
		{ edge: 'w', dx: 200, dy: 0, rect: { x: 180, y: 100, w: 420, h: 400 } },
		{ edge: 'n', dx: 0, dy: 200, rect: { x: 100, y: 200, w: 500, h: 300 } }
	] as const)('$edge by $dx, $dy', ({ edge, dx, dy, rect }) => {
		expect(resizedRect(edge, START, dx, dy, MIN)).toEqual(rect);
	});

	it('a window narrower than its minimum (a new edits window) jumps to it on the first west resize, right edge kept', () => {
		expect(resizedRect('w', { x: 12, y: 48, w: 380, h: 680 }, 1, 0, MIN)).toEqual({ x: -28, y: 48, w: 420, h: 680 });
	});
});

describe('isTabDrag', () => {
	it.each([
		{ dx: 3, dy: 3, drag: false },
		{ dx: 4, dy: 0, drag: false },
		{ dx: 3, dy: 4, drag: true },
		{ dx: 0, dy: -5, drag: true }
	])('$dx, $dy is a drag: $drag', ({ dx, dy, drag }) => {
		expect(isTabDrag(dx, dy)).toBe(drag);
	});
});

describe('dropIndex', () => {
	it.each([
		{ x: 10, index: 0 },
		{ x: 50, index: 1 },
		{ x: 150, index: 2 },
		{ x: 300, index: 3 }
	])('at $x the tab goes to $index', ({ x, index }) => {
		expect(dropIndex([50, 150, 250], x)).toBe(index);
	});

	it('an empty strip takes it at 0', () => {
		expect(dropIndex([], 10)).toBe(0);
	});
});

describe('tearOutRect', () => {
	it.each([
		{ x: 500, y: 400, rect: { x: 380, y: 384, w: 360, h: 680 } },
		{ x: 20, y: 10, rect: { x: 8, y: 42, w: 360, h: 680 } }
	])('dropped at $x, $y', ({ x, y, rect }) => {
		expect(tearOutRect(x, y, { x: 0, y: 0, w: 360, h: 680 })).toEqual(rect);
	});
});
