// Tests of the Missions view's undo steps: what each action writes where the mission or series has the statement
// or not, the completion date's check, and the texts of new missions and series.
import { describe, expect, it } from 'vitest';
import {
	addMissionBlockStep,
	addMissionStep,
	completedByStep,
	createSeries,
	defaultSeriesKey,
	iconStep,
	linkStep,
	MISSION_KEY_RULE,
	missionElement,
	moveStep,
	newMissionKeyError,
	newSeriesKeyError,
	seriesSwitchStep,
	slotStep
} from './missionEdits';
import type { ScriptNode } from '$lib/script/scriptBlock';
import { MISSIONS_FILE } from './missionRecords';
import { mission, series, sweden } from './missions.fixture';

const FILE = 'missions/00_rk_missions.txt';

function target(index: number, fields = {}) {
	const swe = sweden();
	Object.assign(swe.missions[index], fields);
	return { series: swe, index, mission: swe.missions[index] };
}

describe('moveStep', () => {
	it.each([
		{ name: 'its own position', row: 2, drawn: 2, edits: null },
		{ name: 'the row it is drawn on', row: 3, drawn: 3, edits: null },
		{ name: 'row 0', row: 0, drawn: 2, edits: null },
		{
			name: 'another row, with a position',
			row: 4,
			drawn: 2,
			edits: [{ kind: 'setScalar', file: FILE, path: ['rk_swe_missions', 'rk_swe_navy', 'position'], value: '4', quoted: false }]
		}
	])('$name', ({ row, drawn, edits }) => {
		expect(moveStep(target(1), row, drawn)?.composite.edits ?? null).toEqual(edits);
	});

	it('inserts a position the mission lacks, labelled with the row', () => {
		const step = moveStep(target(1, { position: null, effectivePosition: 2 }), 5, 2)!;
		expect(step.composite).toEqual({
			label: 'Move rk_swe_navy to row 5',
			edits: [{ kind: 'insertStatement', file: FILE, blockPath: ['rk_swe_missions', 'rk_swe_navy'], statement: 'position = 5' }]
		});
	});
});

describe('linkStep', () => {
	it.each([
		{
			name: 'a dependent with a required_missions block gains the id',
			has: true,
			edits: [{ kind: 'addId', file: FILE, listPath: ['rk_swe_missions', 'rk_swe_trade', 'required_missions'], id: 'rk_swe_baltic' }]
		},
		{
			name: 'a dependent without one gets the block first',
			has: false,
			edits: [
				{ kind: 'insertStatement', file: FILE, blockPath: ['rk_swe_missions', 'rk_swe_trade'], statement: 'required_missions = { }' },
				{ kind: 'addId', file: FILE, listPath: ['rk_swe_missions', 'rk_swe_trade', 'required_missions'], id: 'rk_swe_baltic' }
			]
		}
	])('$name', ({ has, edits }) => {
		const step = linkStep(target(2, { hasRequiredBlock: has }), 'rk_swe_baltic');
		expect(step.composite).toEqual({ label: 'Require rk_swe_baltic for rk_swe_trade', edits });
	});

	it('an icon is set where there is one and inserted where not', () => {
		expect(iconStep(target(0), 'mission_conquer_north').composite.edits).toEqual([
			{ kind: 'setScalar', file: FILE, path: ['rk_swe_missions', 'rk_swe_baltic', 'icon'], value: 'mission_conquer_north', quoted: false }
		]);
		expect(iconStep(target(1), 'mission_conquer_north').composite).toEqual({
			label: 'Set icon for rk_swe_navy',
			edits: [{ kind: 'insertStatement', file: FILE, blockPath: ['rk_swe_missions', 'rk_swe_navy'], statement: 'icon = mission_conquer_north' }]
		});
	});
});

