// Tests of the steps the mechanics object editor queues, each action driven through a real queue: what lands
// in it (edits, label, coalesceKey), what the field then shows, and the values refused at the field.
import { describe, expect, it } from 'vitest';
import { EditQueue } from '$lib/edits/EditQueue';
import type { TypedEdit } from '$lib/edits/typedEdit';
import { NUMBER_MESSAGE, QUOTED_TEXT_MESSAGE, WHOLE_NUMBER_MESSAGE, WORD_MESSAGE } from '$lib/kit/typedScript';
import {
	claimedKeys,
	currentBlockRows,
	currentColor,
	currentIcon,
	currentName,
	currentOrderedChildren,
	currentScalar,
	currentSelfRows,
	currentSubGroupEntries,
	currentTokens,
	pendingEdits
} from './currentValues';
import { family, FILE, mechanicObject, scalar } from './mechanicObject.fixture';
import {
	addEntryStep,
	addSelfRowStep,
	ownFieldMessage,
	addTokenStep,
	colorStep,
	descriptionStep,
	entryModifierStep,
	iconStep,
	modifierBlockStep,
	moveOrderedChildStep,
	orderedChildStep,
	removeEntryStep,
	removeSelfRowStep,
	removeTokenStep,
	renameStep,
	scalarStep,
	selfRowStep,
	type EditStep
} from './objectEdits';
import type { ListField, MechanicObject, ModifierBlock, SubGroup } from './types';

/** Pushes a step when there is one; answers it. */
function push(queue: EditQueue, step: EditStep): EditStep {
	if (step !== null && typeof step !== 'string') queue.push(step);
	return step;
}

function steps(queue: EditQueue) {
	return queue.composites.map(({ label, coalesceKey, edits }) => ({ label, coalesceKey, edits }));
}

const current = (queue: EditQueue) => pendingEdits(queue.serialize());

describe('names and descriptions', () => {
	const obj = mechanicObject({ descKey: 'my_disaster_desc', descLoc: 'Old text' });

	it.each([
		{
			action: 'Name',
			typed: ['N', 'Ne', 'New'],
			step: renameStep,
			last: { label: 'Rename my_disaster', coalesceKey: 'mecname:my_disaster', edits: [{ kind: 'locOverride', key: 'my_disaster', value: 'New' }] }
		},
		{
			action: 'Description',
			typed: ['A', 'A b'],
			step: descriptionStep,
			last: {
				label: 'Edit description of my_disaster',
				coalesceKey: 'mecdesc:my_disaster_desc',
				edits: [{ kind: 'locOverride', key: 'my_disaster_desc', value: 'A b' }]
			}
		}
	])('typing in $action is one step holding the last text', ({ typed, step, last }) => {
		const queue = new EditQueue();
		for (const text of typed) push(queue, step(obj, text));
		expect(steps(queue)).toEqual([last]);
	});

	it('shows the pending name, else the name read', () => {
		const queue = new EditQueue();
		expect(currentName(current(queue), obj)).toBe('My Disaster');
		push(queue, renameStep(obj, 'Great Fire'));
		expect(currentName(current(queue), obj)).toBe('Great Fire');
	});
});

