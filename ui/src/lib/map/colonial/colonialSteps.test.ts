import { describe, expect, it } from 'vitest';
import { EditQueue } from '$lib/edits/EditQueue';
import { applyPendingColonialEdits } from './colonialEdits';
import { colonialEntry, REGION_FILE, regionData } from './colonialData.fixture';
import { addRowStep, addRuleStep, colorPending, colorStep, colonialTarget, moveRuleStep, valueStep } from './colonialSteps';

const target = (over = {}) => ({ entry: colonialEntry('colonial_north', over), file: REGION_FILE });

describe('colonial panel steps', () => {
	it('names a new rule KEY_Name3_2 when KEY_Name3 is taken', () => {
		const step = addRuleStep(target({ names: regionData().entries[0].names.map((rule, i) => ({ ...rule, name_key: ['COLONIAL_NORTH_Name1', 'COLONIAL_NORTH_Name3'][i] })) }), 'North');
		expect(step.edits).toEqual([
			{ kind: 'insertStatement', file: REGION_FILE, blockPath: ['colonial_north'], statement: 'names = {\n\tname = "COLONIAL_NORTH_Name3_2"\n}' },
			{ kind: 'locOverride', key: 'COLONIAL_NORTH_Name3_2', value: 'North' }
		]);
	});

	it.each([
		[2.6, null, { kind: 'insertStatement', file: REGION_FILE, blockPath: ['colonial_north'], statement: 'native_size = 3' }],
		[-1, 5, { kind: 'setScalar', file: REGION_FILE, path: ['colonial_north', 'native_size'], value: '0', quoted: false }],
		[Number.NaN, 5, { kind: 'setScalar', file: REGION_FILE, path: ['colonial_north', 'native_size'], value: '0', quoted: false }]
	])('writes native_size %s (had %s) as a whole number of at least 0', (typed, had, edit) => {
		const step = valueStep(target({ native_size: had }), 'native_size', typed);
		expect(step).toEqual({ label: 'Set native_size of colonial_north', coalesceKey: 'cols:colonial_north:native_size', edits: [edit] });
	});

	it('leaves one step, an insert with the second colour, after picking twice for a set without its own colour', () => {
		const queue = new EditQueue();
		const data = regionData();
		data.entries[0].has_color = false;
		for (const color of [
			[1, 2, 3],
			[4, 5, 6]
		] as const) {
			const shown = applyPendingColonialEdits(data, queue.serialize());
			queue.push(colorStep(colonialTarget(shown, shown.entries[0]), [...color]));
		}
		expect(queue.composites).toHaveLength(1);
		expect(queue.serialize()).toEqual([{ kind: 'insertStatement', file: REGION_FILE, blockPath: ['colonial_north'], statement: 'color = { 4 5 6 }' }]);
		const shown = applyPendingColonialEdits(data, queue.serialize()).entries[0];
		expect([shown.color, shown.has_color]).toEqual([[10, 20, 30], false]);
		expect(colorPending(queue.serialize(), colonialTarget(data, data.entries[0]))).toBe(true);
	});

	it('moves rule 1 up by swapping the inner texts, triggers with them', () => {
		const step = moveRuleStep(colonialTarget(regionData(), regionData().entries[0]), 1, -1);
		expect(step?.edits).toEqual([
			{ kind: 'setBlock', file: REGION_FILE, path: ['colonial_north', 'names#1'], value: ' trigger = { tag = AAA } name = NORTH_Name1 ' },
			{ kind: 'setBlock', file: REGION_FILE, path: ['colonial_north', 'names#0'], value: ' name = NORTH_Name3 ' }
		]);
		const shown = applyPendingColonialEdits(regionData(), step!.edits).entries[0];
		expect(shown.names.map((rule) => [rule.name_key, rule.has_trigger])).toEqual([
			['NORTH_Name3', false],
			['NORTH_Name1', true]
		]);
	});

	it.each([
		['the first rule up', 0, -1],
		['the last rule down', 1, 1]
	] as const)('does not move %s', (_name, index, by) => {
		expect(moveRuleStep(colonialTarget(regionData(), regionData().entries[0]), index, by)).toBeNull();
	});

	it('does not move a rule whose block was not located, nor onto one', () => {
		const data = regionData();
		data.entries[0].names[1].raw = '';
		const entry = colonialTarget(data, data.entries[0]);
		expect([moveRuleStep(entry, 0, 1), moveRuleStep(entry, 1, -1)]).toEqual([null, null]);
	});

	it('adds a row only when the table lacks it', () => {
		const entry = colonialTarget(regionData(), regionData().entries[0]);
		expect(addRowStep(entry, 'trade_goods', 'fur')).toBeNull();
		expect(addRowStep(entry, 'trade_goods', 'gold')?.edits).toEqual([
			{ kind: 'insertStatement', file: REGION_FILE, blockPath: ['colonial_north', 'trade_goods'], statement: 'gold = 1' }
		]);
	});

	it('sends a set made since the last save to the project file', () => {
		const data = regionData();
		expect(colonialTarget(data, { ...data.entries[0], source_file: '' }).file).toBe(data.project_file);
	});
});
