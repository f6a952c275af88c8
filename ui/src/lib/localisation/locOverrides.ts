// The undo steps the Localisation view pushes: an edited text as typed, a created entry trimmed; null when
// the step would change nothing.
import type { EditComposite } from '$lib/edits/EditQueue';

/** Every change is its own undo step, so no coalesce key. */
export function locEditComposite(key: string, shown: string, input: string): EditComposite | null {
	if (input === shown) return null;
	return { label: `Loc ${key}`, edits: [{ kind: 'locOverride', key, value: input }] };
}

export function locCreateComposite(key: string, input: string): EditComposite | null {
	const text = input.trim();
	if (text === '') return null;
	return { label: `Create loc ${key}`, edits: [{ kind: 'locOverride', key, value: text }] };
}
