// Tests of the scripted-definition view: the chips, search and order, names taken by listed and pending
// definitions, and two creations before a save.
import { describe, expect, it } from 'vitest';
import type { TypedEdit } from '$lib/edits/typedEdit';
import type { ScriptedDefinition } from '$lib/scripted/scriptedRegistry.svelte';
import { createDefinitionComposite, DUPLICATE_MESSAGE, filterDefinitions, nameTaken, SCRIPTED_FILES, withPendingDefinitions } from './scriptedEdits';

const definition = (name: string, kind: 'trigger' | 'effect', origin: 'base' | 'mod' = 'base', file = `common/scripted_${kind}s/00.txt`): ScriptedDefinition => ({
	name,
	kind,
	file,
	origin,
	path: [name],
	params: [],
	lineCount: 3
});

const listed = [definition('rk_tree_trigger', 'trigger'), definition('rk_give_gold', 'effect'), definition('Alpha', 'trigger')];

describe('filterDefinitions', () => {
	it.each([
		{ chip: 'all' as const, search: '', names: ['Alpha', 'rk_give_gold', 'rk_tree_trigger'] },
		{ chip: 'trigger' as const, search: '', names: ['Alpha', 'rk_tree_trigger'] },
		{ chip: 'effect' as const, search: '', names: ['rk_give_gold'] },
		{ chip: 'all' as const, search: ' TREE ', names: ['rk_tree_trigger'] }
	])('$chip "$search"', ({ chip, search, names }) => {
		expect(filterDefinitions(listed, chip, search).map((d) => d.name)).toEqual(names);
	});
});

describe('creating definitions', () => {
	const scaffold = (kind: 'trigger' | 'effect', name: string) => ({ file: SCRIPTED_FILES[kind], statement: `${name} = {\n\talways = yes\n}` });

	it('creates the file for the first trigger and inserts the second, both then taken', () => {
		const first = createDefinitionComposite(listed, [], 'trigger', 'rk_a', scaffold('trigger', 'rk_a'));
		const queued: TypedEdit[] = [...first.edits];
		const second = createDefinitionComposite(listed, queued, 'trigger', 'rk_b', scaffold('trigger', 'rk_b'));
		queued.push(...second.edits);
		expect(first).toEqual({ label: 'Create scripted trigger rk_a', edits: [{ kind: 'createFile', file: SCRIPTED_FILES.trigger, text: 'rk_a = {\n\talways = yes\n}\n' }] });
		expect(second.edits[0]).toEqual({ kind: 'insertStatement', file: SCRIPTED_FILES.trigger, blockPath: [], statement: 'rk_b = {\n\talways = yes\n}' });
		const all = withPendingDefinitions(listed, queued);
		expect(all.filter((d) => 'pending' in d && d.pending).map((d) => d.name)).toEqual(['rk_a', 'rk_b']);
		expect(nameTaken(all, ' rk_b ')).toBe(DUPLICATE_MESSAGE);
	});

	it.each([
		{ name: 'rk_tree_trigger', taken: DUPLICATE_MESSAGE },
		{ name: 'rk_give_gold', taken: DUPLICATE_MESSAGE },
		{ name: 'alpha', taken: null },
		{ name: 'rk_new', taken: null }
	])('$name is taken: $taken', ({ name, taken }) => {
		expect(nameTaken(listed, name)).toBe(taken);
	});

	it('inserts into a toolkit file that a mod definition already has', () => {
		const saved = definition('rk_old', 'effect', 'mod', SCRIPTED_FILES.effect);
		expect(createDefinitionComposite([saved], [], 'effect', 'rk_new', scaffold('effect', 'rk_new')).edits[0].kind).toBe('insertStatement');
	});
});
