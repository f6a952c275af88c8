// Tests of the atlas frame arithmetic: the clamped frame, the scaled background and the picker's scale.
import { describe, expect, it } from 'vitest';
import { atlasIconBackground, frameBackground, pickerScale, shownFrame } from './atlasFrames';

describe('shownFrame', () => {
	it.each([
		{ frame: 99, count: 31, shown: 30 },
		{ frame: -5, count: 31, shown: 0 },
		{ frame: 7, count: 31, shown: 7 },
		{ frame: 3, count: 1, shown: 0 }
	])('frame $frame of $count shows $shown', ({ frame, count, shown }) => {
		expect(shownFrame(frame, count)).toBe(shown);
	});
});

describe('atlasIconBackground', () => {
	it.each([
		{ name: 'a middle frame', frame: 2, count: 31, size: 28, backgroundSize: '868px 28px', backgroundPosition: '-56px 0px' },
		{ name: 'a frame past the end', frame: 99, count: 31, size: 20, backgroundSize: '620px 20px', backgroundPosition: '-600px 0px' },
		{ name: 'a negative frame', frame: -5, count: 31, size: 20, backgroundSize: '620px 20px', backgroundPosition: '0px 0px' },
		{ name: 'any frame before the atlas is known', frame: 4, count: 0, size: 28, backgroundSize: '28px 28px', backgroundPosition: '0px 0px' }
	])('$name', ({ frame, count, size, backgroundSize, backgroundPosition }) => {
		expect(atlasIconBackground(frame, count, size)).toEqual({ width: size, height: size, backgroundSize, backgroundPosition });
	});
});

describe('pickerScale', () => {
	it.each([
		{ name: 'a 32-pixel atlas at 24', frameH: 32, height: 24, scale: 0.75 },
		{ name: 'a 16-pixel atlas at 16', frameH: 16, height: 16, scale: 1 },
		{ name: 'no atlas yet', frameH: 0, height: 24, scale: 1 }
	])('$name', ({ frameH, height, scale }) => {
		expect(pickerScale(frameH)).toEqual({ height, scale });
	});

	it('draws a picker frame of a 32-pixel atlas 24 pixels square', () => {
		const { scale } = pickerScale(32);
		expect(frameBackground(3, 10, 32, 32, scale)).toEqual({
			width: 24,
			height: 24,
			backgroundSize: '240px 24px',
			backgroundPosition: '-72px 0px'
		});
	});
});
