// The undo steps that create and delete an estate, a privilege or an agenda: the key a typed name gives and
// why it is refused, the scaffold's text put into its project file with its name, and the owning estate's list.
import type { EditComposite } from '$lib/edits/EditQueue';
import { asciiLower, samePath, statementKey, type TypedEdit } from '$lib/edits/typedEdit';
import { isValidObjectKey, keyFromName } from '$lib/script/objectKeys';
import { WINDOW_KEY_RULE } from '../mechanicCreate';
import { childBlockBody } from '../objectText';
import { textIntoFile } from '../projectFileTarget';
import { ownerListName } from './estateKinds';
import type { EstateCatalog, EstateKind, EstateObject, EstateScaffold } from './estateTypes';

export const NO_OWNER = 'Pick the owning estate first.';

/**
 * The key a typed name gives on a kind's tab, with the owning estate's key put first for a privilege or an
 * agenda that does not begin with it, or why no object can be made of it.
 */
export function newEstateObjectKey(
	input: string,
	kind: EstateKind,
	owner: string | null,
	catalog: EstateCatalog
): { key: string } | { error: string } {
	let key = keyFromName(input.trim());
	if (kind !== 'estate' && owner !== null && owner !== '' && !key.startsWith(owner)) key = `${owner}_${key}`;
	if (!isValidObjectKey(key)) return { error: WINDOW_KEY_RULE };
	const lists = [catalog.estates, catalog.privileges, catalog.agendas];
	if (lists.some((list) => list.some((object) => object.key === key))) return { error: `An object named "${key}" already exists.` };
	if (kind !== 'estate' && (owner === null || owner === '')) return { error: NO_OWNER };
	return { key };
}

/**
 * Whether the owning estate's list of a kind is written: in the estate's text, or by a pending insertion (the
 * queue's serialize()) into the estate's block.
 */
export function ownerListWritten(owner: EstateObject, kind: EstateKind, edits: readonly TypedEdit[]): boolean {
	const list = ownerListName(kind);
	if (childBlockBody(owner.raw, list) !== null) return true;
	return edits.some(
		(edit) =>
			edit.kind === 'insertStatement' && edit.file === owner.file && samePath(edit.blockPath, [owner.key]) && asciiLower(statementKey(edit.statement)) === list
	);
}

/**
 * One undo step: the object's text into its project file (`projectExists` as targetFileExists answers it),
 * its name, and for a privilege or an agenda its key in the owning estate's list, which is inserted with the
 * key when the estate has none (`listWritten` as ownerListWritten answers it), as adding to it would fail at
 * the save.
 */
export function createEstateComposite(
	kind: EstateKind,
	scaffold: EstateScaffold,
	projectExists: boolean,
	owner: EstateObject | null,
	listWritten = true
): EditComposite {
	const edits: TypedEdit[] = [
		textIntoFile(scaffold.file, scaffold.text, projectExists),
		{ kind: 'locOverride', key: scaffold.locNameKey, value: scaffold.locName }
	];
	if (kind !== 'estate' && owner !== null) {
		const list = ownerListName(kind);
		edits.push(
			listWritten
				? { kind: 'addId', file: owner.file, listPath: [owner.key, list], id: scaffold.key }
				: { kind: 'insertStatement', file: owner.file, blockPath: [owner.key], statement: `${list} = { ${scaffold.key} }` }
		);
	}
	return { label: `Create ${kind} ${scaffold.key}`, edits };
}

/** One undo step removing the object's block and, for a privilege or an agenda, its key from every estate listing it. */
export function deleteEstateComposite(object: EstateObject, estates: readonly EstateObject[]): EditComposite {
	const edits: TypedEdit[] = [{ kind: 'removeStatement', file: object.file, blockPath: [], key: object.key }];
	if (object.kind !== 'estate') {
		const list = ownerListName(object.kind);
		for (const estate of estates) {
			if (estate[list].includes(object.key)) edits.push({ kind: 'removeId', file: estate.file, listPath: [estate.key, list], id: object.key });
		}
	}
	return { label: `Delete ${object.kind} ${object.key}`, edits };
}
