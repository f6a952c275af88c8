// A layer drawn in screen pixels over the map (the adjacency lines) whose drawing costs more than a frame: its
// picture, drawn with a margin around the view, is moved and scaled to follow the view, and drawn anew once the
// view rests or the picture no longer covers it.
import type { Size, ViewTransform } from './viewport';

/** CSS pixels drawn beyond each edge of the view: an unchanged canvas costs the compositor by its size on every frame. */
export const HELD_LAYER_MARGIN = 256;

/** How long the view stays still before the picture is drawn anew for it, in milliseconds. */
export const HELD_LAYER_SETTLE = 150;

/** A CSS transform, its origin at the picture's top left corner: scale, then move by (x, y). */
export interface HeldPlacement {
	scale: number;
	x: number;
	y: number;
}

/**
 * Where a picture drawn for the view at `drawn` (its corner `margin` CSS pixels above and left of the view's)
 * lays the map as the view at `now` shows it; null when part of the view would be left uncovered.
 */
export function heldPlacement(drawn: ViewTransform, now: ViewTransform, view: Size, margin: number): HeldPlacement | null {
	const scale = now.scale / drawn.scale;
	const x = margin * (1 - scale) + now.offsetX - scale * drawn.offsetX;
	const y = margin * (1 - scale) + now.offsetY - scale * drawn.offsetY;
	const left = x - margin;
	const top = y - margin;
	const covered =
		left <= 0 && top <= 0 && left + scale * (view.width + 2 * margin) >= view.width && top + scale * (view.height + 2 * margin) >= view.height;
	return covered ? { scale, x, y } : null;
}
