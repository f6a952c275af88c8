// The answer of `get_rebels` as it travels: the scalar and block tables once, each faction with only the lines
// and blocks it has. Read into the records the view works on, every field of the tables in each.
import type { FileOrigin } from '$lib/mechanics/types';
import type { RebelFaction, RebelFactionList, RebelScalarKind } from './types';

interface WireFaction {
	key: string;
	file: string;
	origin: FileOrigin;
	title: string;
	nameLoc: string | null;
	titleLoc: string | null;
	descLoc: string | null;
	color: [number, number, number] | null;
	/** The present scalars' texts by key. */
	values: Record<string, string>;
	/** The names of the present blocks. */
	scriptBlocks: string[];
	rawExtra: string[];
	raw: string;
}

export interface RebelFactionAnswer {
	scalarFields: { key: string; kind: RebelScalarKind; options: string[] }[];
	scriptBlockFields: { name: string; registry: 'triggers' | 'effects' }[];
	factions: WireFaction[];
	projectFile: string;
}

export function readRebelFactionAnswer(answer: RebelFactionAnswer): RebelFactionList {
	const faction = ({ values, scriptBlocks, ...rest }: WireFaction): RebelFaction => {
		const present = new Set(scriptBlocks);
		return {
			...rest,
			nameKey: `${rest.key}_name`,
			titleKey: `${rest.key}_title`,
			descKey: `${rest.key}_desc`,
			scalars: answer.scalarFields.map((field) => ({
				key: field.key,
				kind: field.kind,
				present: Object.hasOwn(values, field.key),
				value: Object.hasOwn(values, field.key) ? values[field.key] : '',
				options: field.options
			})),
			scriptBlocks: answer.scriptBlockFields.map((block) => ({ ...block, present: present.has(block.name) }))
		};
	};
	return { factions: answer.factions.map(faction), projectFile: answer.projectFile };
}