describe('scalar fields', () => {
	const cases = [
		{ kind: 'str' as const, read: 'old text', typed: 'New text', set: { value: 'New text', quoted: true }, statement: 'k = "New text"' },
		{ kind: 'token' as const, read: 'my_event.1', typed: ' my_event.2 ', set: { value: 'my_event.2', quoted: false }, statement: 'k = my_event.2' },
		{ kind: 'num' as const, read: '0.5', typed: '-1.25', set: { value: '-1.25', quoted: false }, statement: 'k = -1.25' },
		{ kind: 'int' as const, read: '3', typed: '12', set: { value: '12', quoted: false }, statement: 'k = 12' },
		{ kind: 'bool' as const, read: 'no', typed: 'yes', set: { value: 'yes', quoted: false }, statement: 'k = yes' },
		{ kind: 'enum' as const, read: 'ADM', typed: 'MIL', set: { value: 'MIL', quoted: false }, statement: 'k = MIL' }
	];

	it.each(cases)('a $kind field read present is set where it stands', ({ kind, read, typed, set }) => {
		const queue = new EditQueue();
		const field = scalar('k', kind, read);
		const obj = mechanicObject({ scalars: [field] });
		push(queue, scalarStep(queue, obj, field, typed));
		expect(steps(queue)).toEqual([
			{ label: 'Edit k of my_disaster', coalesceKey: 'mecsc:common/disasters/00_disasters.txt:my_disaster:k', edits: [{ kind: 'setScalar', file: FILE, path: ['my_disaster', 'k'], ...set }] }
		]);
		expect(currentScalar(current(queue), obj, field)).toBe(set.value);
	});

	it.each(cases)('a $kind field read absent is inserted', ({ kind, typed, set, statement }) => {
		const queue = new EditQueue();
		const field = scalar('k', kind, null);
		const obj = mechanicObject({ scalars: [field] });
		push(queue, scalarStep(queue, obj, field, typed));
		expect(queue.serialize()).toEqual([{ kind: 'insertStatement', file: FILE, blockPath: ['my_disaster'], statement }]);
		expect(currentScalar(current(queue), obj, field)).toBe(set.value);
	});

	it('a text picked from a list is written bare', () => {
		const queue = new EditQueue();
		const field = scalar('copy_from', 'str', 'old', { picker: 'subject_type' });
		push(queue, scalarStep(queue, mechanicObject({ scalars: [field] }), field, 'vassal'));
		expect(queue.serialize()).toEqual([{ kind: 'setScalar', file: FILE, path: ['my_disaster', 'copy_from'], value: 'vassal', quoted: false }]);
	});

	it('typing abc into an absent text field is one insertion of "abc", shown without quotes and extended as typed', () => {
		const queue = new EditQueue();
		const field = scalar('on_start', 'str', null);
		const obj = mechanicObject({ scalars: [field] });
		let shown = '';
		for (const letter of 'abc') {
			push(queue, scalarStep(queue, obj, field, shown + letter));
			shown = currentScalar(current(queue), obj, field);
		}
		expect(shown).toBe('abc');
		expect(steps(queue)).toEqual([
			{
				label: 'Edit on_start of my_disaster',
				coalesceKey: 'mecsc:common/disasters/00_disasters.txt:my_disaster:on_start',
				edits: [{ kind: 'insertStatement', file: FILE, blockPath: ['my_disaster'], statement: 'on_start = "abc"' }]
			}
		]);
	});

	it('an absent field whose insertion is pending under another step is set on the inserted line, never inserted twice', () => {
		const queue = new EditQueue();
		const field = scalar('months', 'int', null);
		const other = scalar('on_end', 'str', 'x');
		const obj = mechanicObject({ scalars: [field, other] });
		push(queue, scalarStep(queue, obj, field, '5'));
		push(queue, scalarStep(queue, obj, other, 'y'));
		push(queue, scalarStep(queue, obj, field, '6'));
		push(queue, scalarStep(queue, obj, field, '7'));
		expect(queue.serialize()).toEqual([
			{ kind: 'insertStatement', file: FILE, blockPath: ['my_disaster'], statement: 'months = 5' },
			{ kind: 'setScalar', file: FILE, path: ['my_disaster', 'on_end'], value: 'y', quoted: true },
			{ kind: 'setScalar', file: FILE, path: ['my_disaster', 'months'], value: '7', quoted: false }
		]);
		expect(currentScalar(current(queue), obj, field)).toBe('7');
	});

	it.each([
		{ kind: 'str' as const, typed: 'a "quoted" word', answer: QUOTED_TEXT_MESSAGE },
		{ kind: 'str' as const, typed: 'two\nlines', answer: QUOTED_TEXT_MESSAGE },
		{ kind: 'token' as const, typed: 'two words', answer: WORD_MESSAGE },
		{ kind: 'token' as const, typed: 'a{b', answer: WORD_MESSAGE },
		{ kind: 'token' as const, typed: 'a}', answer: WORD_MESSAGE },
		{ kind: 'token' as const, typed: 'tag#comment', answer: WORD_MESSAGE },
		{ kind: 'token' as const, typed: 'say"', answer: WORD_MESSAGE },
		{ kind: 'token' as const, typed: '   ', answer: null },
		{ kind: 'num' as const, typed: '12 months', answer: NUMBER_MESSAGE },
		{ kind: 'num' as const, typed: '', answer: null },
		{ kind: 'int' as const, typed: '1.5', answer: WHOLE_NUMBER_MESSAGE },
		{ kind: 'int' as const, typed: '', answer: null }
	])('a $kind field refuses "$typed" and queues nothing', ({ kind, typed, answer }) => {
		const queue = new EditQueue();
		const field = scalar('k', kind, 'x');
		expect(push(queue, scalarStep(queue, mechanicObject({ scalars: [field] }), field, typed))).toBe(answer);
		expect(queue.serialize()).toEqual([]);
	});

	it('an emptied text field writes the empty text', () => {
		const queue = new EditQueue();
		const field = scalar('on_start', 'str', 'x');
		push(queue, scalarStep(queue, mechanicObject({ scalars: [field] }), field, ''));
		expect(queue.serialize()).toEqual([{ kind: 'setScalar', file: FILE, path: ['my_disaster', 'on_start'], value: '', quoted: true }]);
	});
});

