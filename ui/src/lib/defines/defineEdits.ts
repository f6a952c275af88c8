// The editor each define type gets and the undo step a new value pushes: one "setDefine" carrying the
// define's type, so that the writer keeps a text define quoted whatever its new text looks like.
import type { EditComposite } from '$lib/edits/EditQueue';
import type { DefineValueType } from '$lib/edits/typedEdit';
import type { DefineRow } from './defineRows';

export type DefineEditor = 'toggle' | 'number' | 'text';

export function defineEditor(valueType: DefineValueType): DefineEditor {
	if (valueType === 'bool') return 'toggle';
	if (valueType === 'number') return 'number';
	return 'text';
}

/** What a click on a bool's button sets. */
export function toggledValue(current: string): string {
	return current === 'true' ? 'false' : 'true';
}

/** Null when the value is the row's current one; sent as typed, without quotes. */
export function defineComposite(row: DefineRow, value: string): EditComposite | null {
	if (value === row.current) return null;
	const { namespace, key, valueType } = row.entry;
	return {
		label: `Define ${namespace}.${key}`,
		edits: [{ kind: 'setDefine', key, value, namespace, valueType }]
	};
}
