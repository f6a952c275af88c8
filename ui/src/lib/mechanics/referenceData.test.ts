// Tests of the mechanics window's reference data: what each command's answer becomes, and a failing command
// giving the window's error while the other lists still arrive.
import { describe, expect, it } from 'vitest';
import type { Invoke } from '$lib/host';
import { DISASTERS } from './mechanicRecords.fixture';
import { readMechanicReference } from './referenceData';

const ANSWERS: Record<string, (args: Record<string, unknown>) => unknown> = {
	get_mechanic_families: () => [DISASTERS],
	get_known_modifiers: () => [{ key: 'global_tax_modifier', kind: 'percent' }, { key: 7 }],
	get_known_triggers: () => [{ key: 'always', argKind: 'bool', displayName: 'Always' }],
	get_known_effects: () => [],
	list_countries: () => [{ tag: 'SWE', name: 'Sweden', color: [0, 0, 255] }, { tag: 'DAN', name: '' }],
	get_registry: (args) => [{ key: `${args.name}_one`, name: `One of ${args.name}`, sourceFile: 'x.txt', raw: {} }]
};

function answering(failing: string[]): { invoke: Invoke; calls: [string, Record<string, unknown>][] } {
	const calls: [string, Record<string, unknown>][] = [];
	const invoke = (async (command: string, args: Record<string, unknown> = {}) => {
		calls.push([command, args]);
		if (failing.includes(command) || failing.includes(`${command}:${args.name}`)) throw `${command} failed`;
		return ANSWERS[command](args);
	}) as Invoke;
	return { invoke, calls };
}

describe('readMechanicReference', () => {
	it('turns every answer into what the editor offers', async () => {
		const { invoke, calls } = answering([]);
		const { reference, error } = await readMechanicReference(invoke, '/game', '/mod');
		expect(error).toBeNull();
		expect(reference.families.map((family) => family.id)).toEqual(['disasters']);
		expect(reference.known).toEqual([{ key: 'global_tax_modifier', label: 'Global tax modifier', kind: 'percent' }]);
		expect(reference.triggers.map((keyword) => keyword.key)).toEqual(['always']);
		expect(reference.countries).toEqual([
			{ key: 'SWE', label: 'Sweden', swatch: 'rgb(0, 0, 255)' },
			{ key: 'DAN', label: 'DAN' }
		]);
		expect(Object.keys(reference.pickerItems)).toEqual(['building', 'trade_good', 'subject_type', 'wargoal_type', 'peace_treaty']);
		expect(reference.pickerItems.wargoal_type).toEqual([{ key: 'wargoal_types_one', label: 'One of wargoal_types' }]);
		expect(calls.filter(([command]) => command === 'get_registry').map(([, args]) => args)).toContainEqual({
			name: 'peace_treaties',
			installPath: '/game',
			modPath: '/mod'
		});
	});

	it.each([
		{ failing: ['get_known_effects'], error: 'get_known_effects failed' },
		{ failing: ['get_registry:subject_types', 'list_countries'], error: 'list_countries failed' }
	])('reports a failure of $failing and keeps the other lists', async ({ failing, error }) => {
		const { invoke } = answering(failing);
		const answer = await readMechanicReference(invoke, '/game', null);
		expect(answer.error).toBe(error);
		expect(answer.reference.families.map((family) => family.id)).toEqual(['disasters']);
		expect(answer.reference.pickerItems.building).toHaveLength(1);
	});
});
