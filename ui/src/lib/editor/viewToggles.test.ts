// Tests of a view toggle: what its stored value does, and that only changes after loading are stored.
import { describe, expect, it } from 'vitest';
import { ViewToggle } from './viewToggles.svelte';

function toggleWith(stored: () => unknown) {
	const calls: [string, Record<string, unknown> | undefined][] = [];
	const toggle = new ViewToggle('straits', async <T>(command: string, args?: Record<string, unknown>) => {
		calls.push([command, args]);
		return (command === 'get_view_toggle' ? stored() : null) as T;
	});
	return { toggle, calls };
}

describe('ViewToggle', () => {
	it.each([
		{ name: 'a stored false turns it off', stored: () => false, on: false },
		{ name: 'a stored true keeps it on', stored: () => true, on: true },
		{ name: 'nothing stored keeps the default', stored: () => null, on: true },
		{
			name: 'a failure keeps the default',
			stored: () => {
				throw 'Failed to read setting view_toggle:straits: locked';
			},
			on: true
		}
	])('$name', async ({ stored, on }) => {
		const { toggle, calls } = toggleWith(stored);
		await toggle.load();
		expect(toggle.on).toBe(on);
		expect(calls).toEqual([['get_view_toggle', { key: 'straits' }]]);
	});

	it('stores changes only once loaded', async () => {
		const { toggle, calls } = toggleWith(() => null);
		toggle.flip();
		expect(calls).toEqual([]);
		await toggle.load();
		toggle.flip();
		expect(calls).toEqual([
			['get_view_toggle', { key: 'straits' }],
			['set_view_toggle', { key: 'straits', value: true }]
		]);
	});
});
