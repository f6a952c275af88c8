// Tests of the flag replacement: the chooser's options, the queued step, the previews kept and revoked, and
// the failures that queue nothing.
import { describe, expect, it } from 'vitest';
import { EditQueue } from '$lib/edits/EditQueue';
import type { OpenDialogOptions } from '$lib/host';
import { FLAG_DIALOG, FlagReplacement, flagQueued, type FlagImages } from './flagReplacement.svelte';

// The files as the host writes byte fields: [0, 0, 2] and [0x89, 0x50] in base64.
const IMAGES: FlagImages = { tga: 'AAAC', preview: 'iVA=' };

function fixture({ picks = ['/pics/lion.png'] as (string | string[] | null)[], convert = async (): Promise<unknown> => IMAGES } = {}) {
	const queue = new EditQueue();
	const dialogs: OpenDialogOptions[] = [];
	const converted: unknown[] = [];
	const revoked: string[] = [];
	let made = 0;
	const flags = new FlagReplacement({
		queue,
		openDialog: async (options) => {
			dialogs.push(options);
			return picks.shift() ?? null;
		},
		invoke: async <T>(command: string, args?: Record<string, unknown>) => {
			converted.push([command, args]);
			return (await convert()) as T;
		},
		toUrl: () => `blob:preview-${++made}`,
		revoke: (url) => void revoked.push(url)
	});
	return { queue, flags, dialogs, converted, revoked };
}

describe('FlagReplacement.replace', () => {
	it('converts the chosen image and queues its TGA as the tag\'s flag, with a preview', async () => {
		const { queue, flags, dialogs, converted } = fixture();
		await flags.replace('SWE');
		expect(dialogs).toEqual([FLAG_DIALOG]);
		expect(FLAG_DIALOG).toEqual({
			title: 'Choose a flag image (PNG / JPG / BMP / TGA)',
			directory: false,
			multiple: false,
			filters: [{ name: 'Image', extensions: ['png', 'jpg', 'jpeg', 'bmp', 'tga'] }]
		});
		expect(converted).toEqual([['convert_flag', { path: '/pics/lion.png' }]]);
		expect(queue.composites).toEqual([
			{ label: 'Replace flag of SWE', edits: [{ kind: 'binaryAsset', file: 'gfx/flags/SWE.tga', bytes: [0, 0, 2] }] }
		]);
		expect([flags.pendingPreview('SWE'), flags.pendingPreview('DAN'), flags.converting, flags.error]).toEqual(['blob:preview-1', null, false, '']);
	});

	it.each<[string, (string | string[] | null)[]]>([
		['cancelled', [null]],
		['answered with a list', [['/a.png', '/b.png']]]
	])('does nothing when the chooser is %s', async (_name, picks) => {
		const { queue, flags, converted } = fixture({ picks });
		await flags.replace('SWE');
		expect([converted, queue.composites, flags.error]).toEqual([[], [], '']);
	});

	it('shows a failed conversion and queues nothing; the next try clears it', async () => {
		let fail = true;
		const { queue, flags } = fixture({
			picks: ['/pics/bad.png', '/pics/lion.png'],
			convert: async () => {
				if (fail) throw 'Failed to read image /pics/bad.png: not a PNG';
				return IMAGES;
			}
		});
		await flags.replace('SWE');
		expect([flags.error, flags.converting, queue.composites, flags.pendingPreview('SWE')]).toEqual([
			'Failed to read image /pics/bad.png: not a PNG',
			false,
			[],
			null
		]);
		fail = false;
		await flags.replace('SWE');
		expect([flags.error, queue.composites.length]).toEqual(['', 1]);
	});

	it('reads "converting" until the answer arrives and refuses a second start meanwhile', async () => {
		let answer!: (images: FlagImages) => void;
		const { flags, converted } = fixture({ convert: () => new Promise((resolve) => (answer = resolve)) });
		const first = flags.replace('SWE');
		await new Promise((resolve) => setTimeout(resolve, 0));
		expect(flags.converting).toBe(true);
		await flags.replace('SWE');
		answer(IMAGES);
		await first;
		expect([flags.converting, converted.length]).toEqual([false, 1]);
	});

	it('revokes the earlier preview of the same flag and hides the preview once the step is undone', async () => {
		const { queue, flags, revoked } = fixture({ picks: ['/a.png', '/b.png', '/c.png'] });
		await flags.replace('SWE');
		await flags.replace('SWE');
		expect([flags.pendingPreview('SWE'), revoked]).toEqual(['blob:preview-2', ['blob:preview-1']]);
		await flags.replace('DAN');
		queue.undo();
		queue.undo();
		expect([flags.pendingPreview('SWE'), flags.pendingPreview('DAN')]).toEqual(['blob:preview-2', null]);
		flags.dispose();
		expect(revoked).toEqual(['blob:preview-1', 'blob:preview-2', 'blob:preview-3']);
		expect(flags.pendingPreview('SWE')).toBeNull();
	});
});

describe('flagQueued', () => {
	it.each<[string, string, boolean]>([
		['gfx/flags/SWE.tga', 'SWE', true],
		['gfx/flags/SWE.tga', 'DAN', false],
		['gfx/flags/swe.tga', 'SWE', false]
	])('%s for %s: %s', (file, tag, queued) => {
		expect(flagQueued([{ label: 'x', edits: [{ kind: 'binaryAsset', file, bytes: [] }] }], tag)).toBe(queued);
	});

	it('a text edit of the flag path is no queued flag', () => {
		expect(flagQueued([{ label: 'x', edits: [{ kind: 'appendText', file: 'gfx/flags/SWE.tga', text: '' }] }], 'SWE')).toBe(false);
	});
});
