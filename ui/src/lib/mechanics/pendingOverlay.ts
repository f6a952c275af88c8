// The objects of a family as they stand with the pending edits: `get_mechanics` reads the files as saved, so a
// created object is sketched from the text of its pending insertion and a deleted one is dropped, at every
// queue change, until the next read after a save replaces the sketch with the real record.
import { asciiLower, type TypedEdit } from '$lib/edits/typedEdit';
import { modifierRowsOfText } from '$lib/kit/modifierValues';
import { objectEditKey } from './currentValues';
import { childBlockBody } from './objectText';
import type { MechanicFamily, MechanicObject, MechanicsList } from './types';

const LEADING_KEY = /^\s*([A-Za-z0-9_]+)\s*=/;

/** The key of the text's first statement, or null when it does not begin with `key =`. */
export function firstStatementKey(text: string): string | null {
	return LEADING_KEY.exec(text)?.[1] ?? null;
}

const escaped = (key: string) => key.replace(/[.*+?^${}()|[\]\\]/g, '\\$&');

// Every queue change sketches each pending object again, with the same few field keys.
const scalarPatterns = new Map<string, RegExp>();
const blockPatterns = new Map<string, RegExp>();

function pattern(cache: Map<string, RegExp>, key: string, make: (key: string) => string): RegExp {
	let found = cache.get(key);
	if (found === undefined) {
		found = new RegExp(make(escaped(key)));
		cache.set(key, found);
	}
	return found;
}

/** The first `key = value` anywhere in the text, quotes removed; null when the key has no scalar value. */
export function scalarIn(text: string, key: string): string | null {
	const found = pattern(scalarPatterns, key, (word) => `\\b${word}\\s*=\\s*("?[^\\s"{}]+"?)`).exec(text);
	return found ? found[1].replaceAll('"', '') : null;
}

/** Whether `key = {` stands anywhere in the text. */
export function hasBlock(text: string, key: string): boolean {
	return pattern(blockPatterns, key, (word) => `\\b${word}\\s*=\\s*\\{`).test(text);
}

const COLOR = /\bcolor\s*=\s*\{\s*(\d+)\s+(\d+)\s+(\d+)\s*\}/;

/**
 * What a pending new object's text shows of it, with the family's fields in their order; null when the text has
 * no leading key. Only simple patterns are looked for, nested blocks included, but for the rows of its own
 * modifier blocks.
 */
export function sketchMechanicObject(text: string, file: string, family: MechanicFamily, group: string | null): MechanicObject | null {
	const key = firstStatementKey(text);
	if (key === null) return null;
	const color = COLOR.exec(text);
	return {
		family: family.id,
		key,
		editKey: key,
		file,
		origin: 'mod',
		name: key,
		nameKey: key,
		descKey: family.descSuffix ? `${key}_desc` : `desc_${key}`,
		descLoc: null,
		icon: scalarIn(text, 'icon'),
		iconKind: family.iconKind,
		color: color ? [Number(color[1]), Number(color[2]), Number(color[3])] : null,
		scalars: family.scalars.map((scalar) => {
			const value = scalarIn(text, scalar.key);
			return { key: scalar.key, kind: scalar.kind, present: value !== null, value: value ?? '', options: [...scalar.options], picker: scalar.picker };
		}),
		modifierBlocks: family.modifiers.map((name) => {
			// The rows the new text gives its own block, so that a row changed before the save keeps the others.
			const body = childBlockBody(text, name);
			return { name, present: hasBlock(text, name), flat: body === null || !/[{}]/.test(body), rows: body === null ? [] : modifierRowsOfText(body) };
		}),
		listFields: family.listFields.map((list) => ({ name: list.name, present: hasBlock(text, list.name), picker: list.picker, tokens: [] })),
		selfModifier: family.selfModifier,
		selfRows: [],
		scriptBlocks: family.scriptBlocks.map((block) => ({ name: block.name, registry: block.registry, present: hasBlock(text, block.name) })),
		ordered: family.ordered,
		orderedChildren: [],
		subGroups: family.subGroups.map((sub) => ({ ...sub, entries: [] })),
		eventRefs: [],
		group,
		rawExtra: [],
		raw: text
	};
}