describe('icons', () => {
	it.each([
		{
			iconKind: 'sprite' as const,
			read: 'GFX_old',
			typed: 'GFX_holy_order',
			edits: [{ kind: 'setScalar', file: FILE, path: ['my_disaster', 'icon'], value: 'GFX_holy_order', quoted: false }]
		},
		{ iconKind: 'sprite' as const, read: null, typed: 'GFX_holy_order', edits: [{ kind: 'insertStatement', file: FILE, blockPath: ['my_disaster'], statement: 'icon = GFX_holy_order' }] },
		{ iconKind: 'named' as const, read: null, typed: 'crown', edits: [{ kind: 'insertStatement', file: FILE, blockPath: ['my_disaster'], statement: 'icon = "crown"' }] },
		{ iconKind: 'named' as const, read: 'old', typed: 'crown', edits: [{ kind: 'setScalar', file: FILE, path: ['my_disaster', 'icon'], value: 'crown', quoted: true }] }
	])('a $iconKind icon read as $read', ({ iconKind, read, typed, edits }) => {
		const queue = new EditQueue();
		const obj = mechanicObject({ iconKind, icon: read });
		push(queue, iconStep(queue, obj, typed));
		expect(steps(queue)).toEqual([{ label: 'Edit icon of my_disaster', coalesceKey: 'mecsc:common/disasters/00_disasters.txt:my_disaster:icon', edits }]);
		expect(currentIcon(current(queue), obj)).toBe(typed);
	});
});

describe('token lists', () => {
	const list = (present: boolean, tokens: string[]): ListField => ({ name: 'provinces', present, picker: 'province', tokens });
	const withList = (field: ListField) => mechanicObject({ listFields: [field] });
	const step = (edit: unknown) => ({ label: 'Edit provinces of my_disaster', coalesceKey: 'meclist:common/disasters/00_disasters.txt:my_disaster:provinces', edits: [edit] });

	it.each([
		{
			action: 'adding to a list read present',
			field: list(true, ['1', '2']),
			act: (queue: EditQueue, obj: MechanicObject, field: ListField) => push(queue, addTokenStep(queue, obj, field, ' 3 ')),
			edit: { kind: 'setBlock', file: FILE, path: ['my_disaster', 'provinces'], value: '1 2 3' },
			shown: ['1', '2', '3']
		},
		{
			action: 'removing from a list read present',
			field: list(true, ['1', '2', '3']),
			act: (queue: EditQueue, obj: MechanicObject, field: ListField) => push(queue, removeTokenStep(queue, obj, field, '2')),
			edit: { kind: 'setBlock', file: FILE, path: ['my_disaster', 'provinces'], value: '1 3' },
			shown: ['1', '3']
		},
		{
			action: 'adding to a list read absent',
			field: list(false, []),
			act: (queue: EditQueue, obj: MechanicObject, field: ListField) => push(queue, addTokenStep(queue, obj, field, '7')),
			edit: { kind: 'insertStatement', file: FILE, blockPath: ['my_disaster'], statement: 'provinces = { 7 }' },
			shown: ['7']
		}
	])('$action', ({ field, act, edit, shown }) => {
		const queue = new EditQueue();
		const obj = withList(field);
		act(queue, obj, field);
		expect(steps(queue)).toEqual([step(edit)]);
		expect(currentTokens(current(queue), obj, field.name, field.tokens)).toEqual(shown);
	});

	it.each([
		{ typed: '2', answer: null },
		{ typed: '  ', answer: null },
		{ typed: 'two words', answer: WORD_MESSAGE }
	])('adding "$typed" to [1, 2] queues nothing', ({ typed, answer }) => {
		const queue = new EditQueue();
		const field = list(true, ['1', '2']);
		expect(addTokenStep(queue, withList(field), field, typed)).toBe(answer);
	});

	it('a list inserted under an earlier step takes later tokens as a set of the inserted block', () => {
		const queue = new EditQueue();
		const field = list(false, []);
		const obj = withList(field);
		push(queue, addTokenStep(queue, obj, field, '7'));
		push(queue, renameStep(obj, 'x'));
		push(queue, addTokenStep(queue, obj, field, '8'));
		expect(queue.serialize().filter((edit) => edit.kind !== 'locOverride')).toEqual([
			{ kind: 'insertStatement', file: FILE, blockPath: ['my_disaster'], statement: 'provinces = { 7 }' },
			{ kind: 'setBlock', file: FILE, path: ['my_disaster', 'provinces'], value: '7 8' }
		]);
	});
});

