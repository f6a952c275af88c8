// Tests of the top-level history write: a stated key is changed, an unstated one inserted.
import { expect, it } from 'vitest';
import type { TypedEdit } from '$lib/edits/typedEdit';
import { setOrInsert } from './topLevelEdit';

const FILE = 'history/provinces/1 - A.txt';

it.each<{ stated: boolean; edit: TypedEdit }>([
	{ stated: true, edit: { kind: 'setScalar', file: FILE, path: ['base_tax'], value: '4', quoted: false } },
	{ stated: false, edit: { kind: 'insertStatement', file: FILE, blockPath: [], statement: 'base_tax = 4' } }
])('stated $stated', ({ stated, edit }) => {
	expect(setOrInsert(FILE, 'base_tax', '4', stated)).toEqual(edit);
});