const SCHOOLS = 'religious_schools';

/** The religion group a block path [group, "religious_schools"] names, else null. */
function schoolGroup(blockPath: readonly string[]): string | null {
	return blockPath.length === 2 && blockPath[1] === SCHOOLS ? blockPath[0] : null;
}

/** The n of an editKey key#n; 0 for the key itself. */
function occurrence(object: MechanicObject): number {
	const editKey = objectEditKey(object);
	return editKey.length > object.key.length ? Number(editKey.slice(object.key.length + 1)) : 0;
}

/** Once a block is removed, the later blocks of its key in its file are addressed one number lower. */
function renumberAfter(objects: MechanicObject[], removed: MechanicObject): void {
	const gone = occurrence(removed);
	for (let i = 0; i < objects.length; i++) {
		const object = objects[i];
		// Keys are told apart as block paths tell them, letter case aside.
		if (object.file !== removed.file || asciiLower(object.key) !== asciiLower(removed.key) || object.group !== removed.group) continue;
		const n = occurrence(object);
		if (n > gone) objects[i] = { ...object, editKey: n === 1 ? object.key : `${object.key}#${n - 1}` };
	}
}

/**
 * The list with the pending edits (the queue's serialize(), in order) laid over it: creations in the family's
 * project file added unless their key is listed (a religious school goes into its group's file, so for a nested
 * family every file of its folder counts), and a removal in any file of the folder drops the object of that
 * file and editKey, so that a deleted object leaves the list at once wherever it was read from.
 */
export function overlayPendingMechanics(list: MechanicsList, edits: readonly TypedEdit[]): MechanicsList {
	const family = list.meta;
	const projectFile = family.projectFile;
	const folder = `${family.dir}/`;
	const inFolder = (file: string) => file === projectFile || file.startsWith(folder);
	const objects = [...list.objects];
	// How many listed objects have each key: a creation is refused while the count is above 0.
	const listed = new Map<string, number>();
	for (const object of objects) listed.set(object.key, (listed.get(object.key) ?? 0) + 1);

	const add = (sketch: MechanicObject | null) => {
		if (sketch === null || (listed.get(sketch.key) ?? 0) > 0) return;
		objects.push(sketch);
		listed.set(sketch.key, 1);
	};

	for (const edit of edits) {
		if ((edit.kind === 'appendText' || edit.kind === 'createFile') && edit.file === projectFile) {
			add(sketchMechanicObject(edit.text, edit.file, family, null));
		} else if (edit.kind === 'insertStatement' && family.groupNested && inFolder(edit.file) && schoolGroup(edit.blockPath) !== null) {
			add(sketchMechanicObject(edit.statement, edit.file, family, schoolGroup(edit.blockPath)));
		} else if (
			edit.kind === 'removeStatement' &&
			inFolder(edit.file) &&
			(edit.blockPath.length === 0 || schoolGroup(edit.blockPath) !== null)
		) {
			// A removal names the block by its editKey in its file: another file's object of that key stays.
			const group = schoolGroup(edit.blockPath);
			const at = objects.findIndex((object) => object.file === edit.file && object.group === group && objectEditKey(object) === edit.key);
			if (at < 0) continue;
			const [removed] = objects.splice(at, 1);
			listed.set(removed.key, (listed.get(removed.key) ?? 1) - 1);
			renumberAfter(objects, removed);
		}
	}
	return { meta: family, objects };
}

/** The keys of a list's objects: a new object may not take one of them. */
export function objectKeySet(list: MechanicsList): Set<string> {
	return new Set(list.objects.map((object) => object.key));
}
