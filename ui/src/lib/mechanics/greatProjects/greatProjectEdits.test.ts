// Tests of the steps the Monuments tab queues, driven through a real queue: the key a typed name gives and why
// it is refused, every action's edits, label and coalesceKey, the containers a project lacks inserted one
// level up (and later changes editing the inserted line), and the values shown with those insertions.
import { describe, expect, it } from 'vitest';
import { EditQueue } from '$lib/edits/EditQueue';
import type { TypedEdit } from '$lib/edits/typedEdit';
import { WHOLE_NUMBER_MESSAGE, WORD_MESSAGE } from '$lib/kit/typedScript';
import { WINDOW_KEY_RULE } from '../mechanicCreate';
import { pushStep } from '../objectEdits';
import { GP_FILE, greatProject } from './greatProject.fixture';
import {
	addScriptBlockEdit,
	createProjectStep,
	currentProjectRows,
	currentProjectScalar,
	deleteProjectStep,
	describeProjectStep,
	NO_SOURCE,
	newProjectKey,
	projectScalarStep,
	renameProjectStep,
	scalarLabel,
	sourceOption,
	tierModifierStep,
	tierScalarStep
} from './greatProjectEdits';
import type { GreatProjectDetail } from './types';

const K = 'old_lighthouse';

const scalar = (project: GreatProjectDetail, key: string) => project.scalars.find((field) => field.key === key)!;
const tierScalar = (project: GreatProjectDetail, index: number, key: string) => project.tiers[index].scalars.find((field) => field.key === key)!;
const tierBlock = (project: GreatProjectDetail, index: number, name: string) => project.tiers[index].modifierBlocks.find((block) => block.name === name)!;

describe('newProjectKey', () => {
	const listed = [greatProject()];
	it.each([
		{ name: '  Great Harbour!  ', fileKeys: [], source: 'src', result: { key: 'great_harbour' } },
		{ name: '!!!', fileKeys: [], source: 'src', result: { key: 'key' } },
		{ name: '7 Wonders', fileKeys: [], source: 'src', result: { error: WINDOW_KEY_RULE } },
		{ name: 'Old Lighthouse', fileKeys: [], source: 'src', result: { error: 'A great project named "old_lighthouse" already exists here.' } },
		// Another province's project in the project file: two blocks of one key could not be edited apart.
		{ name: 'New Tower', fileKeys: ['new_tower'], source: 'src', result: { error: 'A great project named "new_tower" already exists.' } },
		{ name: 'Great Harbour', fileKeys: [], source: null, result: { error: NO_SOURCE } },
		{ name: 'Great Harbour', fileKeys: [], source: '', result: { error: NO_SOURCE } }
	])('"$name" with file keys $fileKeys and source $source', ({ name, fileKeys, source, result }) => {
		expect(newProjectKey(name, listed, new Set(fileKeys), source)).toEqual(result);
	});

	it('labels a source by its name and province', () => {
		expect(sourceOption({ key: 'colossus', name: 'Colossus', start: 151 })).toEqual({ key: 'colossus', label: 'Colossus (#151)' });
	});
});

