// The project file a new object goes into: whether its text is an addition or the file itself (createFile
// replaces a whole file, so it is chosen only for a file that exists nowhere — not in the list read, not in a
// pending edit, not in the mod or the base game), and the keys already taken there.
import { fileExists } from '$lib/content/newStatements';
import type { ParsedBlock } from '$lib/script/scriptBlock';
import { asciiLower, type TypedEdit } from '$lib/edits/typedEdit';
import type { Invoke } from '$lib/host';

const NOT_FOUND = 'File not found:';

/**
 * Whether `file` exists: a listed object lives in it, a pending createFile or appendText targets it, or
 * `read_project_file` finds it in the mod or the base game. A read that fails for another reason counts as
 * found, so that a file that is there is never replaced.
 */
export async function targetFileExists(
	invoke: Invoke,
	paths: { installPath: string; modPath: string | null },
	listedFiles: readonly string[],
	edits: readonly TypedEdit[],
	file: string
): Promise<boolean> {
	if (fileExists(listedFiles, edits, file)) return true;
	try {
		await invoke('read_project_file', { installPath: paths.installPath, modPath: paths.modPath, rel: file });
		return true;
	} catch (error) {
		return !String(error).startsWith(NOT_FOUND);
	}
}

/** The edit that puts `text` into `file`: appended on lines of its own, or the new file's content. */
export function textIntoFile(file: string, text: string, exists: boolean): TypedEdit {
	return exists ? { kind: 'appendText', file, text: `\n${text}\n` } : { kind: 'createFile', file, text: `${text}\n` };
}

/**
 * The keys of the top-level blocks of `file` as the pending edits leave it (a file that exists nowhere reads
 * empty): a key one of them has cannot name a second block there, which could never be edited or deleted apart.
 * Rejects with the read's error text.
 */
export async function projectFileKeys(
	invoke: Invoke,
	paths: { installPath: string; modPath: string | null },
	edits: readonly TypedEdit[],
	file: string
): Promise<Set<string>> {
	const block = await invoke<ParsedBlock>('parse_script_block_with_edits', { installPath: paths.installPath, modPath: paths.modPath, file, path: [], edits });
	const keys = new Set<string>();
	// Block paths match keys without regard to ASCII case, so Foo there takes the place of foo.
	for (const node of block.nodes) if (node.key !== null && node.nodeType === 'group') keys.add(asciiLower(node.key));
	return keys;
}
