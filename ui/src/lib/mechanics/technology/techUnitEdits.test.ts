// Tests of the Technology & Units view's functions: the pending lookups per level file, the modifier overlay
// (an enable or a year inserted is no modifier), the deletion texts, the steps that insert a line a level or a
// group lacks, the pending unit reader and the new unit's key.
import { describe, expect, it } from 'vitest';
import { EditQueue, type EditComposite } from '$lib/edits/EditQueue';
import type { TypedEdit } from '$lib/edits/typedEdit';
import { NUMBER_MESSAGE } from '$lib/kit/typedScript';
import { pendingEdits } from '../currentValues';
import { pushStep } from '../objectEdits';
import { DIP, DIP_EXTRA_FILE, DIP_FILE, landUnit, level, MIL, MIL_FILE, modifier, table } from './techRecords.fixture';
import {
	addModifierStep,
	appendLevelStep,
	createUnitStep,
	deleteLevelQuestion,
	filterUnits,
	groupStep,
	hasPendingLevelEdits,
	laterLevels,
	mergedUnits,
	modifierValueStep,
	newUnitKey,
	overlayLevelModifiers,
	pendingAppendedLevels,
	pendingGroupScalar,
	pendingLevelDeletions,
	pendingLevelScalar,
	pendingLocText,
	readPendingUnit,
	removeModifierStep,
	shownStat,
	shownTotal,
	statStep,
	UNIT_KEY_MESSAGE,
	visibleLevels,
	yearStep
} from './techUnitEdits';
import type { TechGroup } from './techTypes';

const pendingOf = (...edits: TypedEdit[]) => pendingEdits(edits);
const deletion = (file: string, index: number): TypedEdit => ({ kind: 'removeStatement', file, blockPath: [], key: `technology#${index}` });

describe('pending lookups of a table fed by two files', () => {
	const pending = pendingOf(
		deletion(DIP_EXTRA_FILE, 0),
		{ kind: 'setScalar', file: DIP_FILE, path: ['technology#1', 'year'], value: '1470' },
		{ kind: 'setScalar', file: DIP_EXTRA_FILE, path: ['technology#1', 'year'], value: '1999' },
		{ kind: 'locOverride', key: 'dip_tech_cs_0_name', value: 'First' }
	);

	it('a deletion hides the level of its own file only', () => {
		expect(pendingLevelDeletions(pending, DIP_EXTRA_FILE)).toEqual([0]);
		expect(pendingLevelDeletions(pending, DIP_FILE)).toEqual([]);
		expect(visibleLevels(pending, DIP.levels).map((shown) => [shown.file, shown.index])).toEqual([
			[DIP_FILE, 0],
			[DIP_FILE, 1]
		]);
	});

	it.each([
		['the level of the edited file', DIP.levels[1], '1470'],
		['the same index in the other file', level(DIP_EXTRA_FILE, 1, { year: '1500' }), '1999'],
		['a level without edits', DIP.levels[0], '1444']
	])('the year of %s', (_, shown, year) => {
		expect(pendingLevelScalar(pending, shown, 'year', shown.year ?? '')).toBe(year);
	});

	it.each([
		['an override', 'dip_tech_cs_0_name', 'Read', 'First'],
		['the read text', 'dip_tech_cs_1_name', 'Read', 'Read'],
		['nothing read', 'dip_tech_cs_1_name', null, '']
	])('the loc text of %s', (_, key, read, shown) => {
		expect(pendingLocText(pending, key, read)).toBe(shown);
	});

	it.each<[string, TypedEdit[], boolean]>([
		['a year set', [{ kind: 'setScalar', file: MIL_FILE, path: ['technology#2', 'year'], value: '1' }], true],
		['an enable line', [{ kind: 'insertStatement', file: MIL_FILE, blockPath: ['technology#2'], statement: 'enable = x' }], true],
		['a removal in a level', [{ kind: 'removeStatement', file: MIL_FILE, blockPath: ['technology#2'], key: 'x' }], true],
		['an append', [{ kind: 'appendText', file: MIL_FILE, text: 'technology = { }' }], true],
		['a deletion', [deletion(MIL_FILE, 4)], true],
		['the edit of another file', [{ kind: 'setScalar', file: DIP_FILE, path: ['technology#2', 'year'], value: '1' }], false],
		['a top-level scalar', [{ kind: 'setScalar', file: MIL_FILE, path: ['monarch_power'], value: 'MIL' }], false],
		['a name', [{ kind: 'locOverride', key: 'mil_tech_cs_2_name', value: 'x' }], false]
	])('%s counts as a pending level edit: %s', (_, edits, expected) => {
		expect(hasPendingLevelEdits(pendingOf(...edits), MIL_FILE)).toBe(expected);
	});

	it('a group field shows its newest set or insertion', () => {
		const group: TechGroup = { key: 'western', name: 'Western', file: 'common/technology.txt', startLevel: '3', startCostModifier: null, rawExtra: [] };
		const edits = pendingOf(
			{ kind: 'insertStatement', file: group.file, blockPath: ['groups', 'western'], statement: 'start_cost_modifier = 0.2' },
			{ kind: 'setScalar', file: group.file, path: ['groups', 'western', 'start_level'], value: '4' }
		);
		expect([pendingGroupScalar(edits, group, 'start_level', '3'), pendingGroupScalar(edits, group, 'start_cost_modifier', null)]).toEqual(['4', '0.2']);
	});

	it('appended levels count on from the file read levels, "?" without a year', () => {
		const edits = pendingOf(
			{ kind: 'appendText', file: MIL_FILE, text: '\ntechnology = {\n\tyear = 1600\n}\n' },
			{ kind: 'appendText', file: MIL_FILE, text: '\n# a note\n' },
			{ kind: 'appendText', file: MIL_FILE, text: 'technology={ }' }
		);
		expect(pendingAppendedLevels(edits, MIL_FILE, 10)).toEqual([
			{ index: 10, year: '1600' },
			{ index: 11, year: '?' }
		]);
	});
});

