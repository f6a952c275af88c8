// Tests of the steps the Military & Unrest tab's mercenaries queue, driven through a real queue: the key a typed
// name gives and why it is refused, every action's edits, label and coalesceKey, and the values shown.
import { describe, expect, it } from 'vitest';
import { EditQueue } from '$lib/edits/EditQueue';
import type { TypedEdit } from '$lib/edits/typedEdit';
import { NUMBER_MESSAGE, WHOLE_NUMBER_MESSAGE, WORD_MESSAGE } from '$lib/kit/typedScript';
import { pendingEdits } from '../currentValues';
import { pushStep } from '../objectEdits';
import { MERC_FILE, mercenaryCompany } from './mercenaryCompany.fixture';
import {
	companyModifierStep,
	companyScalarStep,
	companySpritesStep,
	createCompanyStep,
	currentCompanyModifier,
	currentCompanyName,
	currentCompanyScalar,
	currentCompanySprites,
	deleteCompanyStep,
	mercenaryKeyFromName,
	newCompanyKey,
	renameCompanyStep
} from './mercenaryEdits';
import { MERCENARY_PROJECT_FILE, type MercenaryCompany } from './types';

const K = 'merc_old_guard';
const field = (company: MercenaryCompany, key: string) => company.scalars.find((scalar) => scalar.key === key)!;

describe('mercenaryKeyFromName', () => {
	it.each([
		{ name: 'Black Army', key: 'merc_black_army' },
		{ name: '  The Black  Army!  ', key: 'merc_the_black_army' },
		{ name: '   ', key: 'merc_company' },
		{ name: '!?', key: 'merc_company' },
		{ name: 'Merc Black Army', key: 'merc_black_army' },
		{ name: 'merc_black_army', key: 'merc_black_army' },
		// Only the whole prefix counts: "mercenaries" does not begin with merc_.
		{ name: 'Mercenaries', key: 'merc_mercenaries' },
		{ name: '7 Swords', key: 'merc_7_swords' }
	])('"$name" gives $key', ({ name, key }) => {
		expect(mercenaryKeyFromName(name)).toBe(key);
	});
});

describe('newCompanyKey', () => {
	const listed = [mercenaryCompany()];
	it.each([
		{ name: 'Black Army', fileKeys: [], result: { key: 'merc_black_army' } },
		{ name: 'Old Guard', fileKeys: [], result: { error: `A company named "${K}" already exists here.` } },
		{ name: 'Black Army', fileKeys: ['merc_black_army'], result: { error: 'A company named "merc_black_army" already exists.' } }
	])('"$name" with file keys $fileKeys', ({ name, fileKeys, result }) => {
		expect(newCompanyKey(name, listed, new Set(fileKeys))).toEqual(result);
	});
});

