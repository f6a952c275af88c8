// Tests of the picker's index: the request, its status texts, a ready list that asks nothing, and the latest answer winning.
import { describe, expect, it } from 'vitest';
import { LOADING_INDEX, NO_MATCH, NO_SESSION, SpriteIndexLoad } from './spriteIndexLoad.svelte';
import type { SpriteEntry } from './spriteList';

const entry = (name: string): SpriteEntry => ({ name, texturefile: `gfx/interface/${name}.dds` });

function deferredInvoke() {
	const calls: { command: string; args: Record<string, unknown>; settle: (ok: boolean, value: unknown) => void }[] = [];
	const invoke = <T>(command: string, args: Record<string, unknown> = {}) =>
		new Promise<T>((resolve, reject) => calls.push({ command, args, settle: (ok, value) => (ok ? resolve(value as T) : reject(value)) }));
	return { invoke, calls };
}

describe('SpriteIndexLoad', () => {
	it.each([
		{ name: 'entries', ok: true, answer: [entry('mission_a')], entries: ['mission_a'], status: null },
		{ name: 'an empty answer', ok: true, answer: [], entries: [], status: NO_MATCH },
		{ name: 'a failure', ok: false, answer: 'Base game not found: /nope', entries: [], status: 'Could not load sprites: Base game not found: /nope' }
	])('shows $name', async ({ ok, answer, entries, status }) => {
		const { invoke, calls } = deferredInvoke();
		const index = new SpriteIndexLoad(invoke);
		const done = index.load('/game', null, 'mission_');
		expect([index.status, index.loading]).toEqual([LOADING_INDEX, true]);
		expect(calls.map((c) => [c.command, c.args])).toEqual([['get_sprite_index', { installPath: '/game', modPath: null, prefixFilter: 'mission_' }]]);
		calls[0].settle(ok, answer);
		await done;
		expect([index.entries.map((e) => e.name), index.status, index.loading]).toEqual([entries, status, false]);
	});

	it('without an installation asks nothing and says there is no session', async () => {
		const { invoke, calls } = deferredInvoke();
		const index = new SpriteIndexLoad(invoke);
		await index.load('', null, '');
		expect([calls.length, index.status]).toEqual([0, NO_SESSION]);
	});

	it('a ready list is shown as it is and never asks the index', async () => {
		const { invoke, calls } = deferredInvoke();
		const index = new SpriteIndexLoad(invoke);
		await index.load('', null, 'x', []);
		await index.load('/game', null, 'x', [entry('GFX_a')]);
		expect([calls.length, index.entries.map((e) => e.name), index.status]).toEqual([0, ['GFX_a'], null]);
	});

	it('drops an older answer that arrives after a newer request', async () => {
		const { invoke, calls } = deferredInvoke();
		const index = new SpriteIndexLoad(invoke);
		const first = index.load('/game', null, 'a');
		const second = index.load('/game', null, 'b');
		calls[1].settle(true, [entry('b_1')]);
		await second;
		calls[0].settle(true, [entry('a_1')]);
		await first;
		expect(index.entries.map((e) => e.name)).toEqual(['b_1']);
	});
});