describe('overlayLevelModifiers', () => {
	const shown = level(MIL_FILE, 3, { year: null, modifiers: [modifier('land_morale', '0.5'), modifier('infantry_power', '0.1')] });
	const at = (statement: string, file = MIL_FILE, segment = 'technology#3'): TypedEdit => ({ kind: 'insertStatement', file, blockPath: [segment], statement });

	it.each<[string, TypedEdit[], [string, string, boolean][]]>([
		['a value set', [{ kind: 'setScalar', file: MIL_FILE, path: ['technology#3', 'land_morale'], value: '1' }], [['land_morale', '1', false], ['infantry_power', '0.1', false]]],
		['a new numeric line', [at('discipline = 0.05')], [['land_morale', '0.5', false], ['infantry_power', '0.1', false], ['discipline', '0.05', true]]],
		['an insertion of a read key', [at('land_morale=2')], [['land_morale', '2', false], ['infantry_power', '0.1', false]]],
		['an enable insert', [at('enable = new_guard')], [['land_morale', '0.5', false], ['infantry_power', '0.1', false]]],
		['an inserted year', [at('year = 1500')], [['land_morale', '0.5', false], ['infantry_power', '0.1', false]]],
		['an unlock', [at('may_explore = yes')], [['land_morale', '0.5', false], ['infantry_power', '0.1', false]]],
		['a removal', [{ kind: 'removeStatement', file: MIL_FILE, blockPath: ['technology#3'], key: 'land_morale' }], [['infantry_power', '0.1', false]]],
		['another level', [at('discipline = 1', MIL_FILE, 'technology#30'), { kind: 'setScalar', file: MIL_FILE, path: ['technology#4', 'land_morale'], value: '9' }], [['land_morale', '0.5', false], ['infantry_power', '0.1', false]]],
		['the same level of another file', [at('discipline = 1', DIP_FILE)], [['land_morale', '0.5', false], ['infantry_power', '0.1', false]]]
	])('%s', (_, edits, rows) => {
		expect(overlayLevelModifiers(pendingOf(...edits), shown).map((row) => [row.key, row.value, row.pending])).toEqual(rows);
		expect(shown.modifiers.map((row) => row.value)).toEqual(['0.5', '0.1']);
	});
});

