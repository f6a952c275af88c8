// The script-block records the core answers to the script editors: the tree of one block
// (`parse_script_block_with_edits`), the known keywords of a registry and the check of typed text.
import type { BlockPath } from '$lib/edits/typedEdit';

export type GroupKind =
	| 'and'
	| 'or'
	| 'not'
	| 'nor'
	| 'nand'
	| 'control'
	| 'limit'
	| 'calc'
	| 'hidden'
	| 'tooltip'
	| 'scope'
	| 'quantifier'
	| 'anonymous';

export interface NodeValue {
	kind: 'string' | 'bool' | 'number' | 'scope' | 'tag' | 'block';
	/** A string without its quotes; a block with its braces. */
	text: string;
}

export interface ScriptNode {
	nodeType: 'leaf' | 'group';
	/** Null for an entry without a key. */
	key: string | null;
	/** From the top level of the file; a keyed block's element is "key#N" when it repeats. */
	path: BlockPath;
	/** Empty for every leaf. */
	groupKind: GroupKind | '';
	value: NodeValue | null;
	children: ScriptNode[];
	/** The whole entry as written. */
	raw: string;
}

export interface ParsedBlock {
	nodes: ScriptNode[];
	/** From "{" to "}", or the whole file for the top level. */
	raw: string;
	span: [number, number];
}

export type ValueKind = 'bool' | 'number' | 'tag' | 'string' | 'block' | 'comparison';

export interface KnownKeyword {
	key: string;
	argKind: ValueKind;
	displayName: string;
}

export type ScriptRegistry = 'triggers' | 'effects';

export interface ScriptValidation {
	valid: boolean;
	error: string | null;
}

/** A country the tag picker offers. */
export interface CountryChoice {
	key: string;
	label: string;
	swatch?: string;
}
