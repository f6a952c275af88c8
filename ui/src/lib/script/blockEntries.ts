// What the object editors read of a block's parsed nodes: its first statement of a key, the switch or value it
// holds and whether it is a block.
import type { ScriptNode } from './scriptBlock';

/** The first node keyed exactly `key`, as the readers take a statement. */
export function firstNode(nodes: readonly ScriptNode[], key: string): ScriptNode | undefined {
	return nodes.find((node) => node.key === key);
}

/** Whether the first `key` statement holds a block. */
export function hasBlockNode(nodes: readonly ScriptNode[], key: string): boolean {
	const node = firstNode(nodes, key);
	return node !== undefined && (node.nodeType === 'group' || node.value?.kind === 'block');
}

/** The text of the first `key` statement when it is a scalar; undefined when there is none or it is a block. */
export function scalarNodeText(nodes: readonly ScriptNode[], key: string): string | undefined {
	const node = firstNode(nodes, key);
	if (node === undefined || node.nodeType === 'group' || node.value === null || node.value.kind === 'block') return undefined;
	return node.value.text;
}

/** A switch is on when its value, lower-cased, is "yes". */
export function switchOn(nodes: readonly ScriptNode[], key: string): boolean {
	return scalarNodeText(nodes, key)?.toLowerCase() === 'yes';
}
