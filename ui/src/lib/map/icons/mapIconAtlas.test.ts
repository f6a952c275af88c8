// Tests of the shown mode's icon atlas: its answer decoded, decoded answers shown, failures showing none, and
// every bitmap closed once a newer mode took its place.
import { describe, expect, it } from 'vitest';
import { decodeIconAtlas, MapIconAtlas } from './mapIconAtlas.svelte';
import { modeDataAnswer } from '../modes/modeData.fixture';

const ANSWER = modeDataAnswer('{"kind":"trade_goods","frameW":32,"frameH":32,"count":2,"index":{"grain":1}}', []);

/** Decodes that resolve when the test says so, each into a bitmap that records its closing. */
function decoder() {
	const pending: { resolve: () => void; reject: () => void; bitmap: ImageBitmap & { closed: boolean } }[] = [];
	const decode = () =>
		new Promise<ImageBitmap>((resolve, reject) => {
			const bitmap = { closed: false } as ImageBitmap & { closed: boolean };
			bitmap.close = () => {
				bitmap.closed = true;
			};
			pending.push({ resolve: () => resolve(bitmap), reject: () => reject(new Error('bad PNG')), bitmap });
		});
	return { decode, pending };
}

describe('MapIconAtlas', () => {
	it('shows a decoded answer with its index', async () => {
		const { decode, pending } = decoder();
		const icons = new MapIconAtlas(decode);
		const shown = icons.show(ANSWER);
		pending[0].resolve();
		await shown;
		expect(icons.atlas?.image).toBe(pending[0].bitmap);
		expect(icons.atlas?.index.get('grain')).toBe(1);
	});

	it.each([
		{ name: 'a failed load (null)', answer: null },
		{ name: 'a mode without an atlas', answer: undefined },
		{ name: 'an unreadable answer', answer: new ArrayBuffer(2) }
	])('shows none for $name', async ({ answer }) => {
		const icons = new MapIconAtlas(decoder().decode);
		await icons.show(answer);
		expect(icons.atlas).toBeNull();
	});

	it('shows none when the PNG cannot be decoded', async () => {
		const { decode, pending } = decoder();
		const icons = new MapIconAtlas(decode);
		const shown = icons.show(ANSWER);
		pending[0].reject();
		await shown;
		expect(icons.atlas).toBeNull();
	});

	it('closes the shown bitmap on a mode switch', async () => {
		const { decode, pending } = decoder();
		const icons = new MapIconAtlas(decode);
		const shown = icons.show(ANSWER);
		pending[0].resolve();
		await shown;
		icons.drop();
		expect(pending[0].bitmap.closed).toBe(true);
		expect(icons.atlas).toBeNull();
	});

	it('closes a bitmap decoded after a newer switch, and keeps the newer one', async () => {
		const { decode, pending } = decoder();
		const icons = new MapIconAtlas(decode);
		const first = icons.show(ANSWER);
		const second = icons.show(ANSWER);
		pending[1].resolve();
		await second;
		pending[0].resolve();
		await first;
		expect(pending[0].bitmap.closed).toBe(true);
		expect(pending[1].bitmap.closed).toBe(false);
		expect(icons.atlas?.image).toBe(pending[1].bitmap);
	});
});

describe('decodeIconAtlas', () => {
	it('keeps the frame size, the count and the index beside the decoded PNG', async () => {
		const bitmap = { close() {} } as ImageBitmap;
		let decoded: Blob | null = null;
		const answer = modeDataAnswer('{"kind":"development","frameW":28,"frameH":28,"count":3,"index":{"base_tax":0,"base_manpower":2}}', [0x5089]);
		const atlas = await decodeIconAtlas(answer, async (png) => {
			decoded = png;
			return bitmap;
		});
		expect(atlas).toEqual({ image: bitmap, frameW: 28, frameH: 28, count: 3, index: new Map([['base_tax', 0], ['base_manpower', 2]]) });
		expect(decoded!.type).toBe('image/png');
		expect([...new Uint8Array(await decoded!.arrayBuffer())]).toEqual([0x89, 0x50]);
	});
});