describe('the steps of one action', () => {
	const withTime = greatProject();
	const withoutTime = greatProject({}, null);
	// A time block without months in it, and tier 0 without a cost block.
	const emptyTime = greatProject({ raw: `{\n\ttime = { }\n\ttier_0 = {\n\t\tupgrade_time = { months = 0 }\n\t}\n}` }, null);
	const rows = [{ key: 'local_tax_modifier', value: '0.1' }];

	it.each<{ name: string; step: (queue: EditQueue) => ReturnType<typeof projectScalarStep>; label: string; coalesceKey?: string; edits: TypedEdit[] }>([
		{
			name: 'renaming',
			step: () => renameProjectStep(withTime, 'Pharos'),
			label: `Rename ${K}`,
			coalesceKey: `gpname:${K}`,
			edits: [{ kind: 'locOverride', key: K, value: 'Pharos' }]
		},
		{
			name: 'the description',
			step: () => describeProjectStep(withTime, 'A light.'),
			label: `Edit description of ${K}`,
			coalesceKey: `gpdesc:${K}_desc`,
			edits: [{ kind: 'locOverride', key: `${K}_desc`, value: 'A light.' }]
		},
		{
			name: 'months of a time block',
			step: (queue) => projectScalarStep(queue, withTime, scalar(withTime, 'months'), '90'),
			label: `Edit months of ${K}`,
			coalesceKey: `gpsc:${GP_FILE}:${K}:time.months`,
			edits: [{ kind: 'setScalar', file: GP_FILE, path: [K, 'time', 'months'], value: '90', quoted: false }]
		},
		{
			name: 'months without a time block',
			step: (queue) => projectScalarStep(queue, withoutTime, scalar(withoutTime, 'months'), '90'),
			label: `Edit months of ${K}`,
			coalesceKey: `gpsc:${GP_FILE}:${K}:time.months`,
			edits: [{ kind: 'insertStatement', file: GP_FILE, blockPath: [K], statement: 'time = { months = 90 }' }]
		},
		{
			name: 'months into a time block without them',
			step: (queue) => projectScalarStep(queue, emptyTime, scalar(emptyTime, 'months'), '90'),
			label: `Edit months of ${K}`,
			coalesceKey: `gpsc:${GP_FILE}:${K}:time.months`,
			edits: [{ kind: 'insertStatement', file: GP_FILE, blockPath: [K, 'time'], statement: 'months = 90' }]
		},
		{
			name: 'an absent build cost',
			step: (queue) => projectScalarStep(queue, withTime, scalar(withTime, 'build_cost'), ' 500 '),
			label: `Edit build_cost of ${K}`,
			coalesceKey: `gpsc:${GP_FILE}:${K}:build_cost`,
			edits: [{ kind: 'insertStatement', file: GP_FILE, blockPath: [K], statement: 'build_cost = 500' }]
		},
		{
			name: 'the type',
			step: (queue) => projectScalarStep(queue, withTime, scalar(withTime, 'type'), 'canal'),
			label: `Edit type of ${K}`,
			coalesceKey: `gpsc:${GP_FILE}:${K}:type`,
			edits: [{ kind: 'setScalar', file: GP_FILE, path: [K, 'type'], value: 'canal', quoted: false }]
		},
		{
			name: 'an absent date, written bare',
			step: (queue) => projectScalarStep(queue, withTime, scalar(withTime, 'date'), '1500.1.1'),
			label: `Edit date of ${K}`,
			coalesceKey: `gpsc:${GP_FILE}:${K}:date`,
			edits: [{ kind: 'insertStatement', file: GP_FILE, blockPath: [K], statement: 'date = 1500.1.1' }]
		},
		{
			name: 'tier 0 months',
			step: (queue) => tierScalarStep(queue, withTime, withTime.tiers[0], tierScalar(withTime, 0, 'months'), '6'),
			label: `Edit ${K} tier_0 months`,
			coalesceKey: `gptier:${GP_FILE}:${K}:tier_0.upgrade_time.months`,
			edits: [{ kind: 'setScalar', file: GP_FILE, path: [K, 'tier_0', 'upgrade_time', 'months'], value: '6', quoted: false }]
		},
		{
			name: 'a factor of a tier without its cost block',
			step: (queue) => tierScalarStep(queue, withTime, withTime.tiers[0], tierScalar(withTime, 0, 'factor'), '50'),
			label: `Edit ${K} tier_0 factor`,
			coalesceKey: `gptier:${GP_FILE}:${K}:tier_0.cost_to_upgrade.factor`,
			edits: [{ kind: 'insertStatement', file: GP_FILE, blockPath: [K, 'tier_0'], statement: 'cost_to_upgrade = { factor = 50 }' }]
		},
		{
			name: 'months of an absent tier',
			step: (queue) => tierScalarStep(queue, withTime, withTime.tiers[1], tierScalar(withTime, 1, 'months'), '120'),
			label: `Edit ${K} tier_1 months`,
			coalesceKey: `gptier:${GP_FILE}:${K}:tier_1.upgrade_time.months`,
			edits: [{ kind: 'insertStatement', file: GP_FILE, blockPath: [K], statement: 'tier_1 = { upgrade_time = { months = 120 } }' }]
		},
		{
			name: 'a modifier block of a present tier',
			step: (queue) => tierModifierStep(queue, withTime, withTime.tiers[0], tierBlock(withTime, 0, 'province_modifiers'), rows),
			label: `Edit ${K} tier_0 province_modifiers`,
			coalesceKey: `gptiermod:${GP_FILE}:${K}:tier_0.province_modifiers`,
			edits: [{ kind: 'insertStatement', file: GP_FILE, blockPath: [K, 'tier_0'], statement: 'province_modifiers = { local_tax_modifier = 0.1 }' }]
		},
		{
			name: 'a modifier block of an absent tier',
			step: (queue) => tierModifierStep(queue, withTime, withTime.tiers[2], tierBlock(withTime, 2, 'area_modifier'), rows),
			label: `Edit ${K} tier_2 area_modifier`,
			coalesceKey: `gptiermod:${GP_FILE}:${K}:tier_2.area_modifier`,
			edits: [{ kind: 'insertStatement', file: GP_FILE, blockPath: [K], statement: 'tier_2 = { area_modifier = { local_tax_modifier = 0.1 } }' }]
		},
		{
			name: 'deleting',
			step: () => deleteProjectStep(withTime),
			label: `Delete great project ${K}`,
			edits: [{ kind: 'removeStatement', file: GP_FILE, blockPath: [], key: K }]
		}
	])('$name', ({ step, label, coalesceKey, edits }) => {
		const queue = new EditQueue();
		const composite = step(queue);
		expect(composite).toEqual(coalesceKey === undefined ? { label, edits } : { label, coalesceKey, edits });
	});

	it.each([
		{ name: 'a present block', project: greatProject({ tiers: withTime.tiers.map((tier, i) => (i === 0 ? { ...tier, modifierBlocks: tier.modifierBlocks.map((block) => ({ ...block, present: true })) } : tier)) }) }
	])('sets the rows of $name', ({ project }) => {
		const step = tierModifierStep(new EditQueue(), project, project.tiers[0], tierBlock(project, 0, 'country_modifiers'), rows);
		expect(step).toMatchObject({ edits: [{ kind: 'setBlock', file: GP_FILE, path: [K, 'tier_0', 'country_modifiers'], value: 'local_tax_modifier = 0.1' }] });
	});

	it.each([
		{ field: 'months', text: 'soon', result: WHOLE_NUMBER_MESSAGE },
		{ field: 'months', text: '1.5', result: WHOLE_NUMBER_MESSAGE },
		{ field: 'months', text: '  ', result: null },
		{ field: 'date', text: '1444 11 11', result: WORD_MESSAGE },
		{ field: 'date', text: '"1444.11.11"', result: WORD_MESSAGE }
	])('refuses $field "$text" and queues nothing', ({ field, text, result }) => {
		const queue = new EditQueue();
		expect(pushStep(queue, projectScalarStep(queue, withTime, scalar(withTime, field), text))).toBe(result ?? '');
		expect(queue.serialize()).toEqual([]);
	});

	it.each([
		{ name: 'a present tier', index: 0, edit: { kind: 'insertStatement', file: GP_FILE, blockPath: [K, 'tier_0'], statement: 'on_upgraded = {\n}' } },
		{ name: 'an absent tier', index: 3, edit: { kind: 'insertStatement', file: GP_FILE, blockPath: [K], statement: 'tier_3 = { on_upgraded = {\n} }' } }
	])('adds on_upgraded to $name', ({ index, edit }) => {
		expect(addScriptBlockEdit(new EditQueue(), withTime, [`tier_${index}`, 'on_upgraded'])).toEqual(edit);
	});

	it('labels months as build months', () => {
		expect(withTime.scalars.map(scalarLabel).slice(0, 3)).toEqual(['date', 'build months', 'build_cost']);
	});
});

