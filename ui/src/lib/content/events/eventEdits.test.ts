// Tests of the Events view's edits: new events with their numbering, file and namespace statements, and the
// editor's changes addressed by the block as read with the pending edits.
import { describe, expect, it } from 'vitest';
import type { TypedEdit } from '$lib/edits/typedEdit';
import type { ScriptNode } from '$lib/script/scriptBlock';
import {
	createEvent,
	EVENTS_FILE,
	flagComposite,
	moveOptionToEndComposite,
	NAMESPACE_MESSAGE,
	nextEventNumber,
	optionNodes,
	removeOptionComposite,
	type NewEvent
} from './eventEdits';
import { gameEvent } from './gameEvent.fixture';

const listed = (id: string, file: string, path: string[] = ['country_event']) => gameEvent(id, { file, path, origin: 'mod' });

const leaf = (key: string | null, text: string, path: string[], raw = ''): ScriptNode => ({
	nodeType: 'leaf',
	key,
	path,
	groupKind: '',
	value: { kind: text.startsWith('{') ? 'block' : 'string', text },
	children: [],
	raw
});

function created(result: NewEvent | string): NewEvent {
	if (typeof result === 'string') throw new Error(result);
	return result;
}

describe('the namespace of a new event', () => {
	it.each([
		{ namespace: 'rktoolkit', refused: false },
		{ namespace: '  rk_events2 ', refused: false },
		{ namespace: 'My_Events', refused: true },
		{ namespace: '2events', refused: true },
		{ namespace: '_events', refused: true },
		{ namespace: 'rk.events', refused: true },
		{ namespace: '', refused: true }
	])('$namespace', ({ namespace, refused }) => {
		const result = createEvent([], [], namespace, 'country');
		expect(result === NAMESPACE_MESSAGE).toBe(refused);
	});
});

describe('nextEventNumber', () => {
	it.each([
		{ name: 'none of the namespace', events: [listed('other.4', 'events/a.txt')], expected: 1 },
		{ name: 'the highest plus one', events: [listed('rk.1', 'events/a.txt'), listed('rk.5', 'events/a.txt'), listed('rk.3', 'events/b.txt')], expected: 6 },
		{ name: 'a longer namespace does not count', events: [listed('rk.sub.9', 'events/a.txt'), listed('rk.2', 'events/a.txt')], expected: 3 },
		{ name: 'an id without a number does not count', events: [listed('rk.x', 'events/a.txt')], expected: 1 }
	])('$name', ({ events, expected }) => {
		expect(nextEventNumber(events, 'rk')).toBe(expected);
	});
});