describe('colours', () => {
	const meta = family({ hasColor: true });
	const step = (edit: TypedEdit) => ({ label: 'Edit color of my_disaster', coalesceKey: 'meccolor:common/disasters/00_disasters.txt:my_disaster', edits: [edit] });

	it.each([
		{ typed: '300', channel: 0 as const, value: '255 20 30' },
		{ typed: '-4', channel: 1 as const, value: '10 0 30' },
		{ typed: '99.7', channel: 2 as const, value: '10 20 99' }
	])('typing $typed into channel $channel sets the whole colour', ({ typed, channel, value }) => {
		const queue = new EditQueue();
		const obj = mechanicObject({ color: [10, 20, 30], raw: '{\n\tcolor = { 10 20 30 }\n}' });
		push(queue, colorStep(queue, meta, obj, channel, typed));
		expect(steps(queue)).toEqual([step({ kind: 'setBlock', file: FILE, path: ['my_disaster', 'color'], value })]);
		expect(currentColor(current(queue), obj)).toEqual(value.split(' ').map(Number));
	});

	it('an emptied channel queues nothing', () => {
		const queue = new EditQueue();
		expect(colorStep(queue, meta, mechanicObject({ color: [1, 2, 3] }), 0, '')).toBeNull();
	});

	it('an object without a colour block gets "color = { r g b }" inserted, and sets on it later', () => {
		const queue = new EditQueue();
		const obj = mechanicObject({ raw: '{\n\tpotential = { color = { 1 2 3 } }\n}' });
		push(queue, colorStep(queue, meta, obj, 0, '200'));
		push(queue, colorStep(queue, meta, obj, 1, '100'));
		expect(steps(queue)).toEqual([step({ kind: 'insertStatement', file: FILE, blockPath: ['my_disaster'], statement: 'color = { 200 100 128 }' })]);
		push(queue, renameStep(obj, 'x'));
		push(queue, colorStep(queue, meta, obj, 2, '50'));
		expect(queue.serialize().at(-1)).toEqual({ kind: 'setBlock', file: FILE, path: ['my_disaster', 'color'], value: '200 100 50' });
		expect(currentColor(current(queue), obj)).toEqual([200, 100, 50]);
	});

	it('a colour block read but unreadable is set, not inserted a second time', () => {
		const queue = new EditQueue();
		const obj = mechanicObject({ raw: '{\n\tcolor = { 10 20 }\n}' });
		push(queue, colorStep(queue, meta, obj, 0, '5'));
		expect(queue.serialize()).toEqual([{ kind: 'setBlock', file: FILE, path: ['my_disaster', 'color'], value: '5 128 128' }]);
	});
});

