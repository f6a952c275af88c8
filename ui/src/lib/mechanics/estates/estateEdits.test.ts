// Tests of the estate editor's change table through a real queue: typing into a value the estate lacks keeps
// one step inserting the last value, a toggle inserts "yes", a colour channel is held to 0..255 and an estate
// without a colour gets the colour block inserted from grey, an absent modifier block is inserted and a present
// one set, a strip icon is a whole number, and a privilege's sprite is written bare.
import { describe, expect, it } from 'vitest';
import { EditQueue } from '$lib/edits/EditQueue';
import { WHOLE_NUMBER_MESSAGE } from '$lib/kit/typedScript';
import { currentColor, currentScalar, pendingEdits } from '../currentValues';
import { colorStep, descriptionStep, iconStep, modifierBlockStep, pushStep, renameStep, scalarStep } from '../objectEdits';
import { kindRow } from './estateKinds';
import { estateAsMechanic, estateFamily, stripFrame, stripIndexField } from './estateMechanic';
import { CLERGY, LEVIES, NOBLES } from './estateRecords.fixture';
import type { EstateObject } from './estateTypes';

const field = (obj: EstateObject, key: string) => estateAsMechanic(obj).scalars.find((scalar) => scalar.key === key)!;

describe('the estate editor through a queue', () => {
	it('typing 5 then 50 into an absent value leaves one step inserting 50', () => {
		const queue = new EditQueue();
		const obj = estateAsMechanic(CLERGY);
		for (const text of ['5', '50']) pushStep(queue, scalarStep(queue, obj, field(CLERGY, 'base_influence'), text));
		expect(queue.composites).toEqual([
			{
				label: 'Edit base_influence of estate_church',
				coalesceKey: `estsc:${CLERGY.file}:estate_church:base_influence`,
				edits: [{ kind: 'insertStatement', file: CLERGY.file, blockPath: ['estate_church'], statement: 'base_influence = 50' }]
			}
		]);
		expect(currentScalar(pendingEdits(queue.serialize()), obj, field(CLERGY, 'base_influence'))).toBe('50');
	});

	it('a present value is set bare, and a toggle of an absent flag inserts yes', () => {
		const present = { ...NOBLES, scalars: NOBLES.scalars.map((scalar) => (scalar.key === 'base_influence' ? { ...scalar, present: true, value: '10' } : scalar)) };
		const queue = new EditQueue();
		pushStep(queue, scalarStep(queue, estateAsMechanic(present), field(present, 'base_influence'), '12.5'));
		pushStep(queue, scalarStep(queue, estateAsMechanic(present), field(present, 'contributes_to_curia_treasury'), 'yes'));
		expect(queue.serialize()).toEqual([
			{ kind: 'setScalar', file: NOBLES.file, path: ['estate_nobles', 'base_influence'], value: '12.5', quoted: false },
			{ kind: 'insertStatement', file: NOBLES.file, blockPath: ['estate_nobles'], statement: 'contributes_to_curia_treasury = yes' }
		]);
	});

	const colours: { name: string; obj: EstateObject; channel: 0 | 1 | 2; text: string; edit: object; shown: number[] }[] = [
		{
			name: 'a colour read is set, 300 held to 255',
			obj: { ...NOBLES, raw: '{\n\tcolor = { 40 60 200 }\n}' },
			channel: 0,
			text: '300',
			edit: { kind: 'setBlock', file: NOBLES.file, path: ['estate_nobles', 'color'], value: '255 60 200' },
			shown: [255, 60, 200]
		},
		{
			name: 'an estate without a colour gets the block inserted, from grey',
			obj: CLERGY,
			channel: 2,
			text: '7.9',
			edit: { kind: 'insertStatement', file: CLERGY.file, blockPath: ['estate_church'], statement: 'color = { 128 128 7 }' },
			shown: [128, 128, 7]
		}
	];
	it.each(colours)('$name', ({ obj, channel, text, edit, shown }) => {
		const queue = new EditQueue();
		const mechanic = estateAsMechanic(obj);
		pushStep(queue, colorStep(queue, estateFamily(kindRow('estate')), mechanic, channel, text));
		expect(queue.serialize()).toEqual([edit]);
		expect(currentColor(pendingEdits(queue.serialize()), mechanic)).toEqual(shown);
	});

	it('an absent modifier block is inserted, a present one set', () => {
		const withBlock = {
			...NOBLES,
			modifierBlocks: NOBLES.modifierBlocks.map((block) => (block.name === 'country_modifier_happy' ? { ...block, present: true, rows: [{ key: 'a', value: '1' }] } : block))
		};
		const mechanic = estateAsMechanic(withBlock);
		const queue = new EditQueue();
		pushStep(queue, modifierBlockStep(queue, mechanic, mechanic.modifierBlocks[0], [{ key: 'a', value: '2' }]));
		pushStep(queue, modifierBlockStep(queue, mechanic, mechanic.modifierBlocks[1], [{ key: 'global_tax_modifier', value: '0.1' }]));
		expect(queue.serialize()).toEqual([
			{ kind: 'setBlock', file: NOBLES.file, path: ['estate_nobles', 'country_modifier_happy'], value: 'a = 2' },
			{ kind: 'insertStatement', file: NOBLES.file, blockPath: ['estate_nobles'], statement: 'country_modifier_neutral = { global_tax_modifier = 0.1 }' }
		]);
	});

	it('a strip icon is a whole number; a sprite icon is written bare', () => {
		const queue = new EditQueue();
		const estate = estateAsMechanic(NOBLES);
		expect(scalarStep(queue, estate, stripIndexField(NOBLES), '1.5')).toBe(WHOLE_NUMBER_MESSAGE);
		pushStep(queue, scalarStep(queue, estate, stripIndexField(NOBLES), '4'));
		pushStep(queue, iconStep(queue, estateAsMechanic(LEVIES), 'privilege_royal'));
		expect(queue.serialize()).toEqual([
			{ kind: 'setScalar', file: NOBLES.file, path: ['estate_nobles', 'icon'], value: '4', quoted: false },
			{ kind: 'setScalar', file: LEVIES.file, path: ['estate_nobles_levies', 'icon'], value: 'privilege_royal', quoted: false }
		]);
	});
});

