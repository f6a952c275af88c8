// A rebel type as the mechanics editor's object: the fields, current values and edit steps of the mechanics
// editor serve the faction editor, which adds only what rebel types have of their own (the title text).
import type { MechanicFamily, MechanicObject, ScalarField, ScriptBlock } from '$lib/mechanics/types';
import type { RebelFaction, RebelScalarKind } from './types';

/** Where the view writes the rebel types the user creates. */
export const REBEL_PROJECT_FILE = 'common/rebel_types/zz_rktoolkit_rebel_types.txt';

const SIDES = ['none', 'culture', 'culture_group', 'religion', 'any', 'nation_rebel_tag'];
const FLAGS = [
	'unit_transfer',
	'will_relocate',
	'resilient',
	'reinforcing',
	'general',
	'smart',
	'dynasty',
	'disband_on_leader_death',
	'revolutionary',
	'handle_action_negotiate',
	'handle_action_stability',
	'handle_action_build_core',
	'handle_action_send_missionary',
	'handle_action_change_culture'
];

/** The scalar lines of a rebel type, in the reader's order. */
export const REBEL_SCALAR_SPECS: { key: string; kind: RebelScalarKind; options: string[] }[] = [
	{ key: 'area', kind: 'enum', options: ['nation', 'nation_rebel_tag', 'nation_religion'] },
	{ key: 'government', kind: 'enum', options: ['any', 'monarchy', 'republic', 'theocracy', 'anti'] },
	{ key: 'defection', kind: 'enum', options: SIDES },
	{ key: 'independence', kind: 'enum', options: SIDES },
	{ key: 'gfx_type', kind: 'enum', options: ['culture_province', 'culture_owner'] },
	{ key: 'defect_delay', kind: 'int', options: [] },
	...FLAGS.map((key) => ({ key, kind: 'bool' as const, options: [] })),
	...['artillery', 'infantry', 'cavalry', 'morale'].map((key) => ({ key, kind: 'num' as const, options: [] })),
	{ key: 'religion', kind: 'str', options: [] },
	{ key: 'demands_description', kind: 'str', options: [] }
];

const TRIGGERS = ['siege_won_trigger', 'can_negotiate_trigger', 'can_enforce_trigger'];
const EFFECTS = ['siege_won_effect', 'demands_enforced_effect'];
// Weight blocks hold factors with conditions: they take trigger keywords.
const WEIGHTS = ['spawn_chance', 'movement_evaluation'];

/** The trigger, effect and weight blocks of a rebel type, in the reader's order. */
export const REBEL_SCRIPT_BLOCKS: ScriptBlock[] = [
	...TRIGGERS.map((name) => ({ name, registry: 'triggers' as const, present: false })),
	...EFFECTS.map((name) => ({ name, registry: 'effects' as const, present: false })),
	...WEIGHTS.map((name) => ({ name, registry: 'triggers' as const, present: false }))
];

// The one quoted line is the demands text: a religion is a bare word, as the game writes it.
const QUOTED = 'demands_description';

/** A rebel scalar as a mechanics field: free text quoted only for the demands text. */
function asField(key: string, kind: RebelScalarKind, present: boolean, value: string, options: readonly string[]): ScalarField {
	return { key, kind: kind === 'str' && key !== QUOTED ? 'token' : kind, present, value, options: [...options], picker: '' };
}

/** What the mechanics editor knows of the rebel types' file and fields. */
export const REBEL_FAMILY: MechanicFamily = {
	id: 'rebel_types',
	label: 'Rebel faction',
	dir: 'common/rebel_types',
	projectFile: REBEL_PROJECT_FILE,
	hasColor: true,
	iconKind: 'none',
	selfModifier: false,
	ordered: false,
	groupNested: false,
	availTrigger: '',
	scriptBlocks: REBEL_SCRIPT_BLOCKS,
	scalars: REBEL_SCALAR_SPECS.map((spec) => asField(spec.key, spec.kind, false, '', spec.options)),
	modifiers: [],
	listFields: [],
	iconGfx: false,
	descSuffix: true,
	allowCreate: true,
	subGroups: []
};

/** The faction as an object of the rebel family, its title as the object's name. */
export function factionAsObject(faction: RebelFaction): MechanicObject {
	return {
		family: REBEL_FAMILY.id,
		key: faction.key,
		editKey: faction.key,
		file: faction.file,
		origin: faction.origin,
		name: faction.title,
		nameKey: faction.nameKey,
		descKey: faction.descKey,
		descLoc: faction.descLoc,
		icon: null,
		iconKind: 'none',
		color: faction.color,
		scalars: faction.scalars.map((field) => asField(field.key, field.kind, field.present, field.value, field.options)),
		modifierBlocks: [],
		listFields: [],
		selfModifier: false,
		selfRows: [],
		scriptBlocks: faction.scriptBlocks.map((block) => ({ ...block })),
		ordered: false,
		orderedChildren: [],
		subGroups: [],
		eventRefs: [],
		group: null,
		rawExtra: [...faction.rawExtra],
		raw: faction.raw
	};
}

/** The keys of a faction's localisation texts. */
export function titleKeyOf(key: string): string {
	return `${key}_title`;
}