describe('modifier blocks', () => {
	const block = (present: boolean, rows = [{ key: 'a', value: '1' }]): ModifierBlock => ({ name: 'modifier', present, flat: true, rows: present ? rows : [] });
	const rows = [
		{ key: 'a', value: '1' },
		{ key: 'b', value: '2' }
	];

	it.each([
		{ present: true, edit: { kind: 'setBlock', file: FILE, path: ['my_disaster', 'modifier'], value: 'a = 1 b = 2' } },
		{ present: false, edit: { kind: 'insertStatement', file: FILE, blockPath: ['my_disaster'], statement: 'modifier = { a = 1 b = 2 }' } }
	])('committing a = 1 b = 2 of a block read present: $present', ({ present, edit }) => {
		const queue = new EditQueue();
		const modifier = block(present);
		const obj = mechanicObject({ modifierBlocks: [modifier] });
		push(queue, modifierBlockStep(queue, obj, modifier, rows));
		expect(steps(queue)).toEqual([{ label: 'Edit modifier of my_disaster', coalesceKey: 'mecmod:common/disasters/00_disasters.txt:my_disaster:modifier', edits: [edit] }]);
		expect(currentBlockRows(current(queue), FILE, ['my_disaster'], 'modifier', modifier.rows)).toEqual(rows);
	});

	it.each([
		{ rows: [{ key: 'a', value: '' }], answer: null },
		{ rows: [{ key: 'a', value: '1 2' }], answer: WORD_MESSAGE },
		{ rows: [{ key: 'a', value: '{' }], answer: WORD_MESSAGE }
	])('refuses the rows $rows', ({ rows: typed, answer }) => {
		const queue = new EditQueue();
		const modifier = block(true);
		expect(modifierBlockStep(queue, mechanicObject({ modifierBlocks: [modifier] }), modifier, typed)).toBe(answer);
	});

	it('an absent block inserted under an earlier step is set on the inserted block', () => {
		const queue = new EditQueue();
		const modifier = block(false);
		const obj = mechanicObject({ modifierBlocks: [modifier] });
		push(queue, modifierBlockStep(queue, obj, modifier, rows.slice(0, 1)));
		push(queue, renameStep(obj, 'x'));
		push(queue, modifierBlockStep(queue, obj, modifier, rows));
		expect(queue.serialize().at(-1)).toEqual({ kind: 'setBlock', file: FILE, path: ['my_disaster', 'modifier'], value: 'a = 1 b = 2' });
	});
});

