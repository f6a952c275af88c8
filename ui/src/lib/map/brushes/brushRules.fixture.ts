// Small provinces for the brush tests: a political row and the states a brush finds.
import type { PoliticalRow } from '../modes/politicalRows';
import type { KeyState, PoliticalState } from '../modes/provinceStates';

export const FILE = 'history/provinces/7 - Sevilla.txt';

export function row(overrides: Partial<PoliticalRow> = {}): PoliticalRow {
	return {
		id: 7,
		file: FILE,
		owner: null,
		controller: null,
		cores: [],
		water: false,
		wasteland: false,
		base_tax: null,
		base_production: null,
		base_manpower: null,
		...overrides
	};
}

export function political(owner: string | null, controller: string | null, cores: string[] = [], hre: boolean | null = false): PoliticalState {
	return { family: 'political', owner, controller, cores: new Set(cores), hre };
}

export function keyed(key: string | null): KeyState {
	return { family: 'key', key };
}
