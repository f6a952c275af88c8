import { describe, expect, it } from 'vitest';
import { provisionalColor } from './provisionalColor';

describe('provisionalColor', () => {
	// FNV-1a of "" is the offset basis 0x811c9dc5; of "a" it is 0xe40c292c.
	it.each([
		['', [80 + 0x45, 80 + (0x9d & 127), 80 + (0x1c & 127)]],
		['a', [80 + (0x2c & 127), 80 + (0x29 & 127), 80 + (0x0c & 127)]]
	])('%j', (key, rgb) => {
		expect(provisionalColor(key)).toEqual(rgb);
	});

	it('stays in 80..207 for keys beyond Latin-1', () => {
		for (const key of ['new_area_area', 'ÿ_region', '東アジア', 'x'.repeat(500)]) {
			for (const c of provisionalColor(key)) expect(c >= 80 && c <= 207).toBe(true);
		}
	});
});
