// Tests of the brush size: the log scale both ways, the key steps at the ends and in the middle, which keys
// step, and what reading and writing session storage gives.
import { describe, expect, it } from 'vitest';
import {
	BRUSH_SIZE_KEY,
	brushStepOfKey,
	readBrushSize,
	sizeAtPosition,
	sizeAtSliderValue,
	sliderValueOfSize,
	stepBrushSize,
	writeBrushSize
} from './brushSize';

describe('the log scale', () => {
	it.each([
		[0, 1],
		[0.5, 20],
		[1, 400],
		[-0.2, 1],
		[1.3, 400]
	])('position %f gives size %i', (position, size) => {
		expect(sizeAtPosition(position)).toBe(size);
	});

	it.each([
		[0, 1],
		[415, 12],
		[500, 20],
		[999, 398],
		[1000, 400]
	])('slider value %i gives size %i', (value, size) => {
		expect(sizeAtSliderValue(value)).toBe(size);
	});

	it.each([
		[1, 0],
		[12, 414.7],
		[20, 500],
		[400, 1000]
	])('size %i sits at slider value %f', (size, value) => {
		expect(sliderValueOfSize(size)).toBeCloseTo(value, 1);
	});

	it('every size survives the slider and back', () => {
		for (let size = 1; size <= 400; size++) expect(sizeAtSliderValue(sliderValueOfSize(size))).toBe(size);
	});
});

describe('stepBrushSize', () => {
	it.each<[number, -1 | 1, number]>([
		[12, 1, 15],
		[12, -1, 9],
		[100, 1, 127],
		[400, -1, 315],
		// Where 0.04 leaves the rounded size as it is, the size moves by one.
		[1, 1, 2],
		[2, -1, 1],
		[2, 1, 3],
		// The ends hold.
		[1, -1, 1],
		[400, 1, 400],
		[399, 1, 400]
	])('%i stepped by %i gives %i', (size, direction, next) => {
		expect(stepBrushSize(size, direction)).toBe(next);
	});
});

describe('brushStepOfKey', () => {
	it.each<[string, boolean, boolean, -1 | 1 | null]>([
		['[', false, false, -1],
		[']', false, false, 1],
		['[', true, false, null],
		[']', false, true, null],
		['{', false, false, null],
		['b', false, false, null]
	])('%s with Ctrl %s, Cmd %s: %s', (key, ctrlKey, metaKey, step) => {
		expect(brushStepOfKey({ key, ctrlKey, metaKey })).toBe(step);
	});
});

function storageWith(value: string | null) {
	const items = new Map<string, string>();
	if (value !== null) items.set(BRUSH_SIZE_KEY, value);
	return {
		items,
		getItem: (key: string) => items.get(key) ?? null,
		setItem: (key: string, text: string) => void items.set(key, text)
	};
}

describe('readBrushSize', () => {
	it.each<[string, string | null, number]>([
		['a stored size', '40', 40],
		['nothing stored', null, 12],
		['0', '0', 12],
		['text', 'big', 12],
		['an empty text', '', 12],
		['a size above 400', '9000', 400],
		['a negative size', '-5', 1],
		['a fraction', '7.6', 8]
	])('%s gives the size it reads', (_name, stored, size) => {
		expect(readBrushSize(storageWith(stored))).toBe(size);
	});

	it.each([
		['no storage', null],
		[
			'a storage that refuses to be read',
			{
				getItem: () => {
					throw new Error('SecurityError');
				}
			}
		]
	])('%s gives 12', (_name, storage) => {
		expect(readBrushSize(storage)).toBe(12);
	});
});

describe('writeBrushSize', () => {
	it('stores the size as an integer that reads back', () => {
		const storage = storageWith(null);
		writeBrushSize(storage, 57);
		expect([storage.items.get(BRUSH_SIZE_KEY), readBrushSize(storage)]).toEqual(['57', 57]);
	});

	it('a storage that refuses to be written is no failure', () => {
		const refusing = {
			setItem: () => {
				throw new Error('QuotaExceededError');
			}
		};
		expect(() => writeBrushSize(refusing, 20)).not.toThrow();
	});
});
