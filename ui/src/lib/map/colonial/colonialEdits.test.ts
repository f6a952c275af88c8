import { describe, expect, it } from 'vitest';
import type { TypedEdit } from '$lib/edits/typedEdit';
import {
	applyPendingColonialEdits,
	colonialOwnerMap,
	nameKeyFor,
	newEntryColor,
	parseColonialBlockText,
	slugifyName,
	uniqueKey,
	type ColonialEntry
} from './colonialEdits';
import { REGION_FILE, REGION_PROJECT, regionData } from './colonialData.fixture';

const NORTH = 'colonial_north';
const SOUTH = 'colonial_south';

function shownAfter(...edits: TypedEdit[]): Map<string, ColonialEntry> {
	return new Map(applyPendingColonialEdits(regionData(), edits).entries.map((entry) => [entry.key, entry]));
}

function north(...edits: TypedEdit[]): ColonialEntry {
	return shownAfter(...edits).get(NORTH)!;
}

const NEW_BLOCK = 'colonial_new = {\n\tcolor = { 1 2 3 }\n\tprovinces = {\n\t\t7 8\n\t}\n\tnames = {\n\t\tname = "COLONIAL_NEW_Name"\n\t}\n}';

describe('applyPendingColonialEdits', () => {
	it('appends a set from an appended block, with the edit file as its source', () => {
		const added = shownAfter({ kind: 'appendText', file: REGION_PROJECT, text: NEW_BLOCK }).get('colonial_new')!;
		expect(added).toMatchObject({
			color: [1, 2, 3],
			has_color: true,
			provinces: [7, 8],
			name: 'COLONIAL_NEW_Name',
			native_size: 0,
			source_file: REGION_PROJECT
		});
		expect(added.names).toEqual([{ index: 0, name_key: 'COLONIAL_NEW_Name', name: 'COLONIAL_NEW_Name', has_trigger: false, raw: 'names = {\n\t\tname = "COLONIAL_NEW_Name"\n\t}' }]);
	});

	it('appends from a created file, but not a key already shown', () => {
		const shown = shownAfter(
			{ kind: 'createFile', file: 'common/colonial_regions/mine.txt', text: NEW_BLOCK },
			{ kind: 'appendText', file: REGION_PROJECT, text: `${NORTH} = { color = { 9 9 9 } }` }
		);
		expect(shown.get('colonial_new')?.source_file).toBe('common/colonial_regions/mine.txt');
		expect(shown.get(NORTH)?.color).toEqual([10, 20, 30]);
	});

	it.each<[string, TypedEdit, (entry: ColonialEntry | undefined) => unknown, unknown]>([
		['removeStatement [] removes the set', { kind: 'removeStatement', file: REGION_FILE, blockPath: [], key: NORTH }, (e) => e, undefined],
		[
			'removeStatement names#0 removes and renumbers',
			{ kind: 'removeStatement', file: REGION_FILE, blockPath: [NORTH], key: 'names#0' },
			(e) => e?.names.map((rule) => [rule.index, rule.name_key]),
			[[0, 'NORTH_Name3']]
		],
		[
			'a plain names is rule 0',
			{ kind: 'removeStatement', file: REGION_FILE, blockPath: [NORTH], key: 'names' },
			(e) => e?.names.map((rule) => rule.name_key),
			['NORTH_Name3']
		],
		['removing a value nulls it', { kind: 'removeStatement', file: REGION_FILE, blockPath: [NORTH], key: 'native_size' }, (e) => e?.native_size, null],
		['removing a table row', { kind: 'removeStatement', file: REGION_FILE, blockPath: [NORTH, 'trade_goods'], key: 'fur' }, (e) => e?.trade_goods, []],
		[
			'removing a trigger',
			{ kind: 'removeStatement', file: REGION_FILE, blockPath: [NORTH, 'names#0'], key: 'trigger' },
			(e) => e?.names[0].has_trigger,
			false
		],
		[
			'inserting a names rule appends it',
			{ kind: 'insertStatement', file: REGION_FILE, blockPath: [NORTH], statement: 'names = {\n\tname = "NORTH_Name4"\n}' },
			(e) => e?.names[2],
			{ index: 2, name_key: 'NORTH_Name4', name: 'NORTH_Name4', has_trigger: false, raw: 'names = {\n\tname = "NORTH_Name4"\n}' }
		],
		['inserting a value sets it', { kind: 'insertStatement', file: REGION_FILE, blockPath: [NORTH], statement: 'tax_income = 3' }, (e) => e?.tax_income, 3],
		[
			'an inserted colour changes nothing shown',
			{ kind: 'insertStatement', file: REGION_FILE, blockPath: [NORTH], statement: 'color = { 1 2 3 }' },
			(e) => [e?.color, e?.has_color],
			[[10, 20, 30], true]
		],
		[
			'inserting a row appends it',
			{ kind: 'insertStatement', file: REGION_FILE, blockPath: [NORTH, 'trade_goods'], statement: 'gold = 1' },
			(e) => e?.trade_goods,
			[
				{ key: 'fur', weight: 5 },
				{ key: 'gold', weight: 1 }
			]
		],
		[
			'a row already there is not added twice',
			{ kind: 'insertStatement', file: REGION_FILE, blockPath: [NORTH, 'trade_goods'], statement: 'fur = 1' },
			(e) => e?.trade_goods,
			[{ key: 'fur', weight: 5 }]
		],
		[
			'inserting a trigger',
			{ kind: 'insertStatement', file: REGION_FILE, blockPath: [NORTH, 'names#1'], statement: 'trigger = {\n}' },
			(e) => e?.names[1].has_trigger,
			true
		],
		['setScalar of a value', { kind: 'setScalar', file: REGION_FILE, path: [NORTH, 'native_size'], value: '7' }, (e) => e?.native_size, 7],
		['setScalar that is no number', { kind: 'setScalar', file: REGION_FILE, path: [NORTH, 'native_size'], value: 'x' }, (e) => e?.native_size, 4],
		['setScalar of a weight', { kind: 'setScalar', file: REGION_FILE, path: [NORTH, 'culture', 'nordic'], value: '2.5' }, (e) => e?.culture, [{ key: 'nordic', weight: 2.5 }]],
		[
			'setBlock of the colour',
			{ kind: 'setBlock', file: REGION_FILE, path: [NORTH, 'color'], value: '4 5 6' },
			(e) => [e?.color, e?.has_color],
			[[4, 5, 6], true]
		],
		['setBlock of a colour with two words', { kind: 'setBlock', file: REGION_FILE, path: [NORTH, 'color'], value: '4 5' }, (e) => e?.color, [10, 20, 30]],
		[
			'setBlock of a rule replaces it',
			{ kind: 'setBlock', file: REGION_FILE, path: [NORTH, 'names#1'], value: 'trigger = { tag = BBB } name = NORTH_X' },
			(e) => e?.names[1],
			{ index: 1, name_key: 'NORTH_X', name: 'NORTH_X', has_trigger: true, raw: 'names = { trigger = { tag = BBB } name = NORTH_X }' }
		],
		['addId appends', { kind: 'addId', file: REGION_FILE, listPath: [NORTH, 'provinces'], id: '9' }, (e) => e?.provinces, [1, 2, 3, 9]],
		['addId of a listed province changes nothing', { kind: 'addId', file: REGION_FILE, listPath: [NORTH, 'provinces'], id: '2' }, (e) => e?.provinces, [1, 2, 3]],
		['removeId removes', { kind: 'removeId', file: REGION_FILE, listPath: [NORTH, 'provinces'], id: '2' }, (e) => e?.provinces, [1, 3]],
		[
			'an edit of another folder counts for nothing',
			{ kind: 'removeId', file: 'common/trade_companies/00_trade_companies.txt', listPath: [NORTH, 'provinces'], id: '2' },
			(e) => e?.provinces,
			[1, 2, 3]
		],
		[
			'an edit of a file named like the folder counts for nothing',
			{ kind: 'removeId', file: 'common/colonial_regions_old.txt', listPath: [NORTH, 'provinces'], id: '2' },
			(e) => e?.provinces,
			[1, 2, 3]
		]
	])('%s', (_name, edit, pick, expected) => {
		expect(pick(north(edit))).toEqual(expected);
	});

	it('listMove takes a province out of one set and into another', () => {
		const shown = shownAfter({
			kind: 'listMove',
			fromFile: REGION_FILE,
			fromPath: [SOUTH, 'provinces'],
			toFile: REGION_FILE,
			toPath: [NORTH, 'provinces'],
			id: '4'
		});
		expect(shown.get(SOUTH)?.provinces).toEqual([3]);
		expect(shown.get(NORTH)?.provinces).toEqual([1, 2, 3, 4]);
	});

	it('applies in queue order and leaves the loaded data alone', () => {
		const data = regionData();
		const shown = applyPendingColonialEdits(data, [
			{ kind: 'removeId', file: REGION_FILE, listPath: [NORTH, 'provinces'], id: '1' },
			{ kind: 'addId', file: REGION_FILE, listPath: [NORTH, 'provinces'], id: '1' }
		]);
		expect(shown.entries[0].provinces).toEqual([2, 3, 1]);
		expect(data.entries[0].provinces).toEqual([1, 2, 3]);
	});

	it('edits a set only in its own file', () => {
		const data = regionData();
		data.entries.push({ ...data.entries[1], source_file: 'common/colonial_regions/mod.txt', provinces: [3, 4] });
		const shown = applyPendingColonialEdits(data, [{ kind: 'removeId', file: 'common/colonial_regions/mod.txt', listPath: [SOUTH, 'provinces'], id: '4' }]);
		expect(shown.entries.map((entry) => entry.provinces)).toEqual([
			[1, 2, 3],
			[3, 4],
			[3]
		]);
	});
});