describe('containers inserted, then edited', () => {
	function type(queue: EditQueue, step: ReturnType<typeof projectScalarStep>) {
		expect(pushStep(queue, step)).toBe('');
	}

	it('typing on in months without a time block stays one insertion; a later change sets the inserted line', () => {
		const project = greatProject({}, null);
		const months = scalar(project, 'months');
		const queue = new EditQueue();
		type(queue, projectScalarStep(queue, project, months, '9'));
		type(queue, projectScalarStep(queue, project, months, '90'));
		expect(queue.serialize()).toEqual([{ kind: 'insertStatement', file: GP_FILE, blockPath: [K], statement: 'time = { months = 90 }' }]);
		expect(currentProjectScalar(queue.serialize(), project, months)).toBe('90');
		type(queue, renameProjectStep(project, 'Pharos'));
		type(queue, projectScalarStep(queue, project, months, '100'));
		expect(queue.serialize().at(-1)).toEqual({ kind: 'setScalar', file: GP_FILE, path: [K, 'time', 'months'], value: '100', quoted: false });
		expect(currentProjectScalar(queue.serialize(), project, months)).toBe('100');
		expect(queue.composites).toHaveLength(3);
	});

	it('an inserted tier takes the other amount into itself, and its months are set after', () => {
		const project = greatProject();
		const tier = project.tiers[1];
		const queue = new EditQueue();
		type(queue, tierScalarStep(queue, project, tier, tierScalar(project, 1, 'months'), '120'));
		type(queue, tierScalarStep(queue, project, tier, tierScalar(project, 1, 'factor'), '700'));
		type(queue, tierModifierStep(queue, project, tier, tierBlock(project, 1, 'province_modifiers'), [{ key: 'local_tax_modifier', value: '1' }]));
		type(queue, tierScalarStep(queue, project, tier, tierScalar(project, 1, 'months'), '60'));
		expect(queue.serialize()).toEqual([
			{ kind: 'insertStatement', file: GP_FILE, blockPath: [K], statement: 'tier_1 = { upgrade_time = { months = 120 } }' },
			{ kind: 'insertStatement', file: GP_FILE, blockPath: [K, 'tier_1'], statement: 'cost_to_upgrade = { factor = 700 }' },
			{ kind: 'insertStatement', file: GP_FILE, blockPath: [K, 'tier_1'], statement: 'province_modifiers = { local_tax_modifier = 1 }' },
			{ kind: 'setScalar', file: GP_FILE, path: [K, 'tier_1', 'upgrade_time', 'months'], value: '60', quoted: false }
		]);
		const edits = queue.serialize();
		expect(currentProjectScalar(edits, project, tierScalar(project, 1, 'months'))).toBe('60');
		expect(currentProjectScalar(edits, project, tierScalar(project, 1, 'factor'))).toBe('700');
		expect(currentProjectRows(edits, project, tierBlock(project, 1, 'province_modifiers'))).toEqual([{ key: 'local_tax_modifier', value: '1' }]);
		expect(currentProjectRows(edits, project, tierBlock(project, 1, 'area_modifier'))).toEqual([]);
	});

	it('a record read with its own pending insertion keeps that insertion when typing on replaces it', () => {
		const project = greatProject({}, null);
		const queue = new EditQueue();
		type(queue, projectScalarStep(queue, project, scalar(project, 'months'), '9'));
		// The section read again (another province and back): the record now shows the months present.
		const reread = greatProject({ raw: '{\n\ttime = { months = 9 }\n}' }, '9');
		type(queue, projectScalarStep(queue, reread, scalar(reread, 'months'), '12'));
		expect(queue.serialize()).toEqual([{ kind: 'insertStatement', file: GP_FILE, blockPath: [K], statement: 'time = { months = 12 }' }]);
	});

	it('undoing the insertion leaves the next change to insert again', () => {
		const project = greatProject({}, null);
		const queue = new EditQueue();
		type(queue, projectScalarStep(queue, project, scalar(project, 'months'), '9'));
		type(queue, renameProjectStep(project, 'Pharos'));
		queue.undo();
		queue.undo();
		type(queue, projectScalarStep(queue, project, scalar(project, 'months'), '10'));
		expect(queue.serialize()).toEqual([{ kind: 'insertStatement', file: GP_FILE, blockPath: [K], statement: 'time = { months = 10 }' }]);
	});

	it('shows the value as read when no edit names it, and ignores another project of the file', () => {
		const project = greatProject();
		const other: TypedEdit = { kind: 'insertStatement', file: GP_FILE, blockPath: ['other'], statement: 'time = { months = 1 }' };
		expect(currentProjectScalar([other], project, scalar(project, 'months'))).toBe('60');
	});
});