describe("the estate editor's coalesceKeys", () => {
	const queue = new EditQueue();
	const estate = estateAsMechanic(NOBLES);
	const file = NOBLES.file;
	it.each([
		{ step: 'rename', made: () => renameStep(estate, 'Lords'), key: 'estname:estate_nobles' },
		{ step: 'description', made: () => descriptionStep(estate, 'The lords.'), key: 'estdesc:estate_nobles_desc' },
		{ step: 'colour', made: () => colorStep(queue, estateFamily(kindRow('estate')), estate, 0, '9'), key: `estcolor:${file}:estate_nobles` },
		{ step: 'modifier block', made: () => modifierBlockStep(queue, estate, estate.modifierBlocks[0], [{ key: 'a', value: '1' }]), key: `estmod:${file}:estate_nobles:${estate.modifierBlocks[0].name}` },
		{ step: 'value', made: () => scalarStep(queue, estate, field(NOBLES, 'base_influence'), '3'), key: `estsc:${file}:estate_nobles:base_influence` }
	])('$step: $key', ({ made, key }) => {
		const step = made();
		expect(typeof step === 'object' && step !== null ? step.coalesceKey : step).toBe(key);
	});
});

describe('stripFrame', () => {
	it.each([
		{ icon: '3', frame: 3 },
		{ icon: '-2', frame: 0 },
		{ icon: null, frame: 0 },
		{ icon: 'x', frame: 0 }
	])('$icon is frame $frame', ({ icon, frame }) => {
		expect(stripFrame(icon)).toBe(frame);
	});
});
