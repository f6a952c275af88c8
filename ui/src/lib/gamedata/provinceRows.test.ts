// Tests of the Overview's read-only rows: the content tab chosen, the timeline's blocks, the geography and the
// statements no field takes.
import { describe, expect, it } from 'vitest';
import { block, uppsala } from './provinceDetails.fixture';
import { tabOf } from './contentTabs';
import { geographyRows, otherStatements, PROVINCE_TABS, statementLine, timelineBlocks } from './provinceRows';

describe('the Overview rows', () => {
	it.each([
		[undefined, 'overview'],
		['overview', 'overview'],
		['military', 'military'],
		['monuments', 'monuments'],
		['economy', 'overview']
	])('content tab %j opens %j', (requested, shown) => {
		expect(tabOf(PROVINCE_TABS, requested)).toBe(shown);
	});

	it('renames the dated blocks for the timeline', () => {
		const dated = { ...block('1500.1.1', [['owner', 'DAN']], { occurrence: 1, postStart: true }) };
		dated.entries.push({ key: 'latent', value: '{ a }', is_block: true });
		expect(timelineBlocks([dated])).toEqual([
			{
				date: '1500.1.1',
				occurrenceIndex: 1,
				postStart: true,
				entries: [
					{ key: 'owner', value: 'DAN', isBlock: false },
					{ key: 'latent', value: '{ a }', isBlock: true }
				]
			}
		]);
	});

	it('lists every geography field, names for references and yes or no for the flags', () => {
		const { geography } = uppsala();
		geography.area = { key: 'uppland_area', name: 'Uppland' };
		geography.climate = { key: 'arctic', name: '' };
		geography.water = true;
		const rows = geographyRows(geography);
		expect(rows.map((row) => row.label)).toEqual([
			'Area',
			'Region',
			'Superregion',
			'Trade node',
			'Climate',
			'Winter',
			'Impassable',
			'Monsoon',
			'Continent',
			'Terrain override',
			'Water'
		]);
		expect(rows.map((row) => row.text)).toEqual(['Uppland', '—', '—', '—', 'arctic', '—', 'no', '—', '—', '—', 'yes']);
		expect(rows[0].key).toBe('uppland_area');
	});

	it('leaves the dated blocks out of the other statements, keeping undated blocks and key-less values', () => {
		const details = {
			dated_blocks: [block('1500.1.1', [['owner', 'DAN']])],
			raw_remainder: [
				{ key: 'add_permanent_province_modifier', value: '{ name = x }', is_block: true },
				{ key: '1500.1.1', value: '{ owner = DAN }', is_block: true },
				{ key: '1500.1.1.1', value: '{ owner = NOR }', is_block: true },
				{ key: '', value: 'stray', is_block: false }
			]
		};
		expect(otherStatements(details).map(statementLine)).toEqual([
			'add_permanent_province_modifier = { name = x }',
			'1500.1.1.1 = { owner = NOR }',
			'stray'
		]);
	});
});