describe('completedByStep', () => {
	const path = ['rk_swe_missions', 'rk_swe_navy'];
	const REFUSED = { error: 'Completed by takes one date, such as 1478.1.15.' };
	it.each([
		{ name: 'a date on a mission without one', had: null, text: ' 1478.1.15 ', result: { label: 'Set completed_by for rk_swe_navy', edits: [{ kind: 'insertStatement', file: FILE, blockPath: path, statement: 'completed_by = 1478.1.15' }] } },
		{ name: 'a date replacing one', had: '1500.1.1', text: '1478.1.15', result: { label: 'Set completed_by for rk_swe_navy', edits: [{ kind: 'setScalar', file: FILE, path: [...path, 'completed_by'], value: '1478.1.15', quoted: false }] } },
		{ name: 'emptied', had: '1500.1.1', text: '  ', result: { label: 'Clear completed_by for rk_swe_navy', edits: [{ kind: 'removeStatement', file: FILE, blockPath: path, key: 'completed_by', value: null }] } },
		{ name: 'empty and none before', had: null, text: '', result: null },
		{ name: 'the same date', had: '1478.1.15', text: '1478.1.15', result: null },
		{ name: 'two words', had: null, text: '1478.1.15 effect', result: REFUSED },
		{ name: 'script in it', had: null, text: '1478.1.15}', result: REFUSED },
		{ name: 'not a date', had: null, text: 'soon', result: REFUSED }
	])('$name', ({ had, text, result }) => {
		const answer = completedByStep(target(1, { completedBy: had }), text);
		if ('error' in answer) expect(answer).toEqual(result);
		else expect(answer.step?.composite ?? null).toEqual(result);
	});
});

describe('new missions and series', () => {
	it('a mission added on row 4 goes into its series with its texts', () => {
		const step = addMissionStep(sweden(), 'rk_swe_more', 4);
		expect(step.composite).toEqual({
			label: 'Add mission rk_swe_more',
			edits: [
				{
					kind: 'insertStatement',
					file: FILE,
					blockPath: ['rk_swe_missions'],
					statement:
						'rk_swe_more = {\n\t\ticon = mission_build_up_to_force_limit\n\t\tposition = 4\n\t\trequired_missions = { }\n\t\ttrigger = {\n\t\t}\n\t\teffect = {\n\t\t}\n\t}'
				},
				{ kind: 'locOverride', key: 'rk_swe_more_title', value: 'New Mission' },
				{ kind: 'locOverride', key: 'rk_swe_more_desc', value: '' }
			]
		});
	});

	it.each([
		{ key: 'rk_new', error: null },
		{ key: 'Rk_new', error: MISSION_KEY_RULE },
		{ key: 'rk new', error: MISSION_KEY_RULE },
		{ key: 'rk_swe_navy', error: 'A mission with this key already exists on the board.' }
	])('mission key "$key"', ({ key, error }) => {
		expect(newMissionKeyError(key, [sweden()])).toBe(error);
	});

	it.each([
		{ key: 'swe_missions', error: null },
		{ key: '9_missions', error: MISSION_KEY_RULE },
		{ key: 'rk_swe_missions', error: 'A series with this key already exists.' }
	])('series key "$key"', ({ key, error }) => {
		expect(newSeriesKeyError(key, [sweden()])).toBe(error);
	});

	it.each([
		{ tag: 'SWE', key: 'swe_missions' },
		{ tag: null, key: 'my_missions' }
	])('the key field starts with $key for $tag', ({ tag, key }) => {
		expect(defaultSeriesKey(tag)).toBe(key);
	});

	const SERIES_TEXT =
		'swe_missions = {\n\tslot = 2\n\tgeneric = no\n\tai = yes\n\thas_country_shield = yes\n\tpotential = {\n\t\ttag = SWE\n\t}\n' +
		'\tswe_missions_1 = {\n\t\ticon = mission_build_up_to_force_limit\n\t\tposition = 1\n\t\trequired_missions = { }\n\t\ttrigger = {\n\t\t}\n\t\teffect = {\n\t\t}\n\t}\n}';

	it.each([
		{ name: 'the first series creates the file', exists: false, edit: { kind: 'createFile', file: MISSIONS_FILE, text: `${SERIES_TEXT}\n` } },
		{ name: 'a later one goes to its top level', exists: true, edit: { kind: 'insertStatement', file: MISSIONS_FILE, blockPath: [], statement: SERIES_TEXT } }
	])('$name', ({ exists, edit }) => {
		const { step, record } = createSeries('swe_missions', 2, 'SWE', exists);
		expect(step.composite).toEqual({
			label: 'Create mission series swe_missions',
			edits: [edit, { kind: 'locOverride', key: 'swe_missions_1_title', value: 'New Mission' }, { kind: 'locOverride', key: 'swe_missions_1_desc', value: '' }]
		});
		expect(record.missions.map((m) => [m.key, m.path, m.effectivePosition])).toEqual([['swe_missions_1', ['swe_missions', 'swe_missions_1'], 1]]);
		expect([record.forTag, record.pending, record.slot]).toEqual(['SWE', true, 2]);
	});

	it('a series for no country is for every country', () => {
		expect(createSeries('my_missions', 1, null, false).record.forTag).toBeUndefined();
		expect(createSeries('my_missions', 1, null, false).step.composite.edits[0]).toMatchObject({ text: expect.stringContaining('\t\talways = yes\n') });
	});
});

