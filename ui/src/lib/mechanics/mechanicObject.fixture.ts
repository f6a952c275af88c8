// Small mechanics records for the editor's tests: a family descriptor and an object of it, each field empty or
// off unless a test sets it.
import type { MechanicFamily, MechanicObject, ScalarField, ScalarKind } from './types';

export const FILE = 'common/disasters/00_disasters.txt';

export function family(overrides: Partial<MechanicFamily> = {}): MechanicFamily {
	return {
		id: 'disasters',
		label: 'Disasters',
		dir: 'common/disasters',
		projectFile: 'common/disasters/zz_rktoolkit_disasters.txt',
		hasColor: false,
		iconKind: 'none',
		selfModifier: false,
		ordered: false,
		groupNested: false,
		availTrigger: '',
		scriptBlocks: [],
		scalars: [],
		modifiers: [],
		listFields: [],
		iconGfx: false,
		descSuffix: false,
		allowCreate: true,
		subGroups: [],
		...overrides
	};
}

export function scalar(key: string, kind: ScalarKind, value: string | null, overrides: Partial<ScalarField> = {}): ScalarField {
	return { key, kind, present: value !== null, value: value ?? '', options: [], picker: '', ...overrides };
}

export function mechanicObject(overrides: Partial<MechanicObject> = {}): MechanicObject {
	const key = overrides.key ?? 'my_disaster';
	return {
		family: 'disasters',
		key,
		editKey: key,
		file: FILE,
		origin: 'mod',
		name: 'My Disaster',
		nameKey: key,
		descKey: `desc_${key}`,
		descLoc: null,
		icon: null,
		iconKind: 'none',
		color: null,
		scalars: [],
		modifierBlocks: [],
		listFields: [],
		selfModifier: false,
		selfRows: [],
		scriptBlocks: [],
		ordered: false,
		orderedChildren: [],
		subGroups: [],
		eventRefs: [],
		group: null,
		rawExtra: [],
		raw: '{\n}',
		...overrides
	};
}
