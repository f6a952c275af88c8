// The statement text of a painted province-history edit, the form in which the date-aware history writes
// judge and place it.
import type { TypedEdit } from '$lib/edits/typedEdit';

/** What a dated entry undoing a painted addition says, by the key the addition removes. */
const REMOVAL_STATEMENT_KEYS: Readonly<Record<string, string>> = { add_core: 'remove_core', add_claim: 'remove_claim' };

/** The edit as one statement, or null for an edit the history writes leave as it is. */
export function paintStatementText(edit: TypedEdit): string | null {
	if (edit.kind === 'setScalar') {
		const key = edit.path.at(-1);
		if (key === undefined) return null;
		return `${key} = ${edit.quoted ? `"${edit.value}"` : edit.value}`;
	}
	if (edit.kind === 'insertStatement') return edit.statement.trim();
	if (edit.kind === 'removeStatement' && edit.value != null && Object.hasOwn(REMOVAL_STATEMENT_KEYS, edit.key)) {
		return `${REMOVAL_STATEMENT_KEYS[edit.key]} = ${edit.value}`;
	}
	return null;
}
