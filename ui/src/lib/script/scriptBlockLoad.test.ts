// Tests of the block fetch: the latest request wins whatever order the answers come in.
import { describe, expect, it } from 'vitest';
import type { ParsedBlock } from './scriptBlock';
import { ScriptBlockLoad, type ScriptBlockRequest } from './scriptBlockLoad.svelte';

const block = (raw: string): ParsedBlock => ({ nodes: [], raw, span: [0, raw.length] });
const request = (file: string): ScriptBlockRequest => ({ installPath: '/i', modPath: null, file, path: ['t'], edits: [] });

function deferredInvoke() {
	const pending: { args: Record<string, unknown>; settle: (ok: boolean, value: unknown) => void }[] = [];
	const invoke = <T>(_command: string, args: Record<string, unknown> = {}) =>
		new Promise<T>((resolve, reject) => pending.push({ args, settle: (ok, value) => (ok ? resolve(value as T) : reject(value)) }));
	return { invoke, pending };
}

describe('ScriptBlockLoad', () => {
	it('drops an older answer that arrives after the newer one', async () => {
		const { invoke, pending } = deferredInvoke();
		const load = new ScriptBlockLoad(invoke);
		const first = load.load(request('a.txt'));
		const second = load.load(request('b.txt'));
		pending[1].settle(true, block('{ b }'));
		await second;
		pending[0].settle(true, block('{ a }'));
		await first;
		expect(load.block?.raw).toBe('{ b }');
		expect(load.answered).toBe(true);
	});

	it('drops an older failure too, and shows the latest failure as its text', async () => {
		const { invoke, pending } = deferredInvoke();
		const load = new ScriptBlockLoad(invoke);
		const first = load.load(request('a.txt'));
		const second = load.load(request('b.txt'));
		pending[1].settle(true, block('{ b }'));
		pending[0].settle(false, 'File not found: a.txt');
		await Promise.all([first, second]);
		expect([load.block?.raw, load.error]).toEqual(['{ b }', null]);

		const third = load.load(request('c.txt'));
		pending[2].settle(false, 'No block found at path ["t"]');
		await third;
		expect([load.block, load.error]).toEqual([null, 'No block found at path ["t"]']);
	});
});
