// The three kinds of estate objects as the views lay them out: the same rows the core reads by, each with its
// tab label and the project file new objects of the kind go into.
import type { ScalarKind } from '../types';
import type { EstateCatalog, EstateIconKind, EstateKind, EstateObject } from './estateTypes';

export interface EstateKindRow {
	kind: EstateKind;
	label: string;
	projectFile: string;
	/** The folder's path with its final "/". */
	folder: string;
	iconKind: EstateIconKind;
	hasColor: boolean;
	hasLists: boolean;
	scalars: { key: string; kind: ScalarKind }[];
	modifiers: string[];
	triggers: string[];
	effects: string[];
}

export const ESTATE_OBJECT_KINDS: readonly EstateKindRow[] = [
	{
		kind: 'estate',
		label: 'Estates',
		projectFile: 'common/estates/zz_rktoolkit_estates.txt',
		folder: 'common/estates/',
		iconKind: 'index',
		hasColor: true,
		hasLists: true,
		scalars: [
			{ key: 'base_influence', kind: 'num' },
			{ key: 'influence_from_dev_modifier', kind: 'num' },
			{ key: 'contributes_to_curia_treasury', kind: 'bool' }
		],
		modifiers: ['country_modifier_happy', 'country_modifier_neutral', 'country_modifier_angry', 'land_ownership_modifier'],
		triggers: ['trigger'],
		effects: []
	},
	{
		kind: 'privilege',
		label: 'Privileges',
		projectFile: 'common/estate_privileges/zz_rktoolkit_estate_privileges.txt',
		folder: 'common/estate_privileges/',
		iconKind: 'sprite',
		hasColor: false,
		hasLists: false,
		scalars: [
			{ key: 'land_share', kind: 'num' },
			{ key: 'max_absolutism', kind: 'num' },
			{ key: 'loyalty', kind: 'num' },
			{ key: 'influence', kind: 'num' },
			{ key: 'cooldown_years', kind: 'int' }
		],
		modifiers: ['benefits', 'penalties', 'modifier_by_land_ownership'],
		triggers: ['is_valid', 'can_select', 'can_revoke'],
		effects: ['on_granted', 'on_revoked', 'on_invalid']
	},
	{
		kind: 'agenda',
		label: 'Agendas',
		projectFile: 'common/estate_agendas/zz_rktoolkit_estate_agendas.txt',
		folder: 'common/estate_agendas/',
		iconKind: 'none',
		hasColor: false,
		hasLists: false,
		scalars: [{ key: 'max_days_active', kind: 'int' }],
		modifiers: ['modifier'],
		triggers: ['can_select', 'task_requirements', 'fail_if', 'invalid_trigger', 'provinces_to_highlight'],
		effects: ['pre_effect', 'immediate_effect', 'task_completed_effect', 'failing_effect', 'on_invalid']
	}
];

export function kindRow(kind: EstateKind): EstateKindRow {
	return ESTATE_OBJECT_KINDS.find((row) => row.kind === kind)!;
}

/** The list of one kind in a catalog. */
export function catalogList(catalog: EstateCatalog, kind: EstateKind): EstateObject[] {
	return kind === 'estate' ? catalog.estates : kind === 'privilege' ? catalog.privileges : catalog.agendas;
}

/** The estate's list a privilege or an agenda registers in. */
export function ownerListName(kind: EstateKind): 'privileges' | 'agendas' {
	return kind === 'agenda' ? 'agendas' : 'privileges';
}
