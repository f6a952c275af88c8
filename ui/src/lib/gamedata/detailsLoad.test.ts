// Tests of the details read: the latest request wins whatever order the answers come in, and a failure keeps
// the details shown.
import { describe, expect, it } from 'vitest';
import { uppsala } from './provinceDetails.fixture';
import { DetailsLoad, readProvinceDetails, type ProvinceRequest } from './detailsLoad.svelte';

const request = (id: number, date: string | null = null): ProvinceRequest => ({ installPath: '/i', modPath: '/m', id, date });

function deferredInvoke() {
	const pending: { command: string; args: Record<string, unknown>; settle: (ok: boolean, value: unknown) => void }[] = [];
	const invoke = <T>(command: string, args: Record<string, unknown> = {}) =>
		new Promise<T>((resolve, reject) =>
			pending.push({ command, args, settle: (ok, value) => (ok ? resolve(value as T) : reject(value)) })
		);
	return { invoke, pending };
}

describe('DetailsLoad', () => {
	it('asks with the paths, id and date, and drops an older answer that arrives later', async () => {
		const { invoke, pending } = deferredInvoke();
		const load = new DetailsLoad(readProvinceDetails, invoke);
		const first = load.load(request(1), 0);
		const second = load.load(request(2, '1500.1.1'), 3);
		expect(pending.map((call) => [call.command, call.args])).toEqual([
			['get_province_details', request(1)],
			['get_province_details', request(2, '1500.1.1')]
		]);
		pending[1].settle(true, { ...uppsala(), id: 2 });
		await second;
		pending[0].settle(true, uppsala());
		await first;
		expect([load.details?.id, load.date, load.savedCount, load.error]).toEqual([2, '1500.1.1', 3, null]);
	});

	it('keeps the details after a failed read and shows its text; an older failure is dropped', async () => {
		const { invoke, pending } = deferredInvoke();
		const load = new DetailsLoad(readProvinceDetails, invoke);
		const first = load.load(request(1), 0);
		pending[0].settle(true, uppsala());
		await first;
		const stale = load.load(request(1, 'x'), 0);
		const latest = load.load(request(1, 'y'), 0);
		pending[2].settle(false, 'Invalid date: y');
		pending[1].settle(false, 'Invalid date: x');
		await Promise.all([stale, latest]);
		expect([load.details?.id, load.date, load.error]).toEqual([1, null, 'Invalid date: y']);
	});
});