describe('the steps of one action', () => {
	const company = mercenaryCompany();
	const written = mercenaryCompany({
		sprites: 'westerngfx_sprite_pack',
		spritesPresent: true,
		modifier: { name: 'modifier', present: true, flat: true, rows: [{ key: 'land_morale', value: '0.05' }] }
	});
	const morale = [{ key: 'land_morale', value: '0.1' }];

	it.each<{ name: string; step: (queue: EditQueue) => ReturnType<typeof companyScalarStep>; label: string; coalesceKey: string; edits: TypedEdit[] }>([
		{
			name: 'renaming',
			step: () => renameCompanyStep(company, 'Old Guard of Kyiv'),
			label: `Rename ${K}`,
			coalesceKey: `mcname:${K}`,
			edits: [{ kind: 'locOverride', key: K, value: 'Old Guard of Kyiv' }]
		},
		{
			name: 'a present number',
			step: (queue) => companyScalarStep(queue, company, field(company, 'cavalry_cap'), '6'),
			label: `Edit cavalry_cap of ${K}`,
			coalesceKey: `mcsc:${MERC_FILE}:${K}:cavalry_cap`,
			edits: [{ kind: 'setScalar', file: MERC_FILE, path: [K, 'cavalry_cap'], value: '6', quoted: false }]
		},
		{
			name: 'an absent number',
			step: (queue) => companyScalarStep(queue, company, field(company, 'cost_modifier'), '1.5'),
			label: `Edit cost_modifier of ${K}`,
			coalesceKey: `mcsc:${MERC_FILE}:${K}:cost_modifier`,
			edits: [{ kind: 'insertStatement', file: MERC_FILE, blockPath: [K], statement: 'cost_modifier = 1.5' }]
		},
		{
			name: 'an absent toggle',
			step: (queue) => companyScalarStep(queue, company, field(company, 'counts_towards_force_limit'), 'yes'),
			label: `Edit counts_towards_force_limit of ${K}`,
			coalesceKey: `mcsc:${MERC_FILE}:${K}:counts_towards_force_limit`,
			edits: [{ kind: 'insertStatement', file: MERC_FILE, blockPath: [K], statement: 'counts_towards_force_limit = yes' }]
		},
		{
			name: 'an absent text, written bare',
			step: (queue) => companyScalarStep(queue, company, field(company, 'mercenary_desc_key'), 'FREE_OF_ARMY'),
			label: `Edit mercenary_desc_key of ${K}`,
			coalesceKey: `mcsc:${MERC_FILE}:${K}:mercenary_desc_key`,
			edits: [{ kind: 'insertStatement', file: MERC_FILE, blockPath: [K], statement: 'mercenary_desc_key = FREE_OF_ARMY' }]
		},
		{
			name: 'sprites without a block',
			step: (queue) => companySpritesStep(queue, company, '  westerngfx_sprite_pack   easterngfx_sprite_pack '),
			label: `Edit sprites of ${K}`,
			coalesceKey: `mcsprites:${MERC_FILE}:${K}`,
			edits: [{ kind: 'insertStatement', file: MERC_FILE, blockPath: [K], statement: 'sprites = { westerngfx_sprite_pack easterngfx_sprite_pack }' }]
		},
		{
			name: 'sprites of a block',
			step: (queue) => companySpritesStep(queue, written, 'easterngfx_sprite_pack'),
			label: `Edit sprites of ${K}`,
			coalesceKey: `mcsprites:${MERC_FILE}:${K}`,
			edits: [{ kind: 'setBlock', file: MERC_FILE, path: [K, 'sprites'], value: 'easterngfx_sprite_pack' }]
		},
		{
			name: 'a modifier without a block',
			step: (queue) => companyModifierStep(queue, company, morale),
			label: `Edit modifier of ${K}`,
			coalesceKey: `mcmod:${MERC_FILE}:${K}:modifier`,
			edits: [{ kind: 'insertStatement', file: MERC_FILE, blockPath: [K], statement: 'modifier = { land_morale = 0.1 }' }]
		},
		{
			name: 'a modifier block',
			step: (queue) => companyModifierStep(queue, written, morale),
			label: `Edit modifier of ${K}`,
			coalesceKey: `mcmod:${MERC_FILE}:${K}:modifier`,
			edits: [{ kind: 'setBlock', file: MERC_FILE, path: [K, 'modifier'], value: 'land_morale = 0.1' }]
		}
	])('$name', ({ step, label, coalesceKey, edits }) => {
		expect(step(new EditQueue())).toEqual({ label, coalesceKey, edits });
	});

	it.each([
		{ key: 'cavalry_cap', text: 'four', result: WHOLE_NUMBER_MESSAGE },
		{ key: 'cost_modifier', text: '1,5', result: NUMBER_MESSAGE },
		{ key: 'cost_modifier', text: '', result: null },
		{ key: 'mercenary_desc_key', text: 'two words', result: WORD_MESSAGE }
	])('refuses $key "$text" and queues nothing', ({ key, text, result }) => {
		const queue = new EditQueue();
		expect(pushStep(queue, companyScalarStep(queue, company, field(company, key), text))).toBe(result ?? '');
		expect(queue.serialize()).toEqual([]);
	});

	it('refuses sprites that are no script words', () => {
		const queue = new EditQueue();
		expect(pushStep(queue, companySpritesStep(queue, company, 'a "b"'))).toBe(WORD_MESSAGE);
		expect(queue.serialize()).toEqual([]);
	});

	it('deleting removes the whole block', () => {
		expect(deleteCompanyStep(company)).toEqual({ label: `Delete company ${K}`, edits: [{ kind: 'removeStatement', file: MERC_FILE, blockPath: [], key: K }] });
	});
});