describe('self rows', () => {
	const meta = family({ selfModifier: true });
	const taxes = () =>
		mechanicObject({
			selfModifier: true,
			selfRows: [
				{ key: 'tax', value: '1' },
				{ key: 'land_morale', value: '0.1' },
				{ key: 'tax', value: '2' }
			]
		});
	const rowsOf = (queue: EditQueue, obj: MechanicObject) => currentSelfRows(current(queue), obj, claimedKeys(obj, meta));
	const ck = (segment: string) => `mecsc:common/disasters/00_disasters.txt:my_disaster:${segment}`;

	it.each([
		{ at: 0, edit: { kind: 'setScalar', file: FILE, path: ['my_disaster', 'tax'], value: '5', quoted: false }, coalesceKey: ck('tax') },
		{ at: 2, edit: { kind: 'setScalar', file: FILE, path: ['my_disaster', 'tax#1'], value: '5', quoted: false }, coalesceKey: ck('tax#1') }
	])('typing into row $at sets its own line', ({ at, edit, coalesceKey }) => {
		const queue = new EditQueue();
		const obj = taxes();
		push(queue, selfRowStep(queue, obj, rowsOf(queue, obj)[at], '5'));
		expect(steps(queue)).toEqual([{ label: 'Edit tax of my_disaster', coalesceKey, edits: [edit] }]);
		expect(rowsOf(queue, obj).map((row) => row.value)).toEqual(at === 0 ? ['5', '0.1', '2'] : ['1', '0.1', '5']);
	});

	it('typing into the first and then the second row of one key keeps both', () => {
		const queue = new EditQueue();
		const obj = taxes();
		push(queue, selfRowStep(queue, obj, rowsOf(queue, obj)[0], '7'));
		push(queue, selfRowStep(queue, obj, rowsOf(queue, obj)[2], '8'));
		expect(rowsOf(queue, obj).map((row) => row.value)).toEqual(['7', '0.1', '8']);
	});

	it('removing the second row of a key removes its own line; the row after a removal is addressed as it then stands', () => {
		const queue = new EditQueue();
		const obj = taxes();
		push(queue, removeSelfRowStep(obj, rowsOf(queue, obj)[2]));
		expect(steps(queue)).toEqual([
			{ label: 'Remove tax from my_disaster', coalesceKey: undefined, edits: [{ kind: 'removeStatement', file: FILE, blockPath: ['my_disaster'], key: 'tax#1', value: '2' }] }
		]);
		expect(rowsOf(queue, obj).map((row) => `${row.segment}=${row.value}`)).toEqual(['tax=1', 'land_morale=0.1']);

		const again = new EditQueue();
		push(again, removeSelfRowStep(obj, rowsOf(again, obj)[0]));
		const [, , second] = taxes().selfRows;
		const shifted = rowsOf(again, obj).find((row) => row.value === second.value)!;
		expect(shifted.segment).toBe('tax');
		push(again, selfRowStep(again, obj, shifted, '9'));
		expect(again.serialize().at(-1)).toEqual({ kind: 'setScalar', file: FILE, path: ['my_disaster', 'tax'], value: '9', quoted: false });
	});

	it.each([
		{ key: ' prestige ', value: '', statement: 'prestige = 0', coalesceKey: ck('prestige') },
		{ key: 'tax', value: ' 3 ', statement: 'tax = 3', coalesceKey: ck('tax#2') }
	])('adding $key = "$value" inserts a line', ({ key, value, statement, coalesceKey }) => {
		const queue = new EditQueue();
		const obj = taxes();
		push(queue, addSelfRowStep(queue, meta, obj, key, value));
		expect(steps(queue)).toEqual([
			{ label: `Edit ${key.trim()} of my_disaster`, coalesceKey, edits: [{ kind: 'insertStatement', file: FILE, blockPath: ['my_disaster'], statement }] }
		]);
		expect(rowsOf(queue, obj).at(-1)).toMatchObject({ key: key.trim(), value: statement.split(' = ')[1] });
	});

	it.each([
		{ key: '', value: '1', answer: null },
		{ key: 'two words', value: '1', answer: WORD_MESSAGE },
		{ key: 'tax', value: '1 2', answer: WORD_MESSAGE }
	])('adding "$key" = "$value" queues nothing', ({ key, value, answer }) => {
		expect(addSelfRowStep(new EditQueue(), meta, taxes(), key, value)).toBe(answer);
	});

	it('adding a row of a key that a field owns queues nothing and says why', () => {
		const obj = mechanicObject({ ...taxes(), scalars: [scalar('base_tax', 'num', '1')] });
		expect(addSelfRowStep(new EditQueue(), meta, obj, 'base_tax', '5')).toBe(ownFieldMessage('base_tax'));
	});

	it('typing on in a row just added rewrites its insertion; after another step it sets the added line', () => {
		const queue = new EditQueue();
		const obj = taxes();
		push(queue, addSelfRowStep(queue, meta, obj, 'prestige', ''));
		push(queue, selfRowStep(queue, obj, rowsOf(queue, obj).at(-1)!, '4'));
		expect(queue.serialize()).toEqual([{ kind: 'insertStatement', file: FILE, blockPath: ['my_disaster'], statement: 'prestige = 4' }]);
		push(queue, renameStep(obj, 'x'));
		push(queue, selfRowStep(queue, obj, rowsOf(queue, obj).at(-1)!, '6'));
		expect(queue.serialize().at(-1)).toEqual({ kind: 'setScalar', file: FILE, path: ['my_disaster', 'prestige'], value: '6', quoted: false });
		expect(rowsOf(queue, obj).at(-1)?.value).toBe('6');
	});

	it('an inserted line of a claimed key is no row', () => {
		const queue = new EditQueue();
		const field = scalar('cost', 'int', null);
		const obj = mechanicObject({ selfModifier: true, scalars: [field] });
		push(queue, scalarStep(queue, obj, field, '3'));
		expect(rowsOf(queue, obj)).toEqual([]);
	});
});

