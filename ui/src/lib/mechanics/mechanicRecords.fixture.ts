// Family descriptors and objects as the mechanics commands answer them, for tests and benches: the disasters
// and religious-schools descriptors as the core writes them, and an object of any family with chosen fields.
import type { MechanicFamily, MechanicObject } from './types';

export const DISASTERS: MechanicFamily = {
	id: 'disasters',
	label: 'Disasters',
	dir: 'common/disasters',
	projectFile: 'common/disasters/zz_rktoolkit_disasters.txt',
	hasColor: false,
	iconKind: 'none',
	selfModifier: false,
	ordered: false,
	groupNested: false,
	availTrigger: 'can_start',
	scriptBlocks: ['potential', 'can_start', 'can_stop', 'can_end', 'progress'].map((name) => ({ name, registry: 'triggers', present: false })),
	scalars: ['on_start', 'on_end'].map((key) => ({ key, kind: 'str', present: false, value: '', options: [], picker: '' })),
	modifiers: ['modifier'],
	listFields: [],
	iconGfx: false,
	descSuffix: false,
	allowCreate: true,
	subGroups: []
};

export const RELIGIOUS_SCHOOLS: MechanicFamily = {
	...DISASTERS,
	id: 'religious_schools',
	label: 'Religious Schools',
	dir: 'common/religions',
	projectFile: 'common/religions/00_religion.txt',
	selfModifier: true,
	groupNested: true,
	availTrigger: '',
	scriptBlocks: [
		{ name: 'potential_invite_scholar', registry: 'triggers', present: false },
		{ name: 'can_invite_scholar', registry: 'triggers', present: false },
		{ name: 'on_invite_scholar', registry: 'effects', present: false }
	],
	scalars: ['picture', 'invite_scholar_modifier_display'].map((key) => ({ key, kind: 'str', present: false, value: '', options: [], picker: '' })),
	modifiers: []
};

/** An object of `family` read from `file`, everything absent unless `fields` say otherwise. */
export function mechanicObject(family: MechanicFamily, key: string, file: string, fields: Partial<MechanicObject> = {}): MechanicObject {
	return {
		family: family.id,
		key,
		editKey: key,
		file,
		origin: 'base',
		name: key,
		nameKey: key,
		descKey: family.descSuffix ? `${key}_desc` : `desc_${key}`,
		descLoc: null,
		icon: null,
		iconKind: family.iconKind,
		color: null,
		scalars: family.scalars.map((scalar) => ({ ...scalar })),
		modifierBlocks: family.modifiers.map((name) => ({ name, present: false, flat: true, rows: [] })),
		listFields: family.listFields.map((list) => ({ ...list })),
		selfModifier: family.selfModifier,
		selfRows: [],
		scriptBlocks: family.scriptBlocks.map((block) => ({ ...block })),
		ordered: family.ordered,
		orderedChildren: [],
		subGroups: family.subGroups.map((sub) => ({ ...sub })),
		eventRefs: [],
		group: null,
		rawExtra: [],
		raw: '',
		...fields
	};
}
