// The road from a checked key to the undo step that creates the object: the scaffold asked of the core, whether
// its files exist asked of the list, the queue and the project, then the composite built from both.
import type { EditComposite } from '$lib/edits/EditQueue';
import type { TypedEdit } from '$lib/edits/typedEdit';
import type { Invoke } from '$lib/host';
import { createComposite } from './mechanicCreate';
import { targetFileExists } from './projectFileTarget';
import type { MechanicObject, MechanicScaffold } from './types';

export interface NewObjectRequest {
	family: string;
	key: string;
	/** A religious school's group and the file holding it. */
	school?: { group: string; file: string };
	/** The object list of other views writes no sprite. */
	withSprite: boolean;
}

/** The composite creating the object; rejects with the scaffold's error text. */
export async function newMechanicObject(
	invoke: Invoke,
	paths: { installPath: string; modPath: string | null },
	request: NewObjectRequest,
	listed: readonly MechanicObject[],
	edits: readonly TypedEdit[]
): Promise<{ composite: EditComposite; file: string }> {
	const args: Record<string, unknown> = { family: request.family, key: request.key };
	if (request.school) args.group = request.school.group;
	const scaffold = await invoke<MechanicScaffold>('scaffold_mechanic', args);
	const files = listed.map((object) => object.file);
	const exists = (file: string) => targetFileExists(invoke, paths, files, edits, file);
	const [projectExists, gfxExists] = await Promise.all([
		request.school ? true : exists(scaffold.file),
		request.withSprite && scaffold.gfxFile !== null && scaffold.gfxText !== null ? exists(scaffold.gfxFile) : null
	]);
	return {
		composite: createComposite(scaffold, { projectExists, gfxExists, school: request.school }),
		file: request.school?.file ?? scaffold.file
	};
}