describe('a level that repeats a modifier key', () => {
	const shown = level(MIL_FILE, 1, { modifiers: [modifier('land_morale', '1'), modifier('discipline', '0.1'), modifier('land_morale', '2')] });
	const rowsOf = (...edits: TypedEdit[]) => overlayLevelModifiers(pendingOf(...edits), shown).map((row) => [row.segment, row.value]);

	it.each<[string, TypedEdit[], [string, string][]]>([
		['as read, the second line numbered', [], [['land_morale', '1'], ['discipline', '0.1'], ['land_morale#1', '2']]],
		['a change of the second line', [{ kind: 'setScalar', file: MIL_FILE, path: ['technology#1', 'land_morale#1'], value: '3' }], [['land_morale', '1'], ['discipline', '0.1'], ['land_morale#1', '3']]],
		[
			'the first line removed, then the one left changed',
			[
				{ kind: 'removeStatement', file: MIL_FILE, blockPath: ['technology#1'], key: 'land_morale' },
				{ kind: 'setScalar', file: MIL_FILE, path: ['technology#1', 'land_morale'], value: '4' }
			],
			[['discipline', '0.1'], ['land_morale', '4']]
		]
	])('%s', (_, edits, rows) => {
		expect(rowsOf(...edits)).toEqual(rows);
	});

	it('the second row is changed and removed at its own line', () => {
		const queue = new EditQueue();
		const second = overlayLevelModifiers(pendingOf(), shown)[2];
		pushStep(queue, modifierValueStep(queue, 'mil', shown, second, '5'));
		queue.push(removeModifierStep('mil', shown, second));
		expect(queue.serialize()).toEqual([
			{ kind: 'setScalar', file: MIL_FILE, path: ['technology#1', 'land_morale#1'], value: '5', quoted: false },
			{ kind: 'removeStatement', file: MIL_FILE, blockPath: ['technology#1'], key: 'land_morale#1' }
		]);
	});
});

describe('the deletion question', () => {
	it.each([
		['level 3 of 10 names six later levels', 3, 'Delete MIL tech 3 (Mil 3)?\n\n6 later levels will shift down by one. In game their names and flavor text come from index-based loc keys, so those shift too.'],
		['the level before the last says "level"', 8, 'Delete MIL tech 8 (Mil 8)?\n\n1 later level will shift down by one. In game their names and flavor text come from index-based loc keys, so those shift too.'],
		['the last level has no second paragraph', 9, 'Delete MIL tech 9 (Mil 9)?']
	])('%s', (_, index, text) => {
		const shown = MIL.levels[index];
		expect(deleteLevelQuestion('mil', shown, laterLevels(MIL, shown))).toBe(text);
	});

	it('counts the later levels of the level own file, without a name when none was read', () => {
		expect(deleteLevelQuestion('dip', DIP.levels[0], laterLevels(DIP, DIP.levels[0]))).toMatch(/^Delete DIP tech 0\?\n\n1 later level will/);
		expect(deleteLevelQuestion('dip', DIP.levels[2], laterLevels(DIP, DIP.levels[2]))).toBe('Delete DIP tech 0?');
	});
});

