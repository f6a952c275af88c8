// Tests of the files an edit touches and of when an undo step may be reverted alone.
import { describe, expect, it } from 'vitest';
import type { EditComposite } from './EditQueue';
import { canRevertAlone, editFiles, editsOfFile, queuesFileCreation } from './editFiles';
import type { TypedEdit } from './typedEdit';

describe('editFiles', () => {
	it.each<[TypedEdit, string[]]>([
		[{ kind: 'setScalar', file: 'a.txt', path: ['k'], value: '1' }, ['a.txt']],
		[{ kind: 'listMove', fromFile: 'a.txt', fromPath: [], toFile: 'a.txt', toPath: [], id: '1' }, ['a.txt']],
		[{ kind: 'listMove', fromFile: 'a.txt', fromPath: [], toFile: 'b.txt', toPath: [], id: '1' }, ['a.txt', 'b.txt']],
		[{ kind: 'setDefine', key: 'K', value: '1' }, ['<defines>']],
		[{ kind: 'locOverride', key: 'K', value: 'v' }, ['<localisation>']],
		[{ kind: 'locRemove', key: 'K' }, ['<localisation>']],
		[{ kind: 'renameRuler', tag: 'SWE', name: 'Karl' }, ['<ruler:SWE>']],
		[{ kind: 'provinceBmp', file: 'map/provinces.bmp', ops: [] }, ['map/provinces.bmp']],
		[{ kind: 'somethingElse' } as unknown as TypedEdit, ['<unknown>']]
	])('%o touches %o', (edit, files) => {
		expect([...editFiles(edit)]).toEqual(files);
	});
});

describe('canRevertAlone', () => {
	const scalar = (file: string): TypedEdit => ({ kind: 'setScalar', file, path: ['k'], value: '1' });
	const record = (...edits: TypedEdit[]): EditComposite => ({ label: 'r', edits });
	const paint = record({ kind: 'provinceBmp', file: 'map/provinces.bmp', ops: [] });
	const define = (key: string) => record({ kind: 'setDefine', key, value: '1' });

	it.each([
		{ name: 'the earlier of two edits of one file cannot', list: [record(scalar('a')), record(scalar('a'))], position: 0, alone: false },
		{ name: 'the later of them can', list: [record(scalar('a')), record(scalar('a'))], position: 1, alone: true },
		{ name: 'an earlier painting is blocked by a later painting', list: [paint, paint], position: 0, alone: false },
		{ name: 'a later edit of another file does not block', list: [record(scalar('a')), record(scalar('b'))], position: 0, alone: true },
		{ name: 'any later define change blocks, whatever the keys', list: [define('A'), define('B')], position: 0, alone: false },
		{ name: 'one shared file among several blocks', list: [record(scalar('a'), scalar('b')), record(scalar('c')), record(scalar('d'), scalar('b'))], position: 0, alone: false },
		{ name: 'an earlier edit of the same file does not block', list: [record(scalar('a')), record(scalar('a')), record(scalar('b'))], position: 1, alone: true },
		{ name: 'a list move blocks by its target file too', list: [record(scalar('b')), record({ kind: 'listMove', fromFile: 'a', fromPath: [], toFile: 'b', toPath: [], id: '1' })], position: 0, alone: false },
		{ name: 'a position below the list', list: [record(scalar('a'))], position: -1, alone: false },
		{ name: 'a position past the end', list: [record(scalar('a'))], position: 1, alone: false }
	])('$name', ({ list, position, alone }) => {
		expect(canRevertAlone(list, position)).toBe(alone);
	});
});

describe('editsOfFile', () => {
	const scalar = (file: string): TypedEdit => ({ kind: 'setScalar', file, path: ['k'], value: file });
	const move: TypedEdit = { kind: 'listMove', fromFile: 'a', fromPath: [], toFile: 'b', toPath: [], id: '1' };
	const loc: TypedEdit = { kind: 'locOverride', key: 'a', value: 'v' };
	it.each([
		{ name: 'keeps the file\'s edits in order', edits: [scalar('a'), scalar('b'), scalar('a')], file: 'a', kept: [scalar('a'), scalar('a')] },
		{ name: 'keeps a move touching the file at either end', edits: [move, scalar('c')], file: 'b', kept: [move] },
		{ name: 'leaves localisation out, whatever its key', edits: [loc, scalar('a')], file: 'a', kept: [scalar('a')] },
		{ name: 'keeps nothing of other files', edits: [scalar('b')], file: 'a', kept: [] }
	])('$name', ({ edits, file, kept }) => {
		expect(editsOfFile(edits, file)).toEqual(kept);
	});
});

describe('queuesFileCreation', () => {
	const create = (file: string): TypedEdit => ({ kind: 'createFile', file, text: '' });
	it.each([
		{ name: 'a creation of the file', edits: [create('a')], created: true },
		{ name: 'a creation of another file', edits: [create('b')], created: false },
		{ name: 'an insertion into the file', edits: [{ kind: 'insertStatement', file: 'a', blockPath: [], statement: 'x = 1' } as TypedEdit], created: false },
		{ name: 'no edits', edits: [], created: false }
	])('$name: $created', ({ edits, created }) => {
		expect(queuesFileCreation(edits, 'a')).toBe(created);
	});
});
