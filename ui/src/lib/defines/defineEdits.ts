// The editor each define type gets and the undo step a new value pushes: one "setDefine" carrying the
// define's type, so that the writer keeps a text define quoted whatever its new text looks like.
import type { EditComposite } from '$lib/edits/EditQueue';
import type { DefineValueType } from '$lib/edits/typedEdit';
import type { DefineRow } from './defineRows';

export type DefineEditor = 'toggle' | 'number' | 'text';

// What a number field can hold: the game also reads ".5", "5.", "+1", "inf" and "nan" as numbers.
const FIELD_NUMBER = /^-?\d+(\.\d+)?([eE][-+]?\d+)?$/;

/** A number the number field cannot show gets a text field, so that its value stays in sight. */
export function defineEditor(valueType: DefineValueType, current: string): DefineEditor {
	if (valueType === 'bool') return 'toggle';
	if (valueType === 'number' && FIELD_NUMBER.test(current)) return 'number';
	return 'text';
}

/** What a click on a bool's button sets. */
export function toggledValue(current: string): string {
	return current === 'true' ? 'false' : 'true';
}

/**
 * Null when the value is the row's current one, or when a number define's field is left empty (it holds
 * nothing a number could be read from); sent as typed, without quotes.
 */
export function defineComposite(row: DefineRow, value: string): EditComposite | null {
	if (value === row.current) return null;
	if (row.entry.valueType === 'number' && value.trim() === '') return null;
	const { namespace, key, valueType } = row.entry;
	return {
		label: `Define ${namespace}.${key}`,
		edits: [{ kind: 'setDefine', key, value, namespace, valueType }]
	};
}
