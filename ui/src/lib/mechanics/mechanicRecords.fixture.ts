// Family descriptors as the core writes them for two families, and an object of either with its fields as the
// family lays them out, built on the editor's small records: for the list's tests and benches.
import { family, mechanicObject as editorObject } from './mechanicObject.fixture';
import type { MechanicFamily, MechanicObject } from './types';

export const DISASTERS: MechanicFamily = family({
	availTrigger: 'can_start',
	scriptBlocks: ['potential', 'can_start', 'can_stop', 'can_end', 'progress'].map((name) => ({ name, registry: 'triggers', present: false })),
	scalars: ['on_start', 'on_end'].map((key) => ({ key, kind: 'str', present: false, value: '', options: [], picker: '' })),
	modifiers: ['modifier']
});

export const RELIGIOUS_SCHOOLS: MechanicFamily = family({
	id: 'religious_schools',
	label: 'Religious Schools',
	dir: 'common/religions',
	projectFile: 'common/religions/00_religion.txt',
	selfModifier: true,
	groupNested: true,
	scriptBlocks: [
		{ name: 'potential_invite_scholar', registry: 'triggers', present: false },
		{ name: 'can_invite_scholar', registry: 'triggers', present: false },
		{ name: 'on_invite_scholar', registry: 'effects', present: false }
	],
	scalars: ['picture', 'invite_scholar_modifier_display'].map((key) => ({ key, kind: 'str', present: false, value: '', options: [], picker: '' }))
});

/** An object of `meta` read from the base game's `file`, every field absent unless `fields` say otherwise. */
export function mechanicObject(meta: MechanicFamily, key: string, file: string, fields: Partial<MechanicObject> = {}): MechanicObject {
	return editorObject({
		family: meta.id,
		key,
		file,
		origin: 'base',
		name: key,
		descKey: meta.descSuffix ? `${key}_desc` : `desc_${key}`,
		iconKind: meta.iconKind,
		scalars: meta.scalars.map((scalar) => ({ ...scalar })),
		modifierBlocks: meta.modifiers.map((name) => ({ name, present: false, flat: true, rows: [] })),
		listFields: meta.listFields.map((list) => ({ ...list })),
		selfModifier: meta.selfModifier,
		scriptBlocks: meta.scriptBlocks.map((block) => ({ ...block })),
		ordered: meta.ordered,
		subGroups: meta.subGroups.map((sub) => ({ ...sub })),
		raw: '',
		...fields
	});
}
