// Tests of the colour picker's channel and hex rules.
import { describe, expect, it } from 'vitest';
import { channelValue, hexText, parseHexColor } from './colorValue';

describe('colour entries', () => {
	it.each<[number | string, number]>([
		[12.4, 12],
		[12.5, 13],
		[-3, 0],
		[300, 255],
		['77', 77],
		['abc', 0]
	])('the channel entry %j becomes %i', (entry, value) => {
		expect(channelValue(entry)).toBe(value);
	});

	it.each([
		['#1a2B3c', { r: 26, g: 43, b: 60 }],
		['1A2B3C', { r: 26, g: 43, b: 60 }],
		['  #ffffff ', { r: 255, g: 255, b: 255 }],
		['#fff', null],
		['#1a2b3c4d', null],
		['##1a2b3c', null],
		['12345g', null]
	])('the hex text %j reads as %o', (text, color) => {
		expect(parseHexColor(text)).toEqual(color);
	});

	it('shows a colour as # and six lower-case digits', () => {
		expect(hexText({ r: 10, g: 171, b: 255 })).toBe('#0aabff');
	});
});