describe('ordered steps', () => {
	const ideas = () =>
		mechanicObject({
			ordered: true,
			orderedChildren: [
				{ key: 'first', flat: true, rows: [{ key: 'a', value: '1' }] },
				{ key: 'second', flat: true, rows: [{ key: 'b', value: '2' }] },
				{ key: 'third', flat: true, rows: [{ key: 'c', value: '3' }] },
				{ key: 'nested', flat: false, rows: [{ key: 'd', value: '4' }] }
			]
		});

	it('committing a step sets its body', () => {
		const queue = new EditQueue();
		const obj = ideas();
		const [step] = currentOrderedChildren(current(queue), obj);
		push(queue, orderedChildStep(obj, step, [{ key: 'a', value: '5' }]));
		expect(steps(queue)).toEqual([
			{
				label: 'Edit reform first',
				coalesceKey: 'mecreform:common/disasters/00_disasters.txt:my_disaster:first',
				edits: [{ kind: 'setBlock', file: FILE, path: ['my_disaster', 'first'], value: 'a = 5' }]
			}
		]);
	});

	it('moving step 2 down swaps the current bodies of steps 2 and 3 in one step', () => {
		const queue = new EditQueue();
		const obj = ideas();
		push(queue, orderedChildStep(obj, currentOrderedChildren(current(queue), obj)[1], [{ key: 'b', value: '9' }]));
		push(queue, moveOrderedChildStep(obj, currentOrderedChildren(current(queue), obj), 1, 1));
		expect(steps(queue).at(-1)).toEqual({
			label: 'Reorder reforms in my_disaster',
			coalesceKey: undefined,
			edits: [
				{ kind: 'setBlock', file: FILE, path: ['my_disaster', 'second'], value: 'c = 3' },
				{ kind: 'setBlock', file: FILE, path: ['my_disaster', 'third'], value: 'b = 9' }
			]
		});
		expect(currentOrderedChildren(current(queue), obj).map((step) => step.rows)).toEqual([
			[{ key: 'a', value: '1' }],
			[{ key: 'c', value: '3' }],
			[{ key: 'b', value: '9' }],
			[{ key: 'd', value: '4' }]
		]);
	});

	it.each([
		{ at: 0, by: -1 as const, why: 'the first step up' },
		{ at: 3, by: 1 as const, why: 'the last step down' },
		{ at: 2, by: 1 as const, why: 'onto a step with nested content' },
		{ at: 3, by: -1 as const, why: 'a step with nested content' }
	])('moving $why queues nothing', ({ at, by }) => {
		const queue = new EditQueue();
		const obj = ideas();
		expect(moveOrderedChildStep(obj, currentOrderedChildren(current(queue), obj), at, by)).toBeNull();
	});
});

