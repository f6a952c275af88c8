// The badge of a group row in the script tree: its label and colour by group kind.
import type { ScriptNode } from './scriptBlock';

export interface GroupBadge {
	label: string;
	color: string;
}

const LOGIC_NEGATIVE = '#a13636';
const NEUTRAL = '#5a6470';
const CONTROL = '#7a6a3f';
const COUNTING = '#6d5aa1';

export function groupBadge(node: Pick<ScriptNode, 'groupKind' | 'key'>): GroupBadge {
	switch (node.groupKind) {
		case 'and':
			return { label: 'AND', color: '#4a6da7' };
		case 'or':
			return { label: 'OR', color: '#b8863b' };
		case 'not':
			return { label: 'NOT', color: LOGIC_NEGATIVE };
		case 'nand':
			return { label: 'NAND', color: LOGIC_NEGATIVE };
		case 'nor':
			return { label: 'NOR', color: LOGIC_NEGATIVE };
		case 'hidden':
			return { label: 'HIDDEN', color: NEUTRAL };
		case 'tooltip':
			return { label: 'TOOLTIP', color: NEUTRAL };
		case 'control':
			return { label: node.key ? node.key.toUpperCase() : 'IF', color: CONTROL };
		case 'limit':
			return { label: 'LIMIT', color: CONTROL };
		case 'calc':
			return { label: 'CALC', color: COUNTING };
		case 'quantifier':
			return { label: node.key ?? '', color: COUNTING };
		case 'scope':
			return { label: node.key ?? '', color: '#3f8a6d' };
		default:
			return { label: '{ }', color: NEUTRAL };
	}
}
