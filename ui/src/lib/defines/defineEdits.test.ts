// Tests of the Defines view's editors per type and of the undo step a new value pushes.
import { describe, expect, it } from 'vitest';
import { defineComposite, defineEditor, toggledValue } from './defineEdits';
import { defineRows, type DefineEntry } from './defineRows';

describe('the editor of a define', () => {
	it.each([
		{ type: 'bool', value: 'true', editor: 'toggle' },
		{ type: 'number', value: '12', editor: 'number' },
		{ type: 'number', value: '-0.25e-2', editor: 'number' },
		{ type: 'number', value: '.5', editor: 'text' },
		{ type: 'number', value: 'nan', editor: 'text' },
		{ type: 'string', value: '5', editor: 'text' }
	] as const)('a $type define holding $value gets a $editor', ({ type, value, editor }) => {
		expect(defineEditor(type, value)).toBe(editor);
	});

	it.each([
		{ current: 'true', next: 'false' },
		{ current: 'false', next: 'true' },
		{ current: 'yes', next: 'true' }
	])('a toggle showing $current sets $next', ({ current, next }) => {
		expect(toggledValue(current)).toBe(next);
	});
});

describe('setting a define', () => {
	const entry: DefineEntry = {
		namespace: 'NDiplomacy',
		key: 'TRUCE_NAME',
		dotted: 'NDefines.NDiplomacy.TRUCE_NAME',
		value: 'truce',
		valueType: 'string',
		baseValue: 'truce',
		overridden: false
	};

	it.each([
		{ name: 'a text that reads as a number keeps the string type', value: '5' },
		{ name: 'sent as typed, spaces and all', value: ' a b ' },
		{ name: 'an empty text', value: '' }
	])('$name', ({ value }) => {
		const [row] = defineRows([entry], []);
		expect(defineComposite(row, value)).toEqual({
			label: 'Define NDiplomacy.TRUCE_NAME',
			edits: [{ kind: 'setDefine', key: 'TRUCE_NAME', value, namespace: 'NDiplomacy', valueType: 'string' }]
		});
	});

	it.each([
		{ value: '', pushed: false },
		{ value: '  ', pushed: false },
		{ value: '0', pushed: true }
	])('a number define set to "$value" pushes a step: $pushed', ({ value, pushed }) => {
		const [row] = defineRows([{ ...entry, valueType: 'number', value: '5', baseValue: '5' }], []);
		expect(defineComposite(row, value) !== null).toBe(pushed);
	});

	it('the current value, pending or loaded, pushes nothing', () => {
		expect(defineComposite(defineRows([entry], [])[0], 'truce')).toBeNull();
		const pending = defineRows([entry], [{ kind: 'setDefine', key: 'TRUCE_NAME', value: 'pax', namespace: 'NDiplomacy' }]);
		expect(defineComposite(pending[0], 'pax')).toBeNull();
		expect(defineComposite(pending[0], 'truce')?.edits[0]).toMatchObject({ value: 'truce' });
	});

	it('a bool toggled twice gives two steps, the second setting the first value back', () => {
		const bool: DefineEntry = { ...entry, key: 'DEBUG', dotted: 'NDefines.NDiplomacy.DEBUG', value: 'false', valueType: 'bool' };
		const first = defineComposite(defineRows([bool], [])[0], toggledValue('false'))!;
		const afterFirst = defineRows([bool], first.edits)[0];
		const second = defineComposite(afterFirst, toggledValue(afterFirst.current))!;
		expect([first, second].map((c) => c.edits[0])).toMatchObject([{ value: 'true' }, { value: 'false' }]);
	});
});
