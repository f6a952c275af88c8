// A new country before its save: the adjective its name suggests and the tags the queued creations hold, read
// back from their tag lines so that an undone creation frees its tag at once.
import type { EditComposite } from '$lib/edits/EditQueue';
import type { TypedEdit } from '$lib/edits/typedEdit';

/** The file every country the program creates has its tag line in. */
export const NEW_COUNTRY_TAGS_FILE = 'common/country_tags/zz_rktoolkit_countries.txt';

/** A country created since the last save. */
export interface PendingCountry {
	tag: string;
	name: string;
	adjective: string;
	color: [number, number, number];
	capitalId: number;
}

const TAG_LINE = /([A-Z0-9]{3})\s*=/;

/** The adjective a new country's name suggests: Bavaria gives Bavarian, Saxony Saxonyian, a blank name "New". */
export function suggestAdjective(name: string): string {
	const trimmed = name.trim();
	if (trimmed === '') return 'New';
	return 'aeiou'.includes(trimmed.at(-1)!.toLowerCase()) ? `${trimmed}n` : `${trimmed}ian`;
}

function isTagLine(edit: TypedEdit): edit is Extract<TypedEdit, { kind: 'appendText' }> {
	return edit.kind === 'appendText' && edit.file === NEW_COUNTRY_TAGS_FILE;
}

/** The tags of the creations among the pending edits. */
export function pendingNewTags(edits: readonly TypedEdit[]): Set<string> {
	const tags = new Set<string>();
	for (const edit of edits) {
		if (!isTagLine(edit)) continue;
		const match = TAG_LINE.exec(edit.text);
		if (match) tags.add(match[1]);
	}
	return tags;
}

/** Whether a step writes the tag line of `tag` (the line's start: blanks, the tag, blanks, "="). */
export function writesTagLine(composite: EditComposite, tag: string): boolean {
	return composite.edits.some((edit) => {
		if (!isTagLine(edit)) return false;
		const start = edit.text.replace(/^[ \t]*/, '');
		return start.startsWith(tag) && /^[ \t]*=/.test(start.slice(tag.length));
	});
}

/** Whether a pending edit already creates `file`: a second creation of it would overwrite the first. */
export function createsFile(edits: readonly TypedEdit[], file: string): boolean {
	return edits.some((edit) => edit.kind === 'createFile' && edit.file === file);
}
