import { describe, expect, it, vi } from 'vitest';
import { EditQueue } from '$lib/edits/EditQueue';
import { REGION_FILE, regionData } from './colonialData.fixture';
import { ColonialState } from './colonialState.svelte';

const NORTH_ISSUE = { severity: 'warning', message: 'colonial_north lists water', jump: { kind: 'colonial_region', id: 'colonial_north' } };
const PROVINCE_ISSUE = { severity: 'error', message: 'Province 3 is in two regions', jump: { kind: 'province', id: 3 } };

describe('ColonialState', () => {
	it.each([
		['colonial_regions', true],
		['trade_companies', true],
		['trade_nodes', false]
	])('holds the side loads of the %s mode: %s', (mode, held) => {
		const colonial = new ColonialState(vi.fn() as never, new EditQueue());
		colonial.shown(mode, { colonialData: regionData(), issues: [NORTH_ISSUE, { nonsense: 1 }] });
		expect([colonial.base !== null, colonial.kind, colonial.issues]).toEqual([held, held ? mode : null, held ? [NORTH_ISSUE] : []]);
	});

	it('owns a province by the first set after the pending edits, and follows undo', () => {
		const queue = new EditQueue();
		const colonial = new ColonialState(vi.fn() as never, queue);
		colonial.shown('colonial_regions', { colonialData: regionData(), issues: [] });
		expect(colonial.owners?.get(3)).toBe('colonial_north');
		queue.push({ label: 'Remove', edits: [{ kind: 'removeId', file: REGION_FILE, listPath: ['colonial_north', 'provinces'], id: '3' }] });
		expect(colonial.owners?.get(3)).toBe('colonial_south');
		queue.undo();
		expect(colonial.owners?.get(3)).toBe('colonial_north');
	});

	it('lists the selected set’s issues while one is selected, all while none is', () => {
		const colonial = new ColonialState(vi.fn() as never, new EditQueue());
		colonial.shown('colonial_regions', { colonialData: regionData(), issues: [NORTH_ISSUE, PROVINCE_ISSUE] });
		expect(colonial.panelIssues).toEqual([NORTH_ISSUE, PROVINCE_ISSUE]);
		colonial.selected = 'colonial_north';
		expect(colonial.panelIssues).toEqual([NORTH_ISSUE]);
		colonial.selected = 'colonial_south';
		expect(colonial.panelIssues).toEqual([]);
	});

	it('after a save reads the kind again and runs its checks without a date; a failed check lists nothing', async () => {
		const fresh = { ...regionData(), entries: [] };
		const invoke = vi.fn((command: string) => (command === 'get_colonial_data' ? Promise.resolve(fresh) : Promise.reject('Command validate not found')));
		const colonial = new ColonialState(invoke as never, new EditQueue());
		colonial.shown('trade_companies', { colonialData: regionData(), issues: [NORTH_ISSUE] });
		const onfresh = vi.fn();
		await colonial.afterSave('/game', '/mod', onfresh);
		expect([colonial.base, colonial.issues]).toEqual([fresh, []]);
		expect(onfresh.mock.calls).toEqual([[fresh]]);
		expect(invoke.mock.calls).toEqual([
			['get_colonial_data', { kind: 'trade_companies', installPath: '/game', modPath: '/mod' }],
			['validate', { installPath: '/game', modPath: '/mod', domain: 'trade_companies' }]
		]);
	});

	it('keeps what it holds when the reload fails', async () => {
		const queue = new EditQueue();
		const colonial = new ColonialState(vi.fn(() => Promise.reject('Base game not found: /game')) as never, queue);
		colonial.shown('colonial_regions', { colonialData: regionData(), issues: [NORTH_ISSUE] });
		queue.push({ label: 'Add', edits: [{ kind: 'addId', file: REGION_FILE, listPath: ['colonial_south', 'provinces'], id: '9' }] });
		const saving = colonial.afterSave('/game', '/mod');
		queue.clear();
		await saving;
		expect(colonial.base?.entries[1].provinces).toEqual([3, 4, 9]);
		expect(colonial.issues).toEqual([NORTH_ISSUE]);
	});
});
