// Tests of the group badges: label and colour by kind, the key where the kind takes it.
import { describe, expect, it } from 'vitest';
import type { ScriptNode } from './scriptBlock';
import { groupBadge } from './groupBadge';

describe('groupBadge', () => {
	it.each<{ groupKind: ScriptNode['groupKind']; key: string | null; label: string; color: string }>([
		{ groupKind: 'and', key: 'and', label: 'AND', color: '#4a6da7' },
		{ groupKind: 'or', key: 'Or', label: 'OR', color: '#b8863b' },
		{ groupKind: 'nor', key: 'NOR', label: 'NOR', color: '#a13636' },
		{ groupKind: 'tooltip', key: 'custom_trigger_tooltip', label: 'TOOLTIP', color: '#5a6470' },
		{ groupKind: 'control', key: 'else_if', label: 'ELSE_IF', color: '#7a6a3f' },
		{ groupKind: 'control', key: '', label: 'IF', color: '#7a6a3f' },
		{ groupKind: 'quantifier', key: 'any_owned_province', label: 'any_owned_province', color: '#6d5aa1' },
		{ groupKind: 'scope', key: 'FRA', label: 'FRA', color: '#3f8a6d' },
		{ groupKind: 'anonymous', key: null, label: '{ }', color: '#5a6470' }
	])('$groupKind $key: $label', ({ groupKind, key, label, color }) => {
		expect(groupBadge({ groupKind, key })).toEqual({ label, color });
	});
});
