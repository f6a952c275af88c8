// Tests of the icon import: the strip per kind, when the button is disabled, the dialog, chaining on the pending
// strip, the queued step and preview, and a failure that queues nothing.
import { describe, expect, it } from 'vitest';
import { EditQueue } from '$lib/edits/EditQueue';
import type { OpenDialogOptions } from '$lib/host';
import { ICON_DIALOG, IconImport, importLabel, pendingStrip, stripPath, type ImportedIcon } from './iconImport.svelte';
import { fakeObjectUrls } from './objectUrls.fixture';

// The byte fields as the host writes them.
const base64 = (bytes: number[]) => btoa(String.fromCharCode(...bytes));
const TILE = base64([0x89, 0x50, 0x4e, 0x47]);

function setup(answers: (ImportedIcon | string)[], chosen: (string | null)[] = ['/pics/art.png', '/pics/art2.png']) {
	const calls: Record<string, unknown>[] = [];
	const dialogs: OpenDialogOptions[] = [];
	const { urls, live } = fakeObjectUrls();
	const importer = new IconImport({
		invoke: async <T>(command: string, args: Record<string, unknown> = {}) => {
			calls.push({ command, ...args });
			const answer = answers.shift()!;
			if (typeof answer === 'string') throw answer;
			return answer as T;
		},
		openDialog: async (options) => {
			dialogs.push(options);
			return chosen.shift() ?? null;
		},
		urls
	});
	return { importer, calls, dialogs, live, queue: new EditQueue() };
}

const answer = (file: string, strip: number[], frame: number): ImportedIcon => ({ file, strip: base64(strip), tilePng: TILE, frameW: 32, frameH: 32, frame });

describe('stripPath and importLabel', () => {
	it.each([
		{ kind: 'religions', path: 'gfx/interface/icon_religion.dds', label: 'Import religion icon' },
		{ kind: 'trade_goods', path: 'gfx/interface/resources.dds', label: 'Import trade good icon' },
		{ kind: 'ideas', path: null, label: 'Import trade good icon' }
	])('$kind', ({ kind, path, label }) => {
		expect([stripPath(kind), importLabel(kind)]).toEqual([path, label]);
	});
});

describe('IconImport.disabled', () => {
	it.each([
		{ name: 'a frame', frame: 0, disabled: false, result: false },
		{ name: 'frame -1', frame: -1, disabled: false, result: true },
		{ name: 'disabled by the owner', frame: 3, disabled: true, result: true }
	])('$name', ({ frame, disabled, result }) => {
		expect(setup([]).importer.disabled(frame, disabled)).toBe(result);
	});
});

describe('IconImport.run', () => {
	const target = (queue: EditQueue, kind: string, frame: number) => ({ installPath: '/game', modPath: '/mods/m', queue, kind, frame });

	it('imports into the religion strip: dialog, call, one queued step and the preview', async () => {
		const { importer, calls, dialogs, live, queue } = setup([answer('gfx/interface/icon_religion.dds', [1, 2, 3], 4)]);
		await importer.run(target(queue, 'religions', 4));
		expect(dialogs).toEqual([ICON_DIALOG]);
		expect(calls).toEqual([
			{ command: 'import_icon', installPath: '/game', modPath: '/mods/m', kind: 'religions', frame: 4, sourcePath: '/pics/art.png', pendingStrip: null }
		]);
		expect(queue.composites).toEqual([
			{ label: 'Import religion icon', edits: [{ kind: 'binaryAsset', file: 'gfx/interface/icon_religion.dds', bytes: [1, 2, 3] }] }
		]);
		expect([importer.preview, [...live], importer.running, importer.error]).toEqual(['blob:1', ['blob:1'], false, null]);
	});

	it('a second import sends the first answer strip as the pending strip and replaces the preview', async () => {
		const file = 'gfx/interface/resources.dds';
		const { importer, calls, live, queue } = setup([answer(file, [1, 1], 2), answer(file, [2, 2], 5)]);
		await importer.run(target(queue, 'trade_goods', 2));
		await importer.run(target(queue, 'trade_goods', 5));
		expect(calls.map((c) => c.pendingStrip)).toEqual([null, [1, 1]]);
		expect(queue.composites.map((c) => c.label)).toEqual(['Import trade good icon', 'Import trade good icon']);
		expect([importer.preview, [...live]]).toEqual(['blob:2', ['blob:2']]);
		importer.dispose();
		expect(live.size).toBe(0);
	});

	it('builds on a pending write of the strip from elsewhere, not on another strip', () => {
		const queue = new EditQueue();
		queue.push({ label: 'New trade good', edits: [{ kind: 'binaryAsset', file: 'gfx/interface/resources.dds', bytes: [7] }] });
		queue.push({ label: 'Import religion icon', edits: [{ kind: 'binaryAsset', file: 'gfx/interface/icon_religion.dds', bytes: [9] }] });
		expect(pendingStrip(queue, 'gfx/interface/resources.dds')).toEqual([7]);
		expect(pendingStrip(queue, 'gfx/interface/nothing.dds')).toBeNull();
	});

	it('a failure is kept as its text and queues nothing', async () => {
		const { importer, queue } = setup(['Failed to decode image /pics/art.png: unknown format']);
		await importer.run(target(queue, 'religions', 0));
		expect([importer.error, queue.composites.length, importer.preview]).toEqual(['Failed to decode image /pics/art.png: unknown format', 0, null]);
	});

	it.each([
		{ name: 'a cancelled dialog', kind: 'religions', frame: 0, chosen: [null], dialogs: 1 },
		{ name: 'frame -1', kind: 'religions', frame: -1, chosen: ['/pics/a.png'], dialogs: 0 },
		{ name: 'a kind without a strip', kind: 'ideas', frame: 0, chosen: ['/pics/a.png'], dialogs: 0 }
	])('$name calls nothing and queues nothing', async ({ kind, frame, chosen, dialogs }) => {
		const ctx = setup([], chosen);
		await ctx.importer.run(target(ctx.queue, kind, frame));
		expect([ctx.dialogs.length, ctx.calls.length, ctx.queue.composites.length]).toEqual([dialogs, 0, 0]);
	});
});
