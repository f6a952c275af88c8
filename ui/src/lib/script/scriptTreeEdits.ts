// The edit records and undo labels of the script tree editor: every change a user makes in the tree or in
// raw mode becomes one of these, addressed by the node paths the core gave.
import type { BlockPath, InsertStatement, RemoveStatement, SetBlock, SetScalar } from '$lib/edits/typedEdit';
import type { KnownKeyword, ScriptNode, ValueKind } from './scriptBlock';

export const GROUP_WORDS = ['AND', 'OR', 'NOT', 'NAND', 'NOR'] as const;
export type GroupWord = (typeof GROUP_WORDS)[number];

export const RAW_BLOCK_LABEL = 'Edit block (raw)';

/** The text of a new statement's value by its keyword's kind; no kind gives yes. */
export function defaultValue(kind: ValueKind | null | undefined): string {
	switch (kind) {
		case 'bool':
			return 'yes';
		case 'number':
		case 'comparison':
			return '0';
		case 'tag':
			return 'ROOT';
		case 'block':
			return '{ }';
		default:
			return 'yes';
	}
}

/** The text trimmed, and when it is one braced block, what lies between its braces, trimmed again. */
export function blockBody(text: string): string {
	const trimmed = text.trim();
	if (trimmed.startsWith('{') && trimmed.endsWith('}')) return trimmed.slice(1, -1).trim();
	return trimmed;
}

/** A tree row can be edited or deleted on its own only with a key and a path. */
export function isAddressable(node: ScriptNode): boolean {
	return node.path.length > 0 && node.key !== null;
}

/** A free word for a "string" keyword is quoted when the game would otherwise split or lose it. */
export function setLeafEdit(file: string, node: ScriptNode, value: string, keyword?: KnownKeyword): SetScalar {
	const quoted = keyword?.argKind === 'string' && (value === '' || /\s/.test(value));
	return { kind: 'setScalar', file, path: [...node.path], value, quoted };
}

export function setLeafBlockEdit(file: string, node: ScriptNode, text: string): SetBlock {
	return { kind: 'setBlock', file, path: [...node.path], value: blockBody(text) };
}

export function setRawBlockEdit(file: string, rootPath: BlockPath, text: string): SetBlock {
	return { kind: 'setBlock', file, path: [...rootPath], value: blockBody(text) };
}

export function addKeywordEdit(file: string, blockPath: BlockPath, keyword: KnownKeyword): InsertStatement {
	return { kind: 'insertStatement', file, blockPath: [...blockPath], statement: `${keyword.key} = ${defaultValue(keyword.argKind)}` };
}

export function addGroupEdit(file: string, blockPath: BlockPath, word: GroupWord): InsertStatement {
	return { kind: 'insertStatement', file, blockPath: [...blockPath], statement: `${word} = { }` };
}

/**
 * Removes exactly this node: a scalar leaf names its value (a string without its quotes), so that a block of
 * the same key is never taken in its place; a block names none.
 */
export function deleteNodeEdit(file: string, node: ScriptNode): RemoveStatement {
	const key = node.path.at(-1) ?? node.key ?? '';
	const scalar = node.nodeType === 'leaf' && node.value !== null && node.value.kind !== 'block';
	return { kind: 'removeStatement', file, blockPath: node.path.slice(0, -1), key, value: scalar ? node.value!.text : null };
}

export const addKeywordLabel = (key: string) => `Add ${key}`;
export const addGroupLabel = (word: GroupWord) => `Add ${word} group`;
export const setLabel = (key: string) => `Set ${key}`;
export const editLabel = (key: string) => `Edit ${key}`;
export const deleteLabel = (node: ScriptNode) => (node.key ? `Delete ${node.key}` : 'Delete block');
