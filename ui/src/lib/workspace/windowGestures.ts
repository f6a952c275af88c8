// The arithmetic of a window's pointer gestures: moving, resizing from an edge or corner, and where a dragged
// tab lands.
import type { Size } from './viewCatalog';
import type { Rect } from './windowPlacement';

export type ResizeEdge = 'n' | 'ne' | 'e' | 'se' | 's' | 'sw' | 'w' | 'nw';

export const RESIZE_EDGES: ResizeEdge[] = ['n', 'ne', 'e', 'se', 's', 'sw', 'w', 'nw'];

/** How far the pointer must travel from the press before a tab press becomes a drag. */
export const TAB_DRAG_THRESHOLD = 5;

/** Never above or left of the page. */
export function movedRect(start: Rect, dx: number, dy: number): Rect {
	return { ...start, x: Math.max(0, start.x + dx), y: Math.max(0, start.y + dy) };
}

/** West and north edges keep the opposite edge where it was, also when the minimum stops them. */
export function resizedRect(edge: ResizeEdge, start: Rect, dx: number, dy: number, min: Size): Rect {
	const rect = { ...start };
	if (edge.includes('e')) rect.w = Math.max(min.w, start.w + dx);
	if (edge.includes('w')) {
		rect.w = Math.max(min.w, start.w - dx);
		rect.x = start.x + (start.w - rect.w);
	}
	if (edge.includes('s')) rect.h = Math.max(min.h, start.h + dy);
	if (edge.includes('n')) {
		rect.h = Math.max(min.h, start.h - dy);
		rect.y = start.y + (start.h - rect.h);
	}
	return rect;
}

export function isTabDrag(dx: number, dy: number): boolean {
	return Math.hypot(dx, dy) >= TAB_DRAG_THRESHOLD;
}

/** The first tab whose middle lies right of the pointer, or the end. */
export function dropIndex(tabMiddles: number[], pointerX: number): number {
	const index = tabMiddles.findIndex((middle) => middle > pointerX);
	return index < 0 ? tabMiddles.length : index;
}

/** A torn-out tab's window: its title bar under the pointer, the source window's size. */
export function tearOutRect(pointerX: number, pointerY: number, source: Rect): Rect {
	return { x: Math.max(8, pointerX - 120), y: Math.max(42, pointerY - 16), w: source.w, h: source.h };
}
