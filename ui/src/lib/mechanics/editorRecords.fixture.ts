// The mechanics editor's tests' records: a family and an object of it with no fields but those a test gives,
// built on the records the core answers.
import { DISASTERS, mechanicObject } from './mechanicRecords.fixture';
import type { MechanicFamily, MechanicObject, ScalarField, ScalarKind } from './types';

export const FILE = 'common/disasters/00_disasters.txt';

const BARE: MechanicFamily = { ...DISASTERS, availTrigger: '', scriptBlocks: [], scalars: [], modifiers: [] };

export function family(overrides: Partial<MechanicFamily> = {}): MechanicFamily {
	return { ...BARE, ...overrides };
}

export function scalar(key: string, kind: ScalarKind, value: string | null, overrides: Partial<ScalarField> = {}): ScalarField {
	return { key, kind, present: value !== null, value: value ?? '', options: [], picker: '', ...overrides };
}

/** The disaster my_disaster of FILE, "My Disaster" by name, with the fields given. */
export function editorObject(fields: Partial<MechanicObject> = {}): MechanicObject {
	return mechanicObject(BARE, fields.key ?? 'my_disaster', FILE, { name: 'My Disaster', origin: 'mod', raw: '{\n}', ...fields });
}
