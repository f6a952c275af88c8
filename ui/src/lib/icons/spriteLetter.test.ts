// Tests of the sprite icon's stand-in letter.
import { describe, expect, it } from 'vitest';
import { spriteLetter } from './spriteLetter';

describe('spriteLetter', () => {
	it.each([
		{ label: 'privilege icon', letter: 'P' },
		{ label: '  mission  ', letter: 'M' },
		{ label: '', letter: '?' },
		{ label: '   ', letter: '?' },
		{ label: 'éclair', letter: 'É' },
		{ label: '🏰 castle', letter: '🏰' }
	])('"$label" shows $letter', ({ label, letter }) => {
		expect(spriteLetter(label)).toBe(letter);
	});
});
