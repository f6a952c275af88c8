import { describe, expect, it } from 'vitest';
import { fileName } from './fileName';

describe('fileName', () => {
	it.each([
		{ file: 'common/disasters/00_disasters.txt', name: '00_disasters.txt' },
		{ file: 'top.txt', name: 'top.txt' }
	])('$file', ({ file, name }) => {
		expect(fileName(file)).toBe(name);
	});
});
