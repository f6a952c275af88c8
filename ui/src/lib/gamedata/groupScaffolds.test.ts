// Tests of new culture and religion groups as undo steps: the two edits of a scaffold, and the keys still
// queued that a later scaffold must avoid.
import { describe, expect, it } from 'vitest';
import { EditQueue } from '$lib/edits/EditQueue';
import { pushGroupScaffold, scaffoldKeys } from './groupScaffolds';

const scaffold = (key: string, name = ' Nova Gothic! ') => ({
	group_key: key,
	group_name: name,
	block: `${key} = {\n\tgraphical_culture = westerngfx\n}`,
	source_file: 'common/cultures/00_cultures.txt'
});

describe('pushGroupScaffold', () => {
	it('inserts the block at the top level of its file and names the key as typed', () => {
		const queue = new EditQueue();
		const step = pushGroupScaffold(queue, 'culture', scaffold('nova_gothic'));
		expect(step.label).toBe('New culture group Nova Gothic!');
		expect(step.edits).toEqual([
			{ kind: 'insertStatement', file: 'common/cultures/00_cultures.txt', blockPath: [], statement: 'nova_gothic = {\n\tgraphical_culture = westerngfx\n}' },
			{ kind: 'locOverride', key: 'nova_gothic', value: ' Nova Gothic! ' }
		]);
	});

	it('names a group without a display name by its key', () => {
		expect(pushGroupScaffold(new EditQueue(), 'religion', scaffold('new_religion_group', '  ')).label).toBe(
			'New religion group new_religion_group'
		);
	});
});

describe('scaffoldKeys', () => {
	it('gives the keys of the steps still queued, of one kind only', () => {
		const queue = new EditQueue();
		pushGroupScaffold(queue, 'culture', scaffold('nova_gothic'));
		pushGroupScaffold(queue, 'religion', scaffold('old_faith'));
		pushGroupScaffold(queue, 'culture', scaffold('nova_gothic_2'));
		queue.push({ label: 'other', edits: [] });
		expect(scaffoldKeys(queue.composites, 'culture')).toEqual(['nova_gothic', 'nova_gothic_2']);
		queue.undo();
		queue.undo();
		expect(scaffoldKeys(queue.composites, 'culture')).toEqual(['nova_gothic']);
		expect(scaffoldKeys(queue.composites, 'religion')).toEqual(['old_faith']);
	});
});
