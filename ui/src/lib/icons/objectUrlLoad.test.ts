// Tests of a widget's own picture URL: shown when the answer is bytes, released on letting go, late answers never kept.
import { describe, expect, it } from 'vitest';
import { loadObjectUrl, pngBlob } from './objectUrlLoad';
import { fakeObjectUrls } from './objectUrls.fixture';

function deferred<T>() {
	let settle!: (ok: boolean, value: unknown) => void;
	const promise = new Promise<T>((resolve, reject) => (settle = (ok, value) => (ok ? resolve(value as T) : reject(value))));
	return { promise, settle };
}

const flush = () => new Promise((resolve) => setTimeout(resolve, 0));
const PNG = new Uint8Array([0x89, 0x50, 0x4e, 0x47]).buffer;

describe('loadObjectUrl', () => {
	it('shows the picture and releases it when let go', async () => {
		const { urls, live } = fakeObjectUrls();
		const shown: string[] = [];
		const release = loadObjectUrl(async () => PNG, pngBlob, (url) => shown.push(url), urls);
		await flush();
		expect([shown, [...live]]).toEqual([['blob:1'], ['blob:1']]);
		release();
		expect(live.size).toBe(0);
	});

	it('an answer after letting go is never shown and leaves no URL', async () => {
		const { urls, live } = fakeObjectUrls();
		const answer = deferred<ArrayBuffer>();
		const shown: string[] = [];
		const release = loadObjectUrl(() => answer.promise, pngBlob, (url) => shown.push(url), urls);
		release();
		answer.settle(true, PNG);
		await flush();
		expect([shown, live.size]).toEqual([[], 0]);
	});

	it.each([
		{ name: 'a failure', ok: false, value: 'File not found: gfx/interface/x.dds' },
		{ name: 'an answer that is not bytes', ok: true, value: { not: 'bytes' } }
	])('$name shows nothing', async ({ ok, value }) => {
		const { urls, live } = fakeObjectUrls();
		const shown: string[] = [];
		loadObjectUrl(() => (ok ? Promise.resolve(value) : Promise.reject(value)), pngBlob, (url) => shown.push(url), urls);
		await flush();
		expect([shown, live.size]).toEqual([[], 0]);
	});
});
