// Tests of the estate catalog with pending edits: a created object sketched from its text in the list of the
// kind its file's folder names, a second creation of a listed key ignored, and a removal dropping the object
// of that file only.
import { describe, expect, it } from 'vitest';
import type { TypedEdit } from '$lib/edits/typedEdit';
import { kindRow } from './estateKinds';
import { overlayEstateCatalog, provisionalEstateObject } from './estateOverlay';
import { estateCatalog, estateObject, LEVIES, NOBLES } from './estateRecords.fixture';

const ESTATE_TEXT =
	'burghers = {\n\ticon = 3\n\tcolor = { 1 2 3 }\n\ttrigger = {\n\t\talways = yes\n\t}\n\tcountry_modifier_happy = {\n\t\tglobal_tax_modifier = 0.1\n\t\ttrade_efficiency = "0.05"\n\t}\n' +
	'\tcountry_modifier_angry = {\n\t\tif = { limit = { x = y } }\n\t}\n\tbase_influence = 20\n}';

describe('provisionalEstateObject', () => {
	it('reads the key, icon, scalars, simple modifier blocks and script blocks of an estate text', () => {
		const record = provisionalEstateObject(ESTATE_TEXT, 'common/estates/zz_rktoolkit_estates.txt', kindRow('estate'))!;
		expect(record).toMatchObject({ kind: 'estate', key: 'burghers', origin: 'mod', name: 'burghers', descKey: 'burghers_desc', icon: '3', color: null, raw: ESTATE_TEXT });
		expect(record.scalars).toEqual([
			{ key: 'base_influence', kind: 'num', present: true, value: '20' },
			{ key: 'influence_from_dev_modifier', kind: 'num', present: false, value: '' },
			{ key: 'contributes_to_curia_treasury', kind: 'bool', present: false, value: '' }
		]);
		expect(record.modifierBlocks).toEqual([
			{ name: 'country_modifier_happy', present: true, flat: true, rows: [{ key: 'global_tax_modifier', value: '0.1' }, { key: 'trade_efficiency', value: '0.05' }] },
			{ name: 'country_modifier_neutral', present: false, flat: true, rows: [] },
			// A block holding braces is no simple block: shown absent.
			{ name: 'country_modifier_angry', present: false, flat: true, rows: [] },
			{ name: 'land_ownership_modifier', present: false, flat: true, rows: [] }
		]);
		expect(record.scriptBlocks).toEqual([{ name: 'trigger', registry: 'triggers', present: true }]);
	});

	it('gives no record for a text without a leading key', () => {
		expect(provisionalEstateObject('# nothing = here', 'common/estates/x.txt', kindRow('estate'))).toBeNull();
	});
});

describe('overlayEstateCatalog', () => {
	const catalog = estateCatalog({ estates: [NOBLES], privileges: [LEVIES] });
	const cases: { name: string; edits: TypedEdit[]; estates: string[]; privileges: string[]; agendas: string[] }[] = [
		{
			name: 'texts go to the list of their folder',
			edits: [
				{ kind: 'createFile', file: 'common/estate_privileges/zz_rktoolkit_estate_privileges.txt', text: 'p_new = {\n}\n' },
				{ kind: 'appendText', file: 'common/estate_agendas/zz_rktoolkit_estate_agendas.txt', text: '\na_new = {\n}\n' },
				{ kind: 'appendText', file: 'common/estates/zz_rktoolkit_estates.txt', text: '\ne_new = {\n}\n' },
				{ kind: 'appendText', file: 'common/ideas/zz.txt', text: 'idea = {\n}\n' }
			],
			estates: ['estate_nobles', 'e_new'],
			privileges: ['estate_nobles_levies', 'p_new'],
			agendas: ['a_new']
		},
		{
			name: 'a text of a listed key adds nothing',
			edits: [{ kind: 'appendText', file: 'common/estate_privileges/zz.txt', text: 'estate_nobles_levies = {\n}' }],
			estates: ['estate_nobles'],
			privileges: ['estate_nobles_levies'],
			agendas: []
		},
		{
			name: 'a removal drops the object of its file',
			edits: [
				{ kind: 'removeStatement', file: LEVIES.file, blockPath: [], key: 'estate_nobles_levies' },
				{ kind: 'removeStatement', file: 'common/estates/other.txt', blockPath: [], key: 'estate_nobles' },
				{ kind: 'removeStatement', file: NOBLES.file, blockPath: ['estate_nobles'], key: 'privileges' }
			],
			estates: ['estate_nobles'],
			privileges: [],
			agendas: []
		},
		{
			name: 'a created object removed again is gone',
			edits: [
				{ kind: 'createFile', file: 'common/estates/zz_rktoolkit_estates.txt', text: 'e_new = {\n}\n' },
				{ kind: 'removeStatement', file: 'common/estates/zz_rktoolkit_estates.txt', blockPath: [], key: 'e_new' }
			],
			estates: ['estate_nobles'],
			privileges: ['estate_nobles_levies'],
			agendas: []
		}
	];
	it.each(cases)('$name', ({ edits, estates, privileges, agendas }) => {
		const shown = overlayEstateCatalog(catalog, edits);
		expect(shown.estates.map((object) => object.key)).toEqual(estates);
		expect(shown.privileges.map((object) => object.key)).toEqual(privileges);
		expect(shown.agendas.map((object) => object.key)).toEqual(agendas);
		expect(catalog.estates).toEqual([NOBLES]);
	});

	it('keeps a base object of another file when the mod one of the same key is removed', () => {
		const modCopy = estateObject('privilege', 'estate_nobles_levies', { file: 'common/estate_privileges/zz_mod.txt', origin: 'mod' });
		const twice = estateCatalog({ privileges: [LEVIES, modCopy] });
		const shown = overlayEstateCatalog(twice, [{ kind: 'removeStatement', file: modCopy.file, blockPath: [], key: modCopy.key }]);
		expect(shown.privileges).toEqual([LEVIES]);
	});
});