describe('sub-groups', () => {
	const abilities: SubGroup = {
		container: 'abilities',
		label: 'Abilities',
		childIsTrigger: false,
		childModifiers: ['modifier'],
		childScripts: [{ name: 'effect', registry: 'effects', present: false }],
		entries: [
			{
				key: 'old_ability',
				name: 'Old Ability',
				modifierBlocks: [{ name: 'modifier', present: true, flat: true, rows: [{ key: 'x', value: '1' }] }],
				scriptBlocks: [{ name: 'effect', registry: 'effects', present: false }],
				rawExtra: [],
				raw: '{ }'
			}
		],
		childScaffold: '{\n\t\t\tmodifier = {\n\t\t\t\tnum_of_age_rewards = 1\n\t\t\t}\n\t\t}'
	};
	const age = (group: SubGroup, raw = '{\n\tabilities = {\n\t}\n}') => mechanicObject({ key: 'age_x', family: 'ages', subGroups: [group], raw });

	it('adding an entry inserts the sub-group body into the container and lists it sketched', () => {
		const queue = new EditQueue();
		const obj = age(abilities);
		push(queue, addEntryStep(queue, obj, abilities, ' new_one '));
		expect(steps(queue)).toEqual([
			{
				label: 'Add Abilities entry new_one',
				coalesceKey: undefined,
				edits: [{ kind: 'insertStatement', file: FILE, blockPath: ['age_x', 'abilities'], statement: `new_one = ${abilities.childScaffold}` }]
			}
		]);
		const added = currentSubGroupEntries(current(queue), obj, abilities).at(-1);
		expect(added).toMatchObject({
			key: 'new_one',
			modifierBlocks: [{ name: 'modifier', present: true, flat: true, rows: [{ key: 'num_of_age_rewards', value: '1' }] }],
			scriptBlocks: [{ name: 'effect', present: false }]
		});
	});

	it.each([{ typed: 'Bad-Key' }, { typed: 'old_ability' }, { typed: '' }])('adding "$typed" queues nothing', ({ typed }) => {
		const queue = new EditQueue();
		expect(addEntryStep(queue, age(abilities), abilities, typed)).toBeNull();
	});

	it('an object without the container gets it with the entry; a second entry goes into it', () => {
		const queue = new EditQueue();
		const empty = { ...abilities, entries: [] };
		const obj = age(empty, '{\n\tcan_start = { always = yes }\n}');
		push(queue, addEntryStep(queue, obj, empty, 'one'));
		push(queue, addEntryStep(queue, obj, empty, 'two'));
		expect(queue.serialize()).toEqual([
			{ kind: 'insertStatement', file: FILE, blockPath: ['age_x'], statement: `abilities = {\n\tone = ${abilities.childScaffold}\n}` },
			{ kind: 'insertStatement', file: FILE, blockPath: ['age_x', 'abilities'], statement: `two = ${abilities.childScaffold}` }
		]);
		expect(currentSubGroupEntries(current(queue), obj, empty).map((entry) => entry.key)).toEqual(['one', 'two']);
	});

	it('deleting an entry removes it from the container and from the list', () => {
		const queue = new EditQueue();
		const obj = age(abilities);
		push(queue, removeEntryStep(obj, abilities, 'old_ability'));
		expect(queue.serialize()).toEqual([{ kind: 'removeStatement', file: FILE, blockPath: ['age_x', 'abilities'], key: 'old_ability' }]);
		expect(currentSubGroupEntries(current(queue), obj, abilities)).toEqual([]);
	});

	it.each([
		{ present: true, edit: { kind: 'setBlock', file: FILE, path: ['age_x', 'abilities', 'old_ability', 'modifier'], value: 'x = 2' } },
		{ present: false, edit: { kind: 'insertStatement', file: FILE, blockPath: ['age_x', 'abilities', 'old_ability'], statement: 'modifier = { x = 2 }' } }
	])("committing an entry's modifier block read present: $present", ({ present, edit }) => {
		const queue = new EditQueue();
		const entryPath = ['age_x', 'abilities', 'old_ability'];
		push(queue, entryModifierStep(queue, FILE, entryPath, 'old_ability', { name: 'modifier', present, flat: true, rows: [] }, [{ key: 'x', value: '2' }]));
		expect(steps(queue)).toEqual([
			{ label: 'Edit modifier of old_ability', coalesceKey: 'mecsub:common/disasters/00_disasters.txt:age_x.abilities.old_ability:modifier', edits: [edit] }
		]);
	});
});

describe('where the edits land', () => {
	it.each([
		{ object: { group: 'christian', editKey: 'my_school', key: 'my_school' }, path: ['christian', 'religious_schools', 'my_school', 'k'] },
		{ object: { editKey: 'foo#1', key: 'foo' }, path: ['foo#1', 'k'] },
		{ object: { editKey: '', key: 'foo' }, path: ['foo', 'k'] }
	])('an object $object', ({ object, path }) => {
		const queue = new EditQueue();
		const field = scalar('k', 'int', '1');
		const obj = mechanicObject({ ...object, scalars: [field] });
		push(queue, scalarStep(queue, obj, field, '2'));
		expect(queue.serialize()).toEqual([{ kind: 'setScalar', file: FILE, path, value: '2', quoted: false }]);
		// Keyed by the block's own editKey, so typing in foo and then in foo#1 stays two steps.
		expect(queue.composites[0].coalesceKey).toBe(`mecsc:${FILE}:${object.editKey || object.key}:k`);
	});
});
