import { describe, expect, it } from 'vitest';
import { readRebelFactionAnswer, type RebelFactionAnswer } from './rebelAnswer';

const answer: RebelFactionAnswer = {
	scalarFields: [
		{ key: 'area', kind: 'enum', options: ['nation', 'nation_religion'] },
		{ key: 'general', kind: 'bool', options: [] }
	],
	scriptBlockFields: [
		{ name: 'spawn_chance', registry: 'triggers' },
		{ name: 'siege_won_effect', registry: 'effects' }
	],
	factions: [
		{
			key: 'noble_rebels',
			file: 'common/rebel_types/a.txt',
			origin: 'mod',
			title: 'Noble Rebels',
			nameLoc: null,
			titleLoc: null,
			descLoc: 'They rise.',
			color: [1, 2, 3],
			values: { general: '', constructor: 'x' },
			scriptBlocks: ['siege_won_effect'],
			rawExtra: ['leader'],
			raw: '{ }'
		}
	],
	projectFile: 'common/rebel_types/zz.txt'
};

describe('readRebelFactionAnswer', () => {
	it('gives every faction every field of the tables, present or not', () => {
		const list = readRebelFactionAnswer(answer);
		expect(list.projectFile).toBe('common/rebel_types/zz.txt');
		const [faction] = list.factions;
		expect(faction.nameKey).toBe('noble_rebels_name');
		expect(faction.titleKey).toBe('noble_rebels_title');
		expect(faction.descKey).toBe('noble_rebels_desc');
		expect(faction.descLoc).toBe('They rise.');
		expect(faction.scalars).toEqual([
			{ key: 'area', kind: 'enum', present: false, value: '', options: ['nation', 'nation_religion'] },
			// A present line with an empty text is present.
			{ key: 'general', kind: 'bool', present: true, value: '', options: [] }
		]);
		expect(faction.scriptBlocks).toEqual([
			{ name: 'spawn_chance', registry: 'triggers', present: false },
			{ name: 'siege_won_effect', registry: 'effects', present: true }
		]);
		expect(faction).not.toHaveProperty('values');
		expect(faction.rawExtra).toEqual(['leader']);
	});
});