describe('series settings', () => {
	const swe = series('rk_swe_missions', [mission('a')]);
	it.each([
		{ name: 'a switch the block has', step: seriesSwitchStep(swe, 'generic', true, true), label: 'Set generic', edit: { kind: 'setScalar', file: FILE, path: ['rk_swe_missions', 'generic'], value: 'yes', quoted: false } },
		{ name: 'a switch it lacks', step: seriesSwitchStep(swe, 'has_country_shield', false, false), label: 'Unset has_country_shield', edit: { kind: 'insertStatement', file: FILE, blockPath: ['rk_swe_missions'], statement: 'has_country_shield = no' } },
		{ name: 'the slot', step: slotStep(swe, 3, true), label: 'Set slot 3', edit: { kind: 'setScalar', file: FILE, path: ['rk_swe_missions', 'slot'], value: '3', quoted: false } },
		{ name: 'a slot it lacks', step: slotStep(swe, 4, false), label: 'Set slot 4', edit: { kind: 'insertStatement', file: FILE, blockPath: ['rk_swe_missions'], statement: 'slot = 4' } },
		{
			name: 'provinces to highlight',
			step: addMissionBlockStep({ series: swe, index: 0, mission: swe.missions[0] }, 'provinces_to_highlight'),
			label: 'Add provinces_to_highlight',
			edit: { kind: 'insertStatement', file: FILE, blockPath: ['rk_swe_missions', 'a'], statement: 'provinces_to_highlight = {\n\t\t\tprovince_id = 1\n\t\t}' }
		}
	])('$name', ({ step, label, edit }) => {
		expect(step.composite).toEqual({ label, edits: [edit] });
	});
});

describe('missionElement', () => {
	const node = (key: string | null, element: string, block = true): ScriptNode => ({
		nodeType: 'leaf',
		key,
		path: ['s', element],
		groupKind: '',
		value: { kind: block ? 'block' : 'string', text: block ? '{ }' : 'x' },
		children: [],
		raw: ''
	});
	// As read after one of two m_a blocks went: potential, a scalar, m_b, potential_on_load, m_a.
	const nodes = [node('potential', 'potential'), node('slot', 'slot', false), node('m_b', 'm_b'), node('potential_on_load', 'potential_on_load'), node('M_A', 'M_A')];
	it.each([
		{ index: 0, key: 'm_b', element: 'm_b' },
		{ index: 1, key: 'm_a', element: 'M_A' },
		{ index: 1, key: 'm_b', element: null },
		{ index: 2, key: 'm_a', element: null }
	])('mission $index named $key is $element', ({ index, key, element }) => {
		expect(missionElement(nodes, index, key)).toBe(element);
	});
});
