// Lines of a great project below its own block (time's months, a tier's amounts and blocks), which may sit in
// containers the project lacks: the edit inserts the missing containers one level up holding the line, as an
// insertion into a block that is not there fails at the save; the value shown reads such insertions too.
import type { EditComposite, EditQueue } from '$lib/edits/EditQueue';
import { samePath, statementBody, statementKey, statementValue, type TypedEdit } from '$lib/edits/typedEdit';
import { childBlockBody, childScalar } from '../objectText';

/** One line or block of a project at `path` below its block (the line's key last). */
export interface NestedLine {
	file: string;
	/** The project's key, the first element of every path. */
	key: string;
	/** The project's block as read, from "{" to "}". */
	raw: string;
	path: readonly string[];
	/** The line itself as read. */
	present: boolean;
	label: string;
	coalesceKey?: string;
}

/** `leaf` wrapped in the containers, outermost first: time, months = 5 gives "time = { months = 5 }". */
function nested(containers: readonly string[], leaf: string): string {
	return containers.reduceRight((inner, name) => `${name} = { ${inner} }`, leaf);
}

/** The text of the value at `rest` below a statement's own value: a scalar's text, a block's body; null when absent. */
function valueBelow(statement: string, rest: readonly string[]): string | null {
	if (rest.length === 0) {
		const value = statementValue(statement);
		return value.startsWith('{') ? (statementBody(statement) ?? '') : value;
	}
	let text = statement;
	for (const name of rest.slice(0, -1)) {
		const body = childBlockBody(text, name);
		if (body === null) return null;
		text = `{ ${body} }`;
	}
	const last = rest[rest.length - 1];
	return childScalar(text, last) ?? childBlockBody(text, last);
}

/** What an insertion at `blockPath` writes at `path` of the project; null when it writes nothing there. */
function insertedAt(edit: TypedEdit, line: Pick<NestedLine, 'file' | 'key'>, path: readonly string[]): string | null {
	if (edit.kind !== 'insertStatement' || edit.file !== line.file || edit.blockPath[0] !== line.key) return null;
	const depth = edit.blockPath.length - 1;
	if (depth >= path.length || !samePath(edit.blockPath.slice(1), path.slice(0, depth))) return null;
	if (statementKey(edit.statement) !== path[depth]) return null;
	return valueBelow(edit.statement, path.slice(depth + 1));
}

/** Whether the project's block as read holds the containers `path`. */
function readHolds(raw: string, path: readonly string[]): boolean {
	let text = raw;
	for (const name of path) {
		const body = childBlockBody(text, name);
		if (body === null) return false;
		text = `{ ${body} }`;
	}
	return true;
}

/**
 * The edit that writes the line: `set` where it is there (read, or put there by an insertion that stays on the
 * queue), else the insertion of `leaf` into the deepest container there, wrapped in the ones missing. Typing on
 * in a line whose insertion is the step being replaced writes that insertion again, else the line would go.
 */
export function nestedEdit(composites: readonly EditComposite[], line: NestedLine, set: TypedEdit, leaf: string): TypedEdit {
	const insertion = (depth: number): TypedEdit => ({
		kind: 'insertStatement',
		file: line.file,
		blockPath: [line.key, ...line.path.slice(0, depth)],
		statement: nested(line.path.slice(depth, -1), leaf)
	});
	const last = composites.at(-1);
	const replacing = line.coalesceKey !== undefined && last?.coalesceKey === line.coalesceKey;
	if (replacing) {
		for (const edit of last.edits) {
			if (edit.kind === 'insertStatement' && insertedAt(edit, line, line.path) !== null) return insertion(edit.blockPath.length - 1);
		}
	}
	const staying = composites.slice(0, replacing ? -1 : undefined).flatMap((composite) => composite.edits);
	const pendingHolds = (path: readonly string[]) => staying.some((edit) => insertedAt(edit, line, path) !== null);
	if (line.present || pendingHolds(line.path)) return set;
	let depth = 0;
	while (depth < line.path.length - 1) {
		const containers = line.path.slice(0, depth + 1);
		if (!readHolds(line.raw, containers) && !pendingHolds(containers)) break;
		depth++;
	}
	return insertion(depth);
}

/** The step writing the line, under the line's label and coalesceKey. */
export function nestedStep(queue: EditQueue, line: NestedLine, set: TypedEdit, leaf: string): EditComposite {
	const edit = nestedEdit(queue.composites, line, set, leaf);
	return line.coalesceKey === undefined ? { label: line.label, edits: [edit] } : { label: line.label, coalesceKey: line.coalesceKey, edits: [edit] };
}

/**
 * The text the pending edits of the project's file (oldest first) leave at `path`: the newest setScalar or
 * setBlock of it, or the newest insertion that writes it (a scalar's text, a block's body); undefined when none.
 */
export function pendingNestedText(edits: readonly TypedEdit[], line: Pick<NestedLine, 'file' | 'key' | 'path'>): string | undefined {
	const full = [line.key, ...line.path];
	for (let i = edits.length - 1; i >= 0; i--) {
		const edit = edits[i];
		if ((edit.kind === 'setScalar' || edit.kind === 'setBlock') && edit.file === line.file && samePath(edit.path, full)) return edit.value;
		const inserted = insertedAt(edit, line, line.path);
		if (inserted !== null) return inserted;
	}
	return undefined;
}
