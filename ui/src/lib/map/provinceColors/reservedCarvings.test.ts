// Tests of reading the pending carvings' ids and colours back from their definition rows.
import { describe, expect, it } from 'vitest';
import type { TypedEdit } from '$lib/edits/typedEdit';
import { reservedCarvings } from './reservedCarvings';

const row = (text: string, file = 'map/definition.csv'): TypedEdit => ({ kind: 'appendText', file, text });
const paint = (color: [number, number, number]): TypedEdit => ({ kind: 'provinceBmp', file: 'map/provinces.bmp', ops: [{ op: 'paint', pixels: [0], color }] });
const raise = (value: string): TypedEdit => ({ kind: 'setScalar', file: 'map/default.map', path: ['max_provinces'], value, quoted: false });

describe('reservedCarvings', () => {
	it.each<{ name: string; edits: TypedEdit[]; reserved: { id: number; color: [number, number, number] }[] }>([
		{ name: 'a row as the carving writes it', edits: [row('4942;239;54;239;New Province;x\n')], reserved: [{ id: 4942, color: [239, 54, 239] }] },
		{
			name: 'a row after the line break added to a table not ending in one',
			edits: [row('\n10;1;2;3;Nordmark;x\n')],
			reserved: [{ id: 10, color: [1, 2, 3] }]
		},
		{
			name: 'two carvings in queue order',
			edits: [row('10;1;2;3;A;x\n'), row('11;4;5;6;B;x\n')],
			reserved: [
				{ id: 10, color: [1, 2, 3] },
				{ id: 11, color: [4, 5, 6] }
			]
		},
		{ name: 'a file-name form of its own ("Province")', edits: [row('12;0;0;0;Province;x\n')], reserved: [{ id: 12, color: [0, 0, 0] }] },
		{ name: 'text appended to another file', edits: [row('10;1;2;3;A;x\n', 'map/adjacencies.csv')], reserved: [] },
		{ name: 'a header or comment line', edits: [row('province;red;green;blue;x;x\n# note\n')], reserved: [] },
		{ name: 'a colour channel beyond 255', edits: [row('10;256;2;3;A;x\n')], reserved: [] },
		{
			name: 'a carving that took a reserve row: the raise of max_provinces after the paint',
			edits: [paint([9, 8, 7]), raise('7040'), { kind: 'addId', file: 'map/area.txt', listPath: ['a'], id: '7039' }],
			reserved: [{ id: 7039, color: [9, 8, 7] }]
		},
		{
			name: 'an ordinary carving that raises max_provinces: its row alone',
			edits: [paint([1, 2, 3]), row('4942;1;2;3;A;x\n'), raise('4943')],
			reserved: [{ id: 4942, color: [1, 2, 3] }]
		},
		{ name: 'a raise of max_provinces without a paint before it', edits: [raise('7040')], reserved: [] },
		{
			name: 'edits of other kinds',
			edits: [{ kind: 'createFile', file: 'map/definition.csv', text: '10;1;2;3;A;x\n' }, { kind: 'locOverride', key: 'PROV10', value: 'A' }],
			reserved: []
		}
	])('$name', ({ edits, reserved }) => {
		expect(reservedCarvings(edits)).toEqual(reserved);
	});
});