describe('steps of a level and a group', () => {
	const last = (queue: EditQueue): EditComposite => queue.composites.at(-1)!;

	it('a level read without a year gets it inserted once, then set; the year is no modifier', () => {
		const queue = new EditQueue();
		const shown = level(MIL_FILE, 2);
		for (const text of ['1', '15', '1550']) pushStep(queue, yearStep(queue, 'mil', shown, text));
		expect(queue.composites).toEqual([
			{ label: 'Edit mil tech 2 year', coalesceKey: `techyear:${MIL_FILE}:2`, edits: [{ kind: 'insertStatement', file: MIL_FILE, blockPath: ['technology#2'], statement: 'year = 1550' }] }
		]);
		pushStep(queue, addModifierStep('mil', shown, 'discipline', ''));
		pushStep(queue, yearStep(queue, 'mil', shown, '1560'));
		expect(last(queue).edits).toEqual([{ kind: 'setScalar', file: MIL_FILE, path: ['technology#2', 'year'], value: '1560', quoted: false }]);
		const pending = pendingEdits(queue.serialize());
		expect(pendingLevelScalar(pending, shown, 'year', '')).toBe('1560');
		expect(overlayLevelModifiers(pending, shown).map((row) => [row.key, row.value])).toEqual([['discipline', '0']]);
	});

	it.each([
		['an emptied year', '', null],
		['a year that is no whole number', '15.5', 'Type a whole number, such as 12.']
	])('%s queues nothing', (_, text, answer) => {
		const queue = new EditQueue();
		expect(yearStep(queue, 'mil', MIL.levels[0], text)).toBe(answer);
	});

	it.each([
		['no key chosen', ' ', '1', null],
		['a value that is no number', 'discipline', '5%', NUMBER_MESSAGE]
	])('adding a modifier with %s queues nothing', (_, key, value, answer) => {
		expect(addModifierStep('mil', MIL.levels[0], key, value)).toBe(answer);
	});

	it('a group without start_level gets the line inserted, a read one is set', () => {
		const queue = new EditQueue();
		const group: TechGroup = { key: 'nomad', name: 'Nomad', file: 'common/technology.txt', startLevel: null, startCostModifier: '0.5', rawExtra: [] };
		pushStep(queue, groupStep(queue, group, 'start_level', '2'));
		pushStep(queue, groupStep(queue, group, 'start_cost_modifier', '0.25'));
		expect(queue.serialize()).toEqual([
			{ kind: 'insertStatement', file: group.file, blockPath: ['groups', 'nomad'], statement: 'start_level = 2' },
			{ kind: 'setScalar', file: group.file, path: ['groups', 'nomad', 'start_cost_modifier'], value: '0.25', quoted: false }
		]);
	});

	it.each([
		['1444', '1444'],
		['57', '57']
	])('an append with an empty year writes the start year %s', (startYear, written) => {
		expect(appendLevelStep('mil', MIL_FILE, 10, ' ', startYear)).toEqual({
			label: 'Append mil tech level 10',
			edits: [{ kind: 'appendText', file: MIL_FILE, text: `\ntechnology = {\n\tyear = ${written}\n}\n` }]
		});
	});
});

