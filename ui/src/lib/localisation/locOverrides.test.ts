// Tests of the Localisation view's undo steps and of the missing list less the keys a pending edit fills.
import { describe, expect, it } from 'vitest';
import { EditQueue } from '$lib/edits/EditQueue';
import { locCreateComposite, locEditComposite } from './locOverrides';
import { listedMissing, type MissingLocEntry } from './missingLoc';

describe('an edited text', () => {
	it.each([
		{ name: 'kept as typed, spaces too', shown: 'Old', input: '  New ', edit: '  New ' },
		{ name: 'emptied', shown: 'Old', input: '', edit: '' },
		{ name: 'unchanged pushes nothing', shown: 'Old', input: 'Old', edit: null }
	])('$name', ({ shown, input, edit }) => {
		const composite = locEditComposite('KEY', shown, input);
		if (edit === null) return expect(composite).toBeNull();
		expect(composite).toEqual({ label: 'Loc KEY', edits: [{ kind: 'locOverride', key: 'KEY', value: edit }] });
		expect(composite).not.toHaveProperty('coalesceKey');
	});
});

describe('a created entry', () => {
	it.each([
		{ name: 'trimmed', input: '  The Title \n', edit: 'The Title' },
		{ name: 'blank creates nothing', input: ' \t ', edit: null }
	])('$name', ({ input, edit }) => {
		const composite = locCreateComposite('dec_title', input);
		if (edit === null) return expect(composite).toBeNull();
		expect(composite).toEqual({ label: 'Create loc dec_title', edits: [{ kind: 'locOverride', key: 'dec_title', value: edit }] });
	});
});

describe('the missing list', () => {
	const entry = (key: string, entity: string): MissingLocEntry => ({ key, kind: 'decision', entity, file: 'decisions/a.txt' });
	const REPORT = [entry('a_title', 'a'), entry('a_desc', 'a'), entry('shared_title', 'b'), entry('shared_title', 'c')];

	it.each([
		{ name: 'nothing pending lists the report', pending: [], keys: ['a_title', 'a_desc', 'shared_title', 'shared_title'] },
		{ name: 'a pending override hides every entry of its key', pending: ['shared_title'], keys: ['a_title', 'a_desc'] },
		{ name: 'an empty override still fills the key', pending: ['a_desc'], keys: ['a_title', 'shared_title', 'shared_title'] }
	])('$name', ({ pending, keys }) => {
		const queue = new EditQueue();
		for (const key of pending) queue.push({ label: key, edits: [{ kind: 'locOverride', key, value: key === 'a_desc' ? '' : 'x' }] });
		expect(listedMissing(REPORT, (key) => queue.pendingLocOverride(key)).map((e) => e.key)).toEqual(keys);
	});

	it('an undone override lists its key again', () => {
		const queue = new EditQueue();
		queue.push(locCreateComposite('a_title', 'Title')!);
		expect(listedMissing(REPORT, (key) => queue.pendingLocOverride(key))).toHaveLength(3);
		queue.undo();
		expect(listedMissing(REPORT, (key) => queue.pendingLocOverride(key))).toHaveLength(4);
	});
});
