import { describe, expect, it, vi } from 'vitest';
import { EditQueue } from '$lib/edits/EditQueue';
import { AREA_FILE, smallNetwork } from './geographyModel.fixture';
import { GeographyState } from './geographyState.svelte';

const ISSUE = { severity: 'warning', message: 'Area c has no region', jump: { kind: 'area', id: 'c' } };

describe('GeographyState', () => {
	it.each([
		['areas', true],
		['regions', true],
		['political', false]
	])('holds the side loads of the %s mode: %s', (mode, held) => {
		const geography = new GeographyState(vi.fn() as never, new EditQueue());
		geography.shown(mode, { geoNetwork: smallNetwork(), issues: [ISSUE, { nonsense: 1 }] });
		expect([geography.base !== null, geography.issues]).toEqual([held, held ? [ISSUE] : []]);
	});

	it('follows the queue in its working network', () => {
		const queue = new EditQueue();
		const geography = new GeographyState(vi.fn() as never, queue);
		geography.shown('areas', { geoNetwork: smallNetwork(), issues: [] });
		queue.push({ label: 'Add', edits: [{ kind: 'addId', file: AREA_FILE, listPath: ['c'], id: '9' }] });
		expect(geography.memberships?.provinceArea.get(9)).toBe('c');
		queue.undo();
		expect(geography.memberships?.provinceArea.get(9)).toBeUndefined();
	});

	it('after a save shows the saved edits until the network is read again, and keeps it when that fails', async () => {
		const queue = new EditQueue();
		const invoke = vi.fn(() => Promise.reject('Base game not found: /game'));
		const geography = new GeographyState(invoke as never, queue);
		geography.shown('areas', { geoNetwork: smallNetwork(), issues: [ISSUE] });
		queue.push({ label: 'Add', edits: [{ kind: 'addId', file: AREA_FILE, listPath: ['c'], id: '9' }] });
		const saving = geography.afterSave('/game', '/mod', null);
		queue.clear();
		await saving;
		expect(geography.base?.areas.find((a) => a.key === 'c')?.provinces).toEqual([4, 9]);
		expect(geography.issues).toEqual([ISSUE]);
	});

	it('after a save takes the fresh network and issues', async () => {
		const fresh = { ...smallNetwork(), areas: [] };
		const invoke = vi.fn((command: string) => Promise.resolve(command === 'get_geo_network' ? fresh : []));
		const geography = new GeographyState(invoke as never, new EditQueue());
		geography.shown('regions', { geoNetwork: smallNetwork(), issues: [ISSUE] });
		const onfresh = vi.fn();
		await geography.afterSave('/game', '/mod', '1444.11.11', onfresh);
		expect([geography.base, geography.issues]).toEqual([fresh, []]);
		expect(onfresh.mock.calls).toEqual([[fresh]]);
		expect(invoke.mock.calls.at(-1)).toEqual(['validate', { installPath: '/game', modPath: '/mod', date: '1444.11.11', domain: 'areas' }]);
	});
});
