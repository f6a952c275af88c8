// Tests of what the Edits panel shows of an edit: the shortening rule and the label and detail of each kind.
import { describe, expect, it } from 'vitest';
import { describeEdit, jsonHead, pathText, shortenText } from './describeEdit';
import type { TypedEdit } from './typedEdit';

describe('shortenText', () => {
	it.each([
		{ name: 'a short text stays', text: 'monarchy', shown: 'monarchy' },
		{ name: 'runs of white space become one blank', text: 'a \t\n  b\r\nc', shown: 'a b c' },
		{ name: 'the ends are trimmed', text: '  \n a b \t ', shown: 'a b' },
		{ name: 'exactly 60 characters stay', text: 'x'.repeat(60), shown: 'x'.repeat(60) },
		{ name: '61 characters become 59 and an ellipsis', text: 'x'.repeat(61), shown: 'x'.repeat(59) + '…' },
		{ name: 'the limit counts after collapsing', text: 'x'.repeat(30) + '     ' + 'y'.repeat(29), shown: 'x'.repeat(30) + ' ' + 'y'.repeat(29) },
		{ name: 'trailing blanks do not count', text: 'x'.repeat(60) + '   ', shown: 'x'.repeat(60) },
		{ name: 'a character outside the basic plane counts once', text: '𝔄'.repeat(60), shown: '𝔄'.repeat(60) },
		{ name: 'the empty text stays empty', text: '', shown: '' }
	])('$name', ({ text, shown }) => {
		expect(shortenText(text)).toBe(shown);
	});
});

describe('pathText', () => {
	it.each([
		{ path: [], shown: '(root)' },
		{ path: ['1444.1.1#0'], shown: '1444.1.1#0' },
		{ path: ['a', 'b', 'c'], shown: 'a ▸ b ▸ c' }
	])('$path is shown as $shown', ({ path, shown }) => {
		expect(pathText(path)).toBe(shown);
	});
});

