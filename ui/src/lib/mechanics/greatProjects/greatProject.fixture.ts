// A great project as get_province_monuments describes it, for the Monuments tab's tests: by default one with a
// time block and tier 0 only, so that the containers of months and the other tiers can be missing.
import type { GreatProjectDetail, ProjectTier } from './types';

export const GP_FILE = 'common/great_projects/00_great_projects.txt';

function tier(index: number, present: boolean, months: string | null = null, factor: string | null = null): ProjectTier {
	const name = `tier_${index}`;
	const scalar = (key: string, container: string, value: string | null) => ({
		key,
		path: [name, container, key],
		kind: 'int' as const,
		present: value !== null,
		value: value ?? '',
		options: []
	});
	return {
		index,
		present,
		scalars: [scalar('months', 'upgrade_time', months), scalar('factor', 'cost_to_upgrade', factor)],
		modifierBlocks: ['province_modifiers', 'area_modifier', 'country_modifiers'].map((block) => ({
			name: block,
			path: [name, block],
			present: false,
			flat: true,
			rows: []
		})),
		scriptBlocks: [{ name: 'on_upgraded', path: [name, 'on_upgraded'], registry: 'effects', present: false }],
		rawExtra: []
	};
}

/** A project whose raw text is `raw`; months present when the time block holds it, tier 0 present. */
export function greatProject(overrides: Partial<GreatProjectDetail> = {}, months: string | null = '60'): GreatProjectDetail {
	const key = overrides.key ?? 'old_lighthouse';
	const raw = overrides.raw ?? `{\n\tstart = 12\n${months === null ? '' : `\ttime = { months = ${months} }\n`}\ttype = monument\n\ttier_0 = {\n\t\tupgrade_time = { months = 0 }\n\t}\n}`;
	const scalar = (k: string, path: string[], kind: 'int' | 'str' | 'bool' | 'enum', value: string | null, options: string[] = []) => ({
		key: k,
		path,
		kind,
		present: value !== null,
		value: value ?? '',
		options
	});
	return {
		key,
		file: GP_FILE,
		origin: 'base',
		start: 12,
		projectType: 'monument',
		nameKey: key,
		nameLoc: 'Old Lighthouse',
		descKey: `${key}_desc`,
		descLoc: null,
		scalars: [
			scalar('date', ['date'], 'str', null),
			scalar('months', ['time', 'months'], 'int', months),
			scalar('build_cost', ['build_cost'], 'int', null),
			scalar('can_be_moved', ['can_be_moved'], 'bool', null),
			scalar('starting_tier', ['starting_tier'], 'int', null),
			scalar('type', ['type'], 'enum', 'monument', ['monument', 'canal']),
			scalar('move_days_per_unit_distance', ['move_days_per_unit_distance'], 'int', null)
		],
		scriptBlocks: [
			...['build_trigger', 'can_use_modifiers_trigger', 'can_upgrade_trigger', 'keep_trigger'].map((name) => ({ name, path: [name], registry: 'triggers' as const, present: false })),
			...['on_built', 'on_destroyed'].map((name) => ({ name, path: [name], registry: 'effects' as const, present: false }))
		],
		tiers: [tier(0, true, '0'), tier(1, false), tier(2, false), tier(3, false)],
		sprite: null,
		rawExtra: [],
		raw,
		...overrides
	};
}