describe('createProjectStep', () => {
	const scaffold = {
		key: 'new_tower',
		file: 'common/great_projects/zz_rktoolkit_great_projects.txt',
		text: 'new_tower = {\n}',
		gfxFile: 'interface/zz_rktoolkit_gp_new_tower.gfx',
		gfxText: 'spriteTypes = {\n}\n',
		sourceSprite: null,
		locEntries: [
			{ key: 'new_tower', value: 'New Tower' },
			{ key: 'new_tower_desc', value: 'New Tower monument.' }
		]
	};
	const loc: TypedEdit[] = [
		{ kind: 'locOverride', key: 'new_tower', value: 'New Tower' },
		{ kind: 'locOverride', key: 'new_tower_desc', value: 'New Tower monument.' }
	];

	it.each([
		{
			name: 'a project file that exists',
			exists: true,
			first: { kind: 'appendText', file: scaffold.file, text: '\nnew_tower = {\n}\n' }
		},
		{ name: 'no project file yet', exists: false, first: { kind: 'createFile', file: scaffold.file, text: 'new_tower = {\n}\n' } }
	])('$name', ({ exists, first }) => {
		expect(createProjectStep(scaffold, scaffold.file, exists, false)).toEqual({
			label: 'Create great project new_tower',
			edits: [first, { kind: 'createFile', file: scaffold.gfxFile, text: scaffold.gfxText }, ...loc]
		});
	});

	it('adds to a sprite file of that name that is left, never replacing it', () => {
		expect(createProjectStep(scaffold, scaffold.file, true, true).edits[1]).toEqual({ kind: 'appendText', file: scaffold.gfxFile, text: `\n${scaffold.gfxText}\n` });
	});
});