describe('describeEdit', () => {
	const long = 'word '.repeat(30);
	const cut = shortenText(long);
	it.each<[TypedEdit, string, string]>([
		[{ kind: 'setScalar', file: 'f.txt', path: ['a', 'b'], value: long, quoted: false }, 'f.txt', `set a ▸ b = ${cut}`],
		[{ kind: 'setBlock', file: 'f.txt', path: [], value: long }, 'f.txt', 'set block (root) = { … }'],
		[{ kind: 'removeStatement', file: 'f.txt', blockPath: ['b'], key: 'k' }, 'f.txt', 'remove k from b'],
		[{ kind: 'removeStatement', file: 'f.txt', blockPath: ['b'], key: 'k', value: null }, 'f.txt', 'remove k from b'],
		[{ kind: 'removeStatement', file: 'f.txt', blockPath: [], key: 'k', value: 'v' }, 'f.txt', 'remove k = v from (root)'],
		[{ kind: 'insertStatement', file: 'f.txt', blockPath: [], statement: long }, 'f.txt', `insert into (root): ${cut}`],
		[{ kind: 'insertDatedBlock', file: 'f.txt', date: '1500.1.1', statement: '1500.1.1 = {\n\towner = SWE\n}' }, 'f.txt', 'insert 1500.1.1 block: 1500.1.1 = { owner = SWE }'],
		[{ kind: 'setDefine', key: 'MAX', value: '5', namespace: 'NDiplomacy' }, 'common/defines.lua', 'set NDiplomacy.MAX = 5'],
		[{ kind: 'setDefine', key: 'START_DATE', value: '"1444.11.11"' }, 'common/defines.lua', 'set NGame.START_DATE = "1444.11.11"'],
		[{ kind: 'setDefine', key: 'K', value: '1', namespace: null }, 'common/defines.lua', 'set NGame.K = 1'],
		[{ kind: 'addId', file: 'map/area.txt', listPath: ['a_area'], id: '12' }, 'map/area.txt', 'add 12 to a_area'],
		[{ kind: 'removeId', file: 'map/area.txt', listPath: ['a_area'], id: '12' }, 'map/area.txt', 'remove 12 from a_area'],
		[{ kind: 'listMove', fromFile: 'a.txt', fromPath: ['x'], toFile: 'a.txt', toPath: ['y'], id: '3' }, 'a.txt', 'move 3: x → y'],
		[{ kind: 'listMove', fromFile: 'a.txt', fromPath: ['x'], toFile: 'b.txt', toPath: [], id: '3' }, 'a.txt → b.txt', 'move 3: x → (root)'],
		[{ kind: 'appendText', file: 'f.txt', text: 'é𝔄\n' }, 'f.txt', 'append text (3 chars)'],
		[{ kind: 'createFile', file: 'new.txt', text: 'x' }, 'new.txt', 'create file'],
		[{ kind: 'csvRewrite', file: 'map/adjacencies.csv', rows: [{ origin: null, from: 1, to: 2, kind: 'sea', through: 3, startX: -1, startY: -1, stopX: -1, stopY: -1, comment: '' }] }, 'map/adjacencies.csv', 'rewrite CSV (1 rows)'],
		[{ kind: 'deleteFile', file: 'history/wars/x.txt' }, 'history/wars/x.txt', 'delete file'],
		[{ kind: 'locOverride', key: 'SWE', value: '  Svea\n Rike ' }, 'localisation', 'set loc SWE = Svea Rike'],
		[{ kind: 'locRemove', key: 'SWE_ADJ' }, 'localisation', 'remove loc SWE_ADJ'],
		[{ kind: 'binaryAsset', file: 'gfx/flags/SWE.tga', bytes: [0, 1, 255] }, 'gfx/flags/SWE.tga', 'write binary asset (3 bytes)'],
		[{ kind: 'provinceBmp', file: 'map/provinces.bmp', ops: [{ op: 'dissolve', from: [1, 2, 3], into: [[4, 5, 6]] }] }, 'map/provinces.bmp', '{"kind":"provinceBmp","file":"map/provinces.bmp","ops":[{"o…'],
		[{ kind: 'renameRuler', tag: 'SWE', name: 'Karl' }, 'history/countries', 'rename SWE starting ruler → Karl']
	])('%o', (edit, file, detail) => {
		expect(describeEdit(edit)).toEqual({ file, detail });
	});

	it('lists a kind outside the format under "<unknown>" with its JSON text', () => {
		const odd = { kind: 'teleport', to: 'SWE' } as unknown as TypedEdit;
		expect(describeEdit(odd)).toEqual({ file: '<unknown>', detail: '{"kind":"teleport","to":"SWE"}' });
	});

	it('describes a bitmap edit of millions of pixels without writing its whole JSON text', () => {
		const pixels = Array.from({ length: 3_000_000 }, (_, i) => i);
		const edit: TypedEdit = { kind: 'provinceBmp', file: 'map/provinces.bmp', ops: [{ op: 'paint', pixels, color: [1, 2, 3] }] };
		const started = performance.now();
		const { detail } = describeEdit(edit);
		expect(performance.now() - started).toBeLessThan(50);
		expect(detail).toBe('{"kind":"provinceBmp","file":"map/provinces.bmp","ops":[{"o…');
	});
});

describe('jsonHead', () => {
	it.each([
		{ value: { a: [1, 'x', null], b: { c: true } }, text: '{"a":[1,"x",null],"b":{"c":true}}' },
		{ value: { a: undefined, b: 1 }, text: '{"b":1}' },
		{ value: 'q"uote', text: '"q\\"uote"' }
	])('writes $text whole when it is short', ({ value, text }) => {
		expect(jsonHead(value)).toBe(text);
		expect(jsonHead(value)).toBe(JSON.stringify(value));
	});

	it('stops soon after the limit and keeps the prefix exact', () => {
		const value = { list: Array.from({ length: 10000 }, (_, i) => i) };
		const head = jsonHead(value, 100);
		expect(head.length).toBeGreaterThanOrEqual(100);
		expect(head.length).toBeLessThan(120);
		expect(JSON.stringify(value).startsWith(head)).toBe(true);
	});
});
