// Tests of the sprite picker's list: the prefix sent to the index and the two text filters.
import { describe, expect, it } from 'vitest';
import { shownSprites, spriteIndexArgs, type SpriteEntry } from './spriteList';

describe('spriteIndexArgs', () => {
	it.each([
		{ prefix: 'mission_', prefixFilter: 'mission_' },
		{ prefix: '', prefixFilter: null }
	])('prefix "$prefix" sends $prefixFilter', ({ prefix, prefixFilter }) => {
		expect(spriteIndexArgs('/game', '/mods/m', prefix)).toEqual({ installPath: '/game', modPath: '/mods/m', prefixFilter });
	});
});

const entry = (name: string): SpriteEntry => ({ name, texturefile: `gfx/interface/${name}.dds` });
const ENTRIES = ['GFX_event_Picture_war', 'GFX_eventPicture_peace', 'GFX_mission_trade', 'GFX_Mission_war'].map(entry);

describe('shownSprites', () => {
	it.each([
		{ name: 'no filter keeps all', contains: '', search: '', shown: ENTRIES.map((e) => e.name) },
		{ name: 'contains ignores case', contains: '_eventpicture', search: '', shown: ['GFX_eventPicture_peace'] },
		{ name: 'search ignores case', contains: '', search: 'MISSION', shown: ['GFX_mission_trade', 'GFX_Mission_war'] },
		{ name: 'both must hold', contains: 'mission', search: 'war', shown: ['GFX_Mission_war'] },
		{ name: 'nothing matches', contains: 'privilege_', search: '', shown: [] }
	])('$name', ({ contains, search, shown }) => {
		expect(shownSprites(ENTRIES, contains, search).map((e) => e.name)).toEqual(shown);
	});
});
