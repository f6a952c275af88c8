// Tests of the script tree editor's edit records: quoting, the body of typed block text, default values,
// additions and exactly-this-node deletions.
import { describe, expect, it } from 'vitest';
import type { KnownKeyword, NodeValue, ScriptNode, ValueKind } from './scriptBlock';
import {
	addGroupEdit,
	addKeywordEdit,
	blockBody,
	defaultValue,
	deleteNodeEdit,
	isAddressable,
	setLeafBlockEdit,
	setLeafEdit,
	setRawBlockEdit
} from './scriptTreeEdits';

const FILE = 'common/scripted_triggers/t.txt';

function leaf(path: string[], value: NodeValue, key: string | null = path.at(-1) ?? null): ScriptNode {
	return { nodeType: 'leaf', key, path, groupKind: '', value, children: [], raw: '' };
}
function group(path: string[], key: string | null, groupKind: ScriptNode['groupKind']): ScriptNode {
	return { nodeType: 'group', key, path, groupKind, value: null, children: [], raw: '' };
}
const keyword = (key: string, argKind: ValueKind): KnownKeyword => ({ key, argKind, displayName: key });

describe('setLeafEdit', () => {
	const flag = leaf(['t', 'has_country_flag'], { kind: 'string', text: 'x' });
	it.each([
		{ name: 'a string keyword with a blank', value: 'my flag', known: keyword('has_country_flag', 'string'), quoted: true },
		{ name: 'a string keyword set empty', value: '', known: keyword('has_country_flag', 'string'), quoted: true },
		{ name: 'a string keyword with one word', value: 'flag', known: keyword('has_country_flag', 'string'), quoted: false },
		{ name: 'an unknown key with a blank', value: 'my flag', known: undefined, quoted: false },
		{ name: 'a tag keyword with a blank', value: 'F RA', known: keyword('tag', 'tag'), quoted: false }
	])('$name: quoted $quoted', ({ value, known, quoted }) => {
		expect(setLeafEdit(FILE, flag, value, known)).toEqual({ kind: 'setScalar', file: FILE, path: ['t', 'has_country_flag'], value, quoted });
	});
});

describe('blockBody', () => {
	it.each([
		{ text: '{ a = b }', body: 'a = b' },
		{ text: 'a = b', body: 'a = b' },
		{ text: '  \n{\n\ta = b\n}\n ', body: 'a = b' },
		{ text: '{ }', body: '' },
		{ text: '{ a } = { b }', body: 'a } = { b' },
		{ text: '', body: '' }
	])('$text gives $body', ({ text, body }) => {
		expect(blockBody(text)).toBe(body);
	});

	it('is what a typed block leaf and the raw block send', () => {
		const limit = leaf(['e', 'limit_like'], { kind: 'block', text: '{ x = 1 }' });
		for (const typed of ['{ a = b }', 'a = b']) {
			expect(setLeafBlockEdit(FILE, limit, typed)).toEqual({ kind: 'setBlock', file: FILE, path: ['e', 'limit_like'], value: 'a = b' });
			expect(setRawBlockEdit(FILE, ['e'], typed)).toEqual({ kind: 'setBlock', file: FILE, path: ['e'], value: 'a = b' });
		}
	});
});

describe('additions', () => {
	it.each<{ kind: ValueKind | null; value: string }>([
		{ kind: 'bool', value: 'yes' },
		{ kind: 'number', value: '0' },
		{ kind: 'comparison', value: '0' },
		{ kind: 'tag', value: 'ROOT' },
		{ kind: 'block', value: '{ }' },
		{ kind: 'string', value: 'yes' },
		{ kind: null, value: 'yes' }
	])('default of $kind is $value', ({ kind, value }) => {
		expect(defaultValue(kind)).toBe(value);
	});

	it('adds a keyword with its default and a group with an empty block into the enclosing path', () => {
		expect(addKeywordEdit(FILE, ['t', 'OR#1'], keyword('num_of_cities', 'comparison'))).toEqual({
			kind: 'insertStatement',
			file: FILE,
			blockPath: ['t', 'OR#1'],
			statement: 'num_of_cities = 0'
		});
		expect(addGroupEdit(FILE, [], 'NAND')).toEqual({ kind: 'insertStatement', file: FILE, blockPath: [], statement: 'NAND = { }' });
	});
});

describe('deleteNodeEdit', () => {
	it.each<{ name: string; node: ScriptNode; key: string; value: string | null }>([
		{ name: 'the second of two OR groups', node: group(['t', 'OR#1'], 'OR', 'or'), key: 'OR#1', value: null },
		{ name: 'the leaf tag = FRA', node: leaf(['t', 'OR', 'tag'], { kind: 'tag', text: 'FRA' }), key: 'tag', value: 'FRA' },
		{ name: 'a string leaf, without its quotes', node: leaf(['t', 'has_country_flag'], { kind: 'string', text: 'my flag' }), key: 'has_country_flag', value: 'my flag' },
		{ name: 'a number leaf', node: leaf(['t', 'num_of_cities'], { kind: 'number', text: '3' }), key: 'num_of_cities', value: '3' },
		{ name: 'a bool leaf', node: leaf(['t', 'ai'], { kind: 'bool', text: 'no' }), key: 'ai', value: 'no' },
		{ name: 'a block leaf', node: leaf(['t', 'has_country_flag#1'], { kind: 'block', text: '{ }' }, 'has_country_flag'), key: 'has_country_flag#1', value: null }
	])('$name sends key $key and value $value', ({ node, key, value }) => {
		expect(deleteNodeEdit(FILE, node)).toEqual({ kind: 'removeStatement', file: FILE, blockPath: node.path.slice(0, -1), key, value });
	});
});

describe('isAddressable', () => {
	it.each([
		{ name: 'a keyed leaf', node: leaf(['t', 'tag'], { kind: 'tag', text: 'FRA' }), addressable: true },
		{ name: 'a keyless leaf', node: leaf(['t'], { kind: 'number', text: '1' }, null), addressable: false },
		{ name: 'an anonymous group', node: group(['t'], null, 'anonymous'), addressable: false },
		{ name: 'a keyed node at the top level of nothing', node: leaf([], { kind: 'tag', text: 'FRA' }, 'tag'), addressable: false }
	])('$name: $addressable', ({ node, addressable }) => {
		expect(isAddressable(node)).toBe(addressable);
	});
});
