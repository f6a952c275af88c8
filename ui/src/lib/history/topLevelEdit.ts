// The edit that writes a top-level `key = value` of a history file: the statement changed where the file
// states it, else a new one.
import type { TypedEdit } from '$lib/edits/typedEdit';

export function setOrInsert(file: string, key: string, value: string, stated: boolean): TypedEdit {
	return stated
		? { kind: 'setScalar', file, path: [key], value, quoted: false }
		: { kind: 'insertStatement', file, blockPath: [], statement: `${key} = ${value}` };
}
