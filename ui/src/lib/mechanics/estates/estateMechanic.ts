// An estate object in the shape of the mechanics editor's records, so that its fields show and write their
// values by the same rules (pending values, absent lines inserted, a missing colour block inserted, typed
// values checked) through the same field editors.
import type { MechanicFamily, MechanicObject, ScalarField } from '../types';
import type { EstateKindRow } from './estateKinds';
import type { EstateObject } from './estateTypes';

export function estateFamily(row: EstateKindRow): MechanicFamily {
	return {
		id: `estate_${row.kind}`,
		label: row.label,
		dir: row.folder.slice(0, -1),
		projectFile: row.projectFile,
		hasColor: row.hasColor,
		iconKind: row.iconKind === 'sprite' ? 'sprite' : 'none',
		selfModifier: false,
		ordered: false,
		groupNested: false,
		availTrigger: '',
		scriptBlocks: [],
		scalars: [],
		modifiers: [...row.modifiers],
		listFields: [],
		iconGfx: false,
		descSuffix: true,
		allowCreate: true,
		subGroups: []
	};
}

export function estateAsMechanic(obj: EstateObject): MechanicObject {
	return {
		family: `estate_${obj.kind}`,
		key: obj.key,
		editKey: obj.key,
		file: obj.file,
		origin: obj.origin,
		name: obj.name,
		nameKey: obj.locKey,
		descKey: obj.descKey,
		descLoc: obj.descLoc,
		icon: obj.icon,
		iconKind: obj.iconKind === 'sprite' ? 'sprite' : 'none',
		color: obj.color,
		scalars: obj.scalars.map((scalar) => ({ ...scalar, options: [], picker: '' })),
		modifierBlocks: obj.modifierBlocks,
		listFields: [],
		selfModifier: false,
		selfRows: [],
		scriptBlocks: obj.scriptBlocks,
		ordered: false,
		orderedChildren: [],
		subGroups: [],
		eventRefs: [],
		group: null,
		rawExtra: obj.rawExtra,
		raw: obj.raw
	};
}

/** The icon of an "index" object as a whole-number line. */
export function stripIndexField(obj: EstateObject): ScalarField {
	return { key: 'icon', kind: 'int', present: obj.icon !== null, value: obj.icon ?? '', options: [], picker: '' };
}

/** The frame of the estate icon strip an icon value names; a negative or unreadable value is frame 0. */
export function stripFrame(icon: string | null): number {
	const value = Number.parseInt(icon ?? '', 10);
	return Number.isFinite(value) && value > 0 ? value : 0;
}
