// Tests of the recent entry's path texts: the middle shortening and the installation badge.
import { describe, expect, it } from 'vitest';
import { installBadge, shortenPath } from './recentEntryText';

describe('shortenPath', () => {
	const of = (n: number) => Array.from({ length: n }, (_, i) => String.fromCharCode(97 + (i % 26))).join('');

	it.each([
		{ length: 0, shown: '' },
		{ length: 52, shown: of(52) },
		{ length: 53, shown: `${of(53).slice(0, 26)}…${of(53).slice(-25)}` },
		{ length: 60, shown: `${of(60).slice(0, 26)}…${of(60).slice(-25)}` }
	])('a path of $length characters', ({ length, shown }) => {
		const text = shortenPath(of(length));
		expect(text).toBe(shown);
		expect([...text].length).toBe(Math.min(length, 52));
	});

	it('never splits a character outside the basic plane', () => {
		const path = '😀'.repeat(60);
		expect(shortenPath(path)).toBe(`${'😀'.repeat(26)}…${'😀'.repeat(25)}`);
	});
});

describe('installBadge', () => {
	it.each([
		['/home/me/.steam/steamapps/common/Realmkeeper IV', 'Realmkeeper IV'],
		['/games/RK4/', 'RK4'],
		['/games/RK4//', 'RK4'],
		['C:\\Games\\RK4\\', 'RK4'],
		['C:\\Games/mixed\\RK4', 'RK4'],
		['RK4', 'RK4'],
		['/', '/'],
		['\\\\', '\\\\'],
		['', '']
	])('%j shows %j', (path, badge) => {
		expect(installBadge(path)).toBe(badge);
	});
});