describe('creating events', () => {
	it('creates the file for the first and inserts only the event for the second before a save', () => {
		const first = created(createEvent([], [], 'rktoolkit', 'country'));
		const second = created(createEvent([first.event], first.composite.edits, 'rktoolkit', 'province'));
		expect([first.event.id, second.event.id]).toEqual(['rktoolkit.1', 'rktoolkit.2']);
		expect(first.composite.label).toBe('Create event rktoolkit.1');
		expect(first.composite.edits[0]).toEqual({
			kind: 'createFile',
			file: EVENTS_FILE,
			text:
				'namespace = rktoolkit\n\ncountry_event = {\n\tid = rktoolkit.1\n\ttitle = "rktoolkit.1.t"\n\tdesc = "rktoolkit.1.d"\n' +
				'\tpicture = ECONOMY_eventPicture\n\tis_triggered_only = yes\n\n\toption = {\n\t\tname = "rktoolkit.1.a"\n\t}\n}\n'
		});
		expect(second.composite.edits.filter((edit) => edit.kind !== 'locOverride')).toEqual([
			{
				kind: 'insertStatement',
				file: EVENTS_FILE,
				blockPath: [],
				statement:
					'province_event = {\n\tid = rktoolkit.2\n\ttitle = "rktoolkit.2.t"\n\tdesc = "rktoolkit.2.d"\n' +
					'\tpicture = ECONOMY_eventPicture\n\tis_triggered_only = yes\n\n\toption = {\n\t\tname = "rktoolkit.2.a"\n\t}\n}'
			}
		]);
		expect(second.composite.edits.filter((edit) => edit.kind === 'locOverride')).toEqual([
			{ kind: 'locOverride', key: 'rktoolkit.2.t', value: 'New Event' },
			{ kind: 'locOverride', key: 'rktoolkit.2.d', value: '' },
			{ kind: 'locOverride', key: 'rktoolkit.2.a', value: 'Option A' }
		]);
		expect(second.event.path).toEqual(['province_event']);
		expect(second.event.options[0].path).toEqual(['province_event', 'option']);
	});

	it('adds a namespace statement to a saved events file that lacks the namespace', () => {
		const saved = [listed('other.1', EVENTS_FILE), listed('other.2', EVENTS_FILE, ['country_event#1'])];
		const made = created(createEvent(saved, [], 'rktoolkit', 'country'));
		const statements = made.composite.edits.flatMap((edit) => (edit.kind === 'insertStatement' ? [edit.statement.split('\n')[0]] : []));
		expect(statements).toEqual(['namespace = rktoolkit', 'country_event = {']);
		expect(made.event.path).toEqual(['country_event#2']);
	});

	it('takes the numbers of the namespace from other files too', () => {
		const made = created(createEvent([listed('rktoolkit.7', 'events/old.txt')], [], 'rktoolkit', 'country'));
		expect(made.event.id).toBe('rktoolkit.8');
		expect(made.composite.edits[0].kind).toBe('createFile');
	});
});

describe('flags', () => {
	const path = ['country_event#1'];
	it('inserts a flag the block lacks, then sets it once the block has it', () => {
		const first = flagComposite('events/a.txt', path, [], 'hidden', true);
		const second = flagComposite('events/a.txt', path, [leaf('hidden', 'yes', [...path, 'hidden'])], 'hidden', false);
		expect([first, second]).toEqual([
			{ label: 'Set hidden', edits: [{ kind: 'insertStatement', file: 'events/a.txt', blockPath: path, statement: 'hidden = yes' }] },
			{ label: 'Unset hidden', edits: [{ kind: 'setScalar', file: 'events/a.txt', path: [...path, 'hidden'], value: 'no', quoted: false }] }
		]);
	});
});

describe('options addressed by the block as read', () => {
	const path = ['country_event'];
	// After a first removal the core reads the remaining blocks as option and option#1 again.
	const readAfterRemoval = [
		leaf('id', 'e.1', [...path, 'id']),
		leaf('option', '{ name = b }', [...path, 'option'], 'option = { name = b }'),
		leaf('option', '{ name = c }', [...path, 'option#1'], 'option = { name = c }')
	];

	it('removes the entry chosen in the block as it reads now', () => {
		const [, third] = optionNodes(readAfterRemoval);
		const edits: TypedEdit[] = removeOptionComposite('events/a.txt', path, third).edits;
		expect(edits).toEqual([{ kind: 'removeStatement', file: 'events/a.txt', blockPath: path, key: 'option#1', value: null }]);
	});

	it('moves an option to the end as its own text', () => {
		const [first] = optionNodes(readAfterRemoval);
		expect(moveOptionToEndComposite('events/a.txt', path, first)).toEqual({
			label: 'Move option to end',
			edits: [
				{ kind: 'removeStatement', file: 'events/a.txt', blockPath: path, key: 'option', value: null },
				{ kind: 'insertStatement', file: 'events/a.txt', blockPath: path, statement: 'option = { name = b }' }
			]
		});
	});

	it('counts no scalar option statement as an option', () => {
		expect(optionNodes([leaf('option', 'yes', [...path, 'option']), ...readAfterRemoval]).map((node) => node.path.at(-1))).toEqual(['option', 'option#1']);
	});
});
