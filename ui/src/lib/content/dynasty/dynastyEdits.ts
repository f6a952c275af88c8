// The dynasty manager's records and its one change: deleting dynasties takes the dynasty statement out of every
// holder block that names one, once for each file and block path.
import type { EditComposite } from '$lib/edits/EditQueue';
import type { TypedEdit } from '$lib/edits/typedEdit';

export interface DynastyUsage {
	tag: string;
	file: string;
	date: string | null;
	holder: 'monarch' | 'heir' | 'queen';
	holderName: string | null;
	path: string[];
}

export interface Dynasty {
	name: string;
	count: number;
	usages: DynastyUsage[];
}

/** The dynasties whose name holds the search text, ignoring case. */
export function filterDynasties(dynasties: readonly Dynasty[], search: string): Dynasty[] {
	const needle = search.trim().toLowerCase();
	return needle === '' ? [...dynasties] : dynasties.filter((dynasty) => dynasty.name.toLowerCase().includes(needle));
}

/** The confirmation's question: "Delete 1 dynasty?", "Delete 3 dynasties?". */
export function deleteQuestion(count: number): string {
	return `Delete ${count} dynast${count === 1 ? 'y' : 'ies'}?`;
}

/** The tags that use any of the dynasties, sorted, each once. */
export function affectedTags(dynasties: readonly Dynasty[]): string[] {
	return [...new Set(dynasties.flatMap((dynasty) => dynasty.usages.map((usage) => usage.tag)))].sort();
}

/** One removal of "dynasty" per file and block path used by the dynasties; null when there is none. */
export function deleteDynastiesComposite(dynasties: readonly Dynasty[]): EditComposite | null {
	if (dynasties.length === 0) return null;
	const seen = new Set<string>();
	const edits: TypedEdit[] = [];
	for (const dynasty of dynasties) {
		for (const usage of dynasty.usages) {
			const key = JSON.stringify([usage.file, usage.path]);
			if (seen.has(key)) continue;
			seen.add(key);
			edits.push({ kind: 'removeStatement', file: usage.file, blockPath: [...usage.path], key: 'dynasty', value: null });
		}
	}
	const label = dynasties.length === 1 ? `Delete dynasty "${dynasties[0].name}"` : `Delete ${dynasties.length} dynasties`;
	return { label, edits };
}
