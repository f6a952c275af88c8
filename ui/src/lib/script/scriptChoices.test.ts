// Tests of the script fields' choices: country entries as tag choices, and lists that fail to load.
import { describe, expect, it } from 'vitest';
import { countryChoice, ScriptChoices } from './scriptChoices.svelte';

describe('ScriptChoices', () => {
	it('turns countries into tag choices with their colour, and leaves a failed list empty', async () => {
		const choices = new ScriptChoices(async <T>(command: string) => {
			if (command === 'get_known_effects') throw 'Command get_known_effects not found';
			if (command === 'list_countries')
				return [
					{ tag: 'SWE', name: 'Sweden', color: [10, 20, 30] },
					{ tag: 'XXX', name: '', color: null }
				] as T;
			return [{ key: 'tag', argKind: 'tag', displayName: 'Tag' }] as T;
		});
		await choices.load('/game', null);
		expect(choices.countries).toEqual([{ key: 'SWE', label: 'Sweden', swatch: 'rgb(10, 20, 30)' }, countryChoice({ tag: 'XXX', name: '', color: null })]);
		expect(choices.effects).toEqual([]);
		expect(choices.triggers.map((keyword) => keyword.key)).toEqual(['tag']);
		expect([choices.countryName('SWE'), choices.countryName('XXX'), choices.countryName('DAN')]).toEqual(['Sweden', 'XXX', 'DAN']);
	});
});