describe('the units with pending files', () => {
	const MIL_TABLE = table('mil', MIL_FILE, [level(MIL_FILE, 0)]);
	const LAND_TEXT = '# My Guard\n\ntype = infantry\nunit_type = western\n\nmaneuver = 0\noffensive_morale = 1\ndefensive_morale = 1\noffensive_fire = 0\ndefensive_fire = 0\noffensive_shock = 2\ndefensive_shock = 0\n';

	it.each([
		['my-unit.txt gives the run after the hyphen', 'common/units/my-unit.txt', 'unit'],
		['a plain name', 'common/units/my_guard.txt', 'my_guard'],
		['no word before .txt', 'common/units/-.txt', null]
	])('%s', (_, file, key) => {
		expect(readPendingUnit(LAND_TEXT, file, [], [MIL_TABLE])?.key ?? null).toBe(key);
	});

	it('a pending land unit reads its pips, total and arrival, the newest enable line winning', () => {
		const edits: TypedEdit[] = [
			{ kind: 'insertStatement', file: MIL_FILE, blockPath: ['technology#3'], statement: 'enable = my_guard' },
			{ kind: 'insertStatement', file: MIL_FILE, blockPath: ['technology#7'], statement: 'enable=my_guard' },
			{ kind: 'insertStatement', file: MIL_FILE, blockPath: ['technology#8', 'x'], statement: 'enable = my_guard' }
		];
		const unit = readPendingUnit(LAND_TEXT, 'common/units/my_guard.txt', edits, [MIL_TABLE])!;
		expect(unit).toMatchObject({ key: 'my_guard', name: 'my_guard', origin: 'mod', category: 'infantry', unitType: 'western', isLand: true, totalPips: 4, arrivesTech: 'mil', arrivesLevel: 7 });
		expect(unit.pips.every((pip) => pip.present)).toBe(true);
	});

	it('a naval unit has only the stats its text holds, and arrives with the table reading the file', () => {
		const text = '# Cog\n\ntype = heavy_ship\n\nhull_size = 20\nsailors = 100\nsprite_level = 1\n';
		const edits: TypedEdit[] = [{ kind: 'insertStatement', file: DIP_EXTRA_FILE, blockPath: ['technology#0'], statement: 'enable = cog' }];
		const unit = readPendingUnit(text, 'common/units/cog.txt', edits, [MIL_TABLE, DIP])!;
		expect(unit.pips).toEqual([
			{ key: 'hull_size', value: '20', present: true },
			{ key: 'sailors', value: '100', present: true }
		]);
		expect([unit.isLand, unit.totalPips, unit.unitType, unit.arrivesTech, unit.arrivesLevel]).toEqual([false, null, null, 'dip', 0]);
	});

	it('merges pending files, a read key winning, in the collator order', () => {
		const edits: TypedEdit[] = [
			{ kind: 'createFile', file: 'common/units/Zulu.txt', text: LAND_TEXT },
			{ kind: 'createFile', file: 'common/units/alpha.txt', text: 'type = cavalry' },
			{ kind: 'createFile', file: 'common/other/beta.txt', text: LAND_TEXT }
		];
		const units = mergedUnits([landUnit('beta'), landUnit('alpha', { name: 'Read alpha' })], edits, [MIL_TABLE]);
		expect(units.map((unit) => [unit.key, unit.name])).toEqual([
			['alpha', 'Read alpha'],
			['beta', 'beta'],
			['Zulu', 'Zulu']
		]);
		expect(filterUnits(units, ' READ ', 'all').map((unit) => unit.key)).toEqual(['alpha']);
		expect(filterUnits(units, '', 'cavalry')).toEqual([]);
	});

	it.each([
		['Elite Guard!', { key: 'elite_guard' }],
		['1st Guard', { error: UNIT_KEY_MESSAGE }],
		['', { key: 'unit' }],
		['Énorme', { key: 'e_norme' }],
		['Beta', { error: 'A unit named "beta" already exists.' }]
	])('the name %j gives %j', (name, answer) => {
		expect(newUnitKey(name, [landUnit('beta')], 'infantry', MIL_TABLE)).toEqual(answer);
	});

	it('a galley without a DIP table is refused', () => {
		expect(newUnitKey('Cog', [], 'galley', null)).toEqual({ error: 'No DIP tech file to register into.' });
	});

	it('the create step registers the unit in the chosen level own file', () => {
		const scaffold = { key: 'cog', file: 'common/units/cog.txt', text: 'type = heavy_ship\n', locEntries: [{ key: 'cog', value: 'Cog' }] };
		expect(createUnitStep(scaffold, DIP.levels[2]).edits).toEqual([
			{ kind: 'createFile', file: 'common/units/cog.txt', text: 'type = heavy_ship\n' },
			{ kind: 'insertStatement', file: DIP_EXTRA_FILE, blockPath: ['technology#0'], statement: 'enable = cog' },
			{ kind: 'locOverride', key: 'cog', value: 'Cog' }
		]);
	});

	it('a missing pip is inserted, typing on replaces the step, an emptied field queues nothing', () => {
		const queue = new EditQueue();
		const unit = landUnit('guard');
		const maneuver = unit.pips[0];
		pushStep(queue, statStep(queue, unit, maneuver, '2'));
		expect(shownStat(pendingEdits(queue.serialize()), unit, maneuver)).toBe('2');
		expect(shownTotal(pendingEdits(queue.serialize()), unit)).toBe(5);
		pushStep(queue, statStep(queue, unit, maneuver, '3'));
		expect(statStep(queue, unit, maneuver, '')).toBeNull();
		expect(queue.composites).toEqual([
			{ label: 'Edit maneuver of guard', coalesceKey: 'unitstat:common/units/guard.txt:maneuver', edits: [{ kind: 'insertStatement', file: unit.file, blockPath: [], statement: 'maneuver = 3' }] }
		]);
		pushStep(queue, statStep(queue, unit, unit.pips[1], '4'));
		expect(queue.composites.at(-1)!.edits).toEqual([{ kind: 'setScalar', file: unit.file, path: ['offensive_morale'], value: '4', quoted: false }]);
	});
});
