import { describe, expect, it } from 'vitest';
import { parseIconAtlas } from './iconAtlas';

function answer(header: string, payload: number[]): ArrayBuffer {
	const text = new TextEncoder().encode(header);
	const bytes = new Uint8Array(4 + text.length + payload.length);
	new DataView(bytes.buffer).setUint32(0, text.length, true);
	bytes.set(text, 4);
	bytes.set(payload, 4 + text.length);
	return bytes.buffer;
}

describe('parseIconAtlas', () => {
	it('reads the header and keeps the rest as the PNG', () => {
		const atlas = parseIconAtlas(answer('{"kind":"religions","frameW":32,"frameH":32,"count":31,"index":{"catholic":0,"sunni":4}}', [0x89, 0x50, 0x4e]));
		expect(atlas).toMatchObject({ kind: 'religions', frameW: 32, frameH: 32, count: 31, index: { catholic: 0, sunni: 4 } });
		expect([...atlas.png]).toEqual([0x89, 0x50, 0x4e]);
	});

	it('decodes a header holding non-ASCII keys as UTF-8', () => {
		expect(parseIconAtlas(answer('{"kind":"trade_goods","frameW":1,"frameH":1,"count":1,"index":{"café":0}}', [])).index).toEqual({ café: 0 });
	});

	it.each([
		['a short answer', new ArrayBuffer(3), 'Icon atlas too short: 3 bytes, the header length needs 4'],
		['a header running past the end', answer('{}', []).slice(0, 5), 'Icon atlas header of 2 bytes runs past the end of the 5-byte answer'],
		['a header that is not an object', answer('[1]', []), 'Icon atlas header is not a JSON object']
	])('refuses %s', (_, bytes, message) => {
		expect(() => parseIconAtlas(bytes)).toThrow(message);
	});
});
