// Tests of reading and storing the development airbrush's mix.
import { describe, expect, it } from 'vitest';
import { DEFAULT_DEV_MIX, DEV_MIX_KEY, readDevMix, storeDevMix, type DevMix } from './devMix';

/** A storage holding `text` under the mix key (nothing for null). */
function holding(text: string | null): Pick<Storage, 'getItem'> {
	return { getItem: (key) => (key === DEV_MIX_KEY ? text : null) };
}

describe('readDevMix', () => {
	it.each<{ name: string; text: string | null; mix: DevMix }>([
		{ name: 'a stored mix summing to 1 is kept', text: '[0.5,0.25,0.25]', mix: [0.5, 0.25, 0.25] },
		{ name: 'a stored mix is scaled to a sum of 1', text: '[2,1,1]', mix: [0.5, 0.25, 0.25] },
		{ name: 'zero shares are allowed', text: '[0,3,0]', mix: [0, 1, 0] },
		{ name: 'nothing stored gives thirds', text: null, mix: DEFAULT_DEV_MIX },
		{ name: 'text that is not JSON gives thirds', text: '[0.5,', mix: DEFAULT_DEV_MIX },
		{ name: 'two numbers give thirds', text: '[0.5,0.5]', mix: DEFAULT_DEV_MIX },
		{ name: 'four numbers give thirds', text: '[0.25,0.25,0.25,0.25]', mix: DEFAULT_DEV_MIX },
		{ name: 'a negative share gives thirds', text: '[1,-1,1]', mix: DEFAULT_DEV_MIX },
		{ name: 'a zero sum gives thirds', text: '[0,0,0]', mix: DEFAULT_DEV_MIX },
		{ name: 'a text share gives thirds', text: '["1",1,1]', mix: DEFAULT_DEV_MIX },
		{ name: 'an object gives thirds', text: '{"0":1,"1":1,"2":1}', mix: DEFAULT_DEV_MIX }
	])('$name', ({ text, mix }) => {
		expect(readDevMix(holding(text))).toEqual(mix);
	});

	it.each<{ name: string; storage: Pick<Storage, 'getItem'> | undefined }>([
		{ name: 'no storage', storage: undefined },
		{
			name: 'a storage that throws',
			storage: {
				getItem: () => {
					throw new Error('denied');
				}
			}
		}
	])('$name gives thirds', ({ storage }) => {
		expect(readDevMix(storage)).toEqual(DEFAULT_DEV_MIX);
	});
});

describe('storeDevMix', () => {
	it('stores the mix as a JSON array that reads back the same', () => {
		const stored = new Map<string, string>();
		storeDevMix({ setItem: (key, value) => void stored.set(key, value) }, [0.5, 0.25, 0.25]);
		expect(stored.get(DEV_MIX_KEY)).toBe('[0.5,0.25,0.25]');
		expect(readDevMix({ getItem: (key) => stored.get(key) ?? null })).toEqual([0.5, 0.25, 0.25]);
	});

	it('survives a full storage', () => {
		const full = {
			setItem: () => {
				throw new Error('quota');
			}
		};
		expect(() => storeDevMix(full, DEFAULT_DEV_MIX)).not.toThrow();
	});
});
