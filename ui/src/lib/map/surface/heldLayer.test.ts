import { describe, expect, it } from 'vitest';
import { heldPlacement } from './heldLayer';
import { zoomAbout, type ViewTransform } from './viewport';

const VIEW = { width: 400, height: 300 };
const MARGIN = 100;
const drawn: ViewTransform = { scale: 2, offsetX: 30, offsetY: -20 };

/** Where the held picture puts map point (mx, my) on the view. */
function shown(placement: { scale: number; x: number; y: number }, mx: number, my: number) {
	// The point's place on the picture, whose corner lies MARGIN above and left of the view's.
	const px = mx * drawn.scale + drawn.offsetX + MARGIN;
	const py = my * drawn.scale + drawn.offsetY + MARGIN;
	return { x: -MARGIN + placement.scale * px + placement.x, y: -MARGIN + placement.scale * py + placement.y };
}

describe('heldPlacement', () => {
	it.each([
		{ name: 'unmoved', now: drawn },
		{ name: 'panned within the margin', now: { scale: 2, offsetX: 120, offsetY: -110 } },
		{ name: 'zoomed in about a point', now: zoomAbout(drawn, 2.6, 150, 90) },
		{ name: 'zoomed out a little about the centre', now: zoomAbout(drawn, 1.8, 200, 150) }
	])('$name: every map point lies where the view now shows it', ({ now }) => {
		const placement = heldPlacement(drawn, now, VIEW, MARGIN);
		expect(placement).not.toBeNull();
		for (const [mx, my] of [
			[0, 0],
			[57, 31],
			[180, 140]
		]) {
			const at = shown(placement!, mx, my);
			expect(at.x).toBeCloseTo(mx * now.scale + now.offsetX);
			expect(at.y).toBeCloseTo(my * now.scale + now.offsetY);
		}
	});

	it('leaves an unmoved picture where it is', () => {
		expect(heldPlacement(drawn, drawn, VIEW, MARGIN)).toEqual({ scale: 1, x: 0, y: 0 });
	});

	it.each([
		{ name: 'panned right past the margin', now: { scale: 2, offsetX: 131, offsetY: -20 } },
		{ name: 'panned up past the margin', now: { scale: 2, offsetX: 30, offsetY: -121 } },
		{ name: 'zoomed out too far to cover the view', now: zoomAbout(drawn, 1, 200, 150) }
	])('$name: nothing, as the picture leaves part of the view bare', ({ now }) => {
		expect(heldPlacement(drawn, now, VIEW, MARGIN)).toBeNull();
	});
});
