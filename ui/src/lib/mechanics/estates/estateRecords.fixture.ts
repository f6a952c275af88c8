// Estate records for tests, in the shapes the estate commands answer, with every field as a read file gives it.
import { kindRow } from './estateKinds';
import type { EstateCatalog, EstateKind, EstateObject } from './estateTypes';

export function estateObject(kind: EstateKind, key: string, fields: Partial<EstateObject> = {}): EstateObject {
	const row = kindRow(kind);
	return {
		kind,
		key,
		file: `${row.folder}00_${row.label.toLowerCase()}.txt`,
		origin: 'base',
		name: key,
		locKey: key,
		descKey: `${key}_desc`,
		descLoc: null,
		icon: null,
		iconKind: row.iconKind,
		color: null,
		scalars: row.scalars.map((scalar) => ({ ...scalar, present: false, value: '' })),
		modifierBlocks: row.modifiers.map((name) => ({ name, present: false, flat: true, rows: [] })),
		scriptBlocks: [
			...row.triggers.map((name) => ({ name, registry: 'triggers' as const, present: false })),
			...row.effects.map((name) => ({ name, registry: 'effects' as const, present: false }))
		],
		privileges: [],
		agendas: [],
		rawExtra: [],
		raw: `{\n}`,
		...fields
	};
}

export function estateCatalog(lists: Partial<Pick<EstateCatalog, 'estates' | 'privileges' | 'agendas'>> = {}): EstateCatalog {
	return {
		estates: lists.estates ?? [],
		privileges: lists.privileges ?? [],
		agendas: lists.agendas ?? [],
		estatesProjectFile: kindRow('estate').projectFile,
		privilegesProjectFile: kindRow('privilege').projectFile,
		agendasProjectFile: kindRow('agenda').projectFile
	};
}

export const NOBLES = estateObject('estate', 'estate_nobles', {
	name: 'Nobility',
	icon: '1',
	color: [40, 60, 200],
	privileges: ['estate_nobles_levies', 'estate_nobles_land_rights'],
	agendas: ['estate_nobles_build_roads']
});
export const CLERGY = estateObject('estate', 'estate_church', { name: 'Clergy', icon: '2', privileges: ['estate_nobles_levies', 'estate_church_tithe'] });
export const LEVIES = estateObject('privilege', 'estate_nobles_levies', { name: 'Noble Levies', icon: 'privilege_levies' });