describe('parseColonialBlockText', () => {
	it('cuts a rule at the closing brace of a nested trigger', () => {
		const entry = parseColonialBlockText('trade_x = {\n\tnames = {\n\t\ttrigger = { tag = AAA }\n\t\tname = "X_Name"\n\t}\n}', false)!;
		expect(entry.names[0]).toMatchObject({ has_trigger: true, raw: 'names = {\n\t\ttrigger = { tag = AAA }' });
		expect(entry.native_size).toBeNull();
	});

	it('gives a block without a colour the new-entry colour and without a name the key', () => {
		expect(parseColonialBlockText('  my_set = { provinces = { 5 } }', true)).toMatchObject({
			key: 'my_set',
			name: 'my_set',
			has_color: false,
			color: newEntryColor('my_set'),
			provinces: [5]
		});
	});

	it.each(['', '= { }', '# comment\nkey = {}'])('finds no set in %j', (text) => {
		expect(parseColonialBlockText(text, true)).toBeNull();
	});
});

describe('colonialOwnerMap', () => {
	it('gives a province listed by two sets to the first', () => {
		const owners = colonialOwnerMap(regionData());
		expect(owners.get(3)).toBe(NORTH);
		expect(owners.get(4)).toBe(SOUTH);
	});
});

describe('new keys', () => {
	it('turns Québec into colonial_que_bec, its name key, then a second one', () => {
		const key = uniqueKey(`colonial_${slugifyName('Québec')}`, new Set());
		expect(key).toBe('colonial_que_bec');
		expect(nameKeyFor(key)).toBe('COLONIAL_QUE_BEC_Name');
		expect(uniqueKey(`colonial_${slugifyName('Québec')}`, new Set([key]))).toBe('colonial_que_bec_2');
	});

	it.each([
		['!!!', 'unnamed'],
		['ﬁeld', 'field'],
		['New Trade Company', 'new_trade_company']
	])('slugifies %j as %s', (name, slug) => {
		expect(slugifyName(name)).toBe(slug);
	});

	it('hashes a key outside the Basic Multilingual Plane by its UTF-16 code units', () => {
		// U+1F600 is the surrogate pair D83D DE00: FNV-1a over those two units is 0xcb31c4b8 (over the code point it
		// would be 0x0650a71f, giving [111, 119, 160]).
		expect(newEntryColor('\u{1F600}')).toEqual([136, 148, 129]);
	});
});
