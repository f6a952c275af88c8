// Tests of a picker's sprite pictures: one load per name, failures kept as their text, everything released at once.
import { describe, expect, it } from 'vitest';
import { fakeObjectUrls } from './objectUrls.fixture';
import { SpriteThumbnails } from './spriteThumbnails.svelte';

const PNG = new Uint8Array([0x89, 0x50, 0x4e, 0x47]);
const flush = () => new Promise((resolve) => setTimeout(resolve, 0));

function setup() {
	const { urls, live } = fakeObjectUrls();
	const asked: string[] = [];
	const pending: { name: string; settle: (ok: boolean) => void }[] = [];
	const loader = (name: string) => {
		asked.push(name);
		return new Promise<Uint8Array>((resolve, reject) =>
			pending.push({ name, settle: (ok) => (ok ? resolve(PNG.slice()) : reject(`Unsupported DDS format in ${name}`)) })
		);
	};
	return { thumbnails: new SpriteThumbnails(loader, urls), live, asked, pending };
}

describe('SpriteThumbnails', () => {
	it('loads a name once, however often it is asked for', async () => {
		const { thumbnails, asked, pending } = setup();
		thumbnails.request('GFX_a');
		thumbnails.request('GFX_a');
		expect(thumbnails.get('GFX_a')).toEqual({ state: 'loading' });
		pending[0].settle(true);
		await flush();
		thumbnails.request('GFX_a');
		expect(asked).toEqual(['GFX_a']);
		expect(thumbnails.get('GFX_a')).toEqual({ state: 'ok', url: 'blob:1' });
	});

	it('keeps a failure as its text and does not ask again', async () => {
		const { thumbnails, asked, pending } = setup();
		thumbnails.request('GFX_bad');
		pending[0].settle(false);
		await flush();
		thumbnails.request('GFX_bad');
		expect(thumbnails.get('GFX_bad')).toEqual({ state: 'error', error: 'Unsupported DDS format in GFX_bad' });
		expect(asked).toEqual(['GFX_bad']);
	});

	it('releases every URL at once, drops answers still to come, and loads again on request', async () => {
		const { thumbnails, live, asked, pending } = setup();
		thumbnails.request('GFX_a');
		thumbnails.request('GFX_b');
		pending[0].settle(true);
		await flush();
		thumbnails.releaseAll();
		pending[1].settle(true);
		await flush();
		expect([live.size, thumbnails.get('GFX_a'), thumbnails.get('GFX_b')]).toEqual([0, undefined, undefined]);
		thumbnails.request('GFX_a');
		expect(asked).toEqual(['GFX_a', 'GFX_b', 'GFX_a']);
	});

	it('a release with a new loader loads through it', () => {
		const { thumbnails } = setup();
		const other: string[] = [];
		thumbnails.releaseAll((name) => {
			other.push(name);
			return new Promise(() => {});
		});
		thumbnails.request('GFX_c');
		expect(other).toEqual(['GFX_c']);
	});
});
