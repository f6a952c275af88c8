// Tests of the mode-data reader: header defaults, values at any offset, malformed answers, the base of a group
// key and the key → group index lookup.
import { describe, expect, it } from 'vitest';
import { baseKey, buildGroupIndex, NO_VALUE, parseModeData, type ModeGroup } from './modeData';
import { modeDataAnswer as answer } from './modeData.fixture';

describe('parseModeData', () => {
	it('reads a full header and the values after it', () => {
		const header = {
			kind: 'categorical',
			groups: [{ key: 'SWE', label: 'Sweden', color: [10, 20, 30] }],
			maxId: 3,
			valueScale: 2.5,
			stripes: [{ id: 2, color: [80, 80, 80] }]
		};
		expect(parseModeData(answer(JSON.stringify(header), [0, NO_VALUE, 0x1234, 0]))).toEqual({
			...header,
			values: new Uint16Array([0, NO_VALUE, 0x1234, 0])
		});
	});

	it.each([
		{ name: 'a header of odd length (values at an odd byte)', header: '{"kind":"raster"}' },
		{ name: 'a header of even length', header: '{"kind":"raster" }' },
		{ name: 'a header with multi-byte text', header: '{"kind":"rästér"}' }
	])('reads the values after $name', ({ header }) => {
		const data = parseModeData(answer(header, [1, 0xabcd, NO_VALUE]));
		expect(data.values).toEqual(new Uint16Array([1, 0xabcd, NO_VALUE]));
		expect(data.kind).toBe(JSON.parse(header).kind);
	});

	it('gives the missing header keys their defaults', () => {
		expect(parseModeData(answer('{"kind":"raster"}', []))).toEqual({
			kind: 'raster',
			groups: [],
			maxId: 0,
			valueScale: null,
			values: new Uint16Array(0),
			stripes: []
		});
	});

	it.each([
		{ name: 'shorter than the length field', bytes: new Uint8Array([1, 0]).buffer, error: /too short/ },
		{ name: 'a header running past the end', bytes: answer('{}', []).slice(0, 5), error: /runs past the end/ },
		{ name: 'a header that is not JSON', bytes: answer('{kind', []), error: /not valid JSON/ },
		{ name: 'a header that is not an object', bytes: answer('null', []), error: /not a JSON object/ }
	])('rejects an answer $name', ({ bytes, error }) => {
		expect(() => parseModeData(bytes)).toThrow(error);
	});
});

describe('baseKey', () => {
	it.each([
		{ key: 'unknown#{}', base: 'unknown' },
		{ key: 'a#b#c', base: 'a' },
		{ key: 'grain', base: 'grain' },
		{ key: '#x', base: '' }
	])('$key → $base', ({ key, base }) => {
		expect(baseKey(key)).toBe(base);
	});
});

describe('buildGroupIndex', () => {
	const groups = (...keys: string[]): ModeGroup[] => keys.map((key) => ({ key, label: key, color: [0, 0, 0] }));

	it.each<{ name: string; mode: string; keys: string[]; index: [string, number][] }>([
		{ name: 'every key once', mode: 'religion', keys: ['catholic', 'sunni'], index: [['catholic', 0], ['sunni', 1]] },
		{ name: 'the first group of a repeated key', mode: 'political', keys: ['SWE', 'DAN', 'SWE'], index: [['SWE', 0], ['DAN', 1]] },
		{ name: 'no base keys outside trade goods', mode: 'culture', keys: ['unknown#a'], index: [['unknown#a', 0]] },
		{
			name: 'trade goods: the base of the first group having it',
			mode: 'trade_goods',
			keys: ['unknown#a', 'unknown#b', 'grain'],
			index: [['unknown#a', 0], ['unknown#b', 1], ['grain', 2], ['unknown', 0]]
		},
		{
			name: 'trade goods: an exact key keeps its own group',
			mode: 'trade_goods',
			keys: ['wine#x', 'wine'],
			index: [['wine#x', 0], ['wine', 1]]
		}
	])('$name', ({ mode, keys, index }) => {
		expect(buildGroupIndex(mode, groups(...keys))).toEqual(new Map(index));
	});
});
