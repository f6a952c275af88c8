// A rebel faction record for the view's tests: every scalar absent and every block missing unless a test says
// otherwise, its texts unlocalised.
import { humanizeKey } from '$lib/script/objectKeys';
import { REBEL_SCALAR_SPECS, REBEL_SCRIPT_BLOCKS } from './rebelFamily';
import type { RebelFaction } from './types';

export const BASE_FILE = 'common/rebel_types/00_rebel_types.txt';

/** A faction of `key`, with the scalar values and present blocks given. */
export function rebelFaction(
	key: string,
	overrides: Partial<RebelFaction> = {},
	values: Record<string, string> = {},
	blocks: string[] = []
): RebelFaction {
	return {
		key,
		file: BASE_FILE,
		origin: 'base',
		title: humanizeKey(key),
		nameKey: `${key}_name`,
		nameLoc: null,
		titleKey: `${key}_title`,
		titleLoc: null,
		descKey: `${key}_desc`,
		descLoc: null,
		color: null,
		scalars: REBEL_SCALAR_SPECS.map((spec) => ({
			key: spec.key,
			kind: spec.kind,
			present: spec.key in values,
			value: values[spec.key] ?? '',
			options: [...spec.options]
		})),
		scriptBlocks: REBEL_SCRIPT_BLOCKS.map((block) => ({ ...block, present: blocks.includes(block.name) })),
		rawExtra: [],
		raw: '{\n}',
		...overrides
	};
}
