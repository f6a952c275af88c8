// The estate catalog as it stands with the pending edits: `get_estates` reads the files as saved, so an object
// created by a pending text is sketched from that text, and a removed one leaves its list, at every queue change.
import type { TypedEdit } from '$lib/edits/typedEdit';
import { modifierRowsOfText } from '$lib/kit/modifierValues';
import { firstStatementKey, hasBlock, scalarIn } from '../pendingOverlay';
import { childBlockBody } from '../objectText';
import { ESTATE_OBJECT_KINDS, type EstateKindRow } from './estateKinds';
import type { EstateCatalog, EstateObject } from './estateTypes';

// Privileges and agendas first: "common/estates/" is no prefix of theirs, but the order is the one to keep.
const BY_PREFIX: readonly EstateKindRow[] = [ESTATE_OBJECT_KINDS[1], ESTATE_OBJECT_KINDS[2], ESTATE_OBJECT_KINDS[0]];

function rowOfFile(file: string): EstateKindRow | undefined {
	return BY_PREFIX.find((row) => file.startsWith(row.folder));
}

/** What a pending object's text shows of it, in the fields of its kind; null for a text without a leading key. */
export function provisionalEstateObject(text: string, file: string, row: EstateKindRow): EstateObject | null {
	const key = firstStatementKey(text);
	if (key === null) return null;
	return {
		kind: row.kind,
		key,
		file,
		origin: 'mod',
		name: key,
		locKey: key,
		descKey: `${key}_desc`,
		descLoc: null,
		icon: scalarIn(text, 'icon'),
		iconKind: row.iconKind,
		color: null,
		scalars: row.scalars.map((scalar) => {
			const value = scalarIn(text, scalar.key);
			return { key: scalar.key, kind: scalar.kind, present: value !== null, value: value ?? '' };
		}),
		modifierBlocks: row.modifiers.map((name) => {
			const body = childBlockBody(text, name);
			const simple = body !== null && !/[{}]/.test(body);
			return { name, present: simple, flat: true, rows: simple ? modifierRowsOfText(body).map((row) => ({ key: row.key, value: row.value.replaceAll('"', '') })) : [] };
		}),
		scriptBlocks: [
			...row.triggers.map((name) => ({ name, registry: 'triggers' as const, present: hasBlock(text, name) })),
			...row.effects.map((name) => ({ name, registry: 'effects' as const, present: hasBlock(text, name) }))
		],
		privileges: [],
		agendas: [],
		rawExtra: [],
		raw: text
	};
}

/** The catalog with the pending edits (the queue's serialize(), in order) laid over it. */
export function overlayEstateCatalog(catalog: EstateCatalog, edits: readonly TypedEdit[]): EstateCatalog {
	const lists = { estate: [...catalog.estates], privilege: [...catalog.privileges], agenda: [...catalog.agendas] };
	for (const edit of edits) {
		if (edit.kind === 'appendText' || edit.kind === 'createFile') {
			const row = rowOfFile(edit.file);
			if (row === undefined) continue;
			const record = provisionalEstateObject(edit.text, edit.file, row);
			const list = lists[row.kind];
			if (record !== null && !list.some((object) => object.key === record.key)) list.push(record);
		} else if (edit.kind === 'removeStatement' && edit.blockPath.length === 0) {
			const row = rowOfFile(edit.file);
			if (row === undefined) continue;
			const list = lists[row.kind];
			// The object of that file: another file's object of the same key stays.
			const at = list.findIndex((object) => object.file === edit.file && object.key === edit.key);
			if (at >= 0) list.splice(at, 1);
		}
	}
	return { ...catalog, estates: lists.estate, privileges: lists.privilege, agendas: lists.agenda };
}