describe('typing on and the values shown', () => {
	it('an absent value typed twice stays one insertion, a later change sets its line, and the editor shows the last', () => {
		const company = mercenaryCompany();
		const cost = field(company, 'cost_modifier');
		const queue = new EditQueue();
		pushStep(queue, companyScalarStep(queue, company, cost, '1'));
		pushStep(queue, companyScalarStep(queue, company, cost, '1.25'));
		expect(queue.serialize()).toEqual([{ kind: 'insertStatement', file: MERC_FILE, blockPath: [K], statement: 'cost_modifier = 1.25' }]);
		expect(currentCompanyScalar(pendingEdits(queue.serialize()), company, cost)).toBe('1.25');
		queue.push(renameCompanyStep(company, 'Guard'));
		pushStep(queue, companyScalarStep(queue, company, cost, '2'));
		expect(queue.serialize().at(-1)).toEqual({ kind: 'setScalar', file: MERC_FILE, path: [K, 'cost_modifier'], value: '2', quoted: false });
		const pending = pendingEdits(queue.serialize());
		expect(currentCompanyScalar(pending, company, cost)).toBe('2');
		expect(currentCompanyName(pending, company)).toBe('Guard');
	});

	it('a record read with its own pending insertion keeps that insertion when typing on replaces it', () => {
		const company = mercenaryCompany();
		const queue = new EditQueue();
		pushStep(queue, companyScalarStep(queue, company, field(company, 'cost_modifier'), '1'));
		// Read again (another province and back): the record shows the line the pending insertion writes.
		const reread = mercenaryCompany({ scalars: company.scalars.map((scalar) => (scalar.key === 'cost_modifier' ? { ...scalar, present: true, value: '1' } : scalar)) });
		pushStep(queue, companyScalarStep(queue, reread, field(reread, 'cost_modifier'), '3'));
		expect(queue.serialize()).toEqual([{ kind: 'insertStatement', file: MERC_FILE, blockPath: [K], statement: 'cost_modifier = 3' }]);
	});

	it('shows the inserted sprites and modifier rows, which seed the row editor', () => {
		const company = mercenaryCompany();
		const queue = new EditQueue();
		pushStep(queue, companySpritesStep(queue, company, 'a_pack b_pack'));
		pushStep(queue, companyModifierStep(queue, company, [{ key: 'land_morale', value: '0.1' }]));
		const pending = pendingEdits(queue.serialize());
		expect(currentCompanySprites(pending, company)).toBe('a_pack b_pack');
		expect(currentCompanyModifier(pending, company)).toEqual([{ key: 'land_morale', value: '0.1' }]);
	});

	it('shows the values as read without edits, the key standing in for no name', () => {
		const company = mercenaryCompany({ nameLoc: null, sprites: 'x_pack', spritesPresent: true });
		const pending = pendingEdits([]);
		expect([currentCompanyName(pending, company), currentCompanySprites(pending, company), currentCompanyScalar(pending, company, field(company, 'cavalry_cap'))]).toEqual(['', 'x_pack', '4']);
	});
});

describe('createCompanyStep', () => {
	const scaffold = { key: 'merc_black_army', file: MERCENARY_PROJECT_FILE, text: 'merc_black_army = {\n}', locEntries: [{ key: 'merc_black_army', value: 'Merc Black Army' }] };
	it.each([
		{ exists: true, first: { kind: 'appendText', file: MERCENARY_PROJECT_FILE, text: '\nmerc_black_army = {\n}\n' } },
		{ exists: false, first: { kind: 'createFile', file: MERCENARY_PROJECT_FILE, text: 'merc_black_army = {\n}\n' } }
	])('with the project file there: $exists', ({ exists, first }) => {
		expect(createCompanyStep(scaffold, MERCENARY_PROJECT_FILE, exists)).toEqual({
			label: 'Create company merc_black_army',
			edits: [first, { kind: 'locOverride', key: 'merc_black_army', value: 'Merc Black Army' }]
		});
	});
});
