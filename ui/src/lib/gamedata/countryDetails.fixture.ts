// Small country details for the country panel's tests: Sweden as the core reads it at the start date, with the
// top-level entries of its two files.
import type { NodeValue, ScriptNode } from '$lib/script/scriptBlock';
import type { CountryDetails } from './countryDetails';
import type { DatedBlock } from './provinceDetails';

export const HISTORY = 'history/countries/SWE - Sweden.txt';
export const COUNTRY_FILE = 'common/countries/Sweden.txt';

/** A top-level entry holding a scalar. */
export function leaf(key: string, text: string, kind: NodeValue['kind'] = 'string'): ScriptNode {
	return { nodeType: 'leaf', key, path: [key], groupKind: '', value: { kind, text }, children: [], raw: `${key} = ${text}` };
}

/** A top-level entry holding a block, as the core gives a keyed block. */
export function group(key: string): ScriptNode {
	return { nodeType: 'group', key, path: [key], groupKind: 'anonymous', value: null, children: [], raw: `${key} = { }` };
}

/** The top level of the history file the loaded details come from. */
export function historyTop(): ScriptNode[] {
	return [
		leaf('government', 'monarchy'),
		leaf('government_rank', '1', 'number'),
		leaf('technology_group', 'western'),
		leaf('religion', 'catholic'),
		leaf('primary_culture', 'swedish'),
		leaf('add_accepted_culture', 'finnish'),
		leaf('capital', '1', 'number'),
		leaf('historical_rival', 'DAN', 'tag')
	];
}

/** Sweden with the history file's values; `values` stand in for what the core read at the date. */
export function sweden(options: { values?: Partial<CountryDetails>; blocks?: DatedBlock[] } = {}): CountryDetails {
	return {
		tag: 'SWE',
		name: 'Sweden',
		localized_name: 'Sweden',
		adjective: 'Swedish',
		color: [5, 80, 160],
		country_file: COUNTRY_FILE,
		history_file: HISTORY,
		revolutionary_colors: [1, 2, 3],
		graphical_culture: 'westerngfx',
		government: 'monarchy',
		government_name: 'Monarchy',
		government_rank: 1,
		religion: 'catholic',
		religion_name: 'Catholic',
		primary_culture: 'swedish',
		primary_culture_name: 'Swedish',
		technology_group: 'western',
		technology_group_name: 'Western',
		unit_type: null,
		national_focus: null,
		mercantilism: null,
		elector: false,
		government_reforms: [],
		accepted_cultures: ['finnish'],
		historical_rivals: ['DAN'],
		historical_friends: [],
		capital: 1,
		capital_name: 'Stockholm',
		ruler: null,
		ruler_reason: null,
		queen: null,
		heir: null,
		name_pools: {
			monarch_names: [
				{ name: '"Erik #1"', weight: '100' },
				{ name: '"Karl #0"', weight: '-10' }
			],
			leader_names: ['Horn'],
			ship_names: ['"Kronan"'],
			army_names: [],
			fleet_names: []
		},
		historical_idea_groups: ['offensive_ideas'],
		historical_units: ['western_medieval_infantry'],
		ideas: null,
		dated_blocks: options.blocks ?? [],
		...options.values
	};
}
