import { describe, expect, it } from 'vitest';
import { fnv1a32 } from './fnv1a';

describe('fnv1a32', () => {
	it.each([
		['', 0x811c9dc5],
		['a', 0xe40c292c],
		['foobar', 0xbf9cf968]
	])('%j', (key, hash) => {
		expect(fnv1a32(key)).toBe(hash);
	});

	it('hashes code units above one byte whole, not their low byte only', () => {
		expect(fnv1a32('ā')).not.toBe(fnv1a32('\u0001'));
	});
});
