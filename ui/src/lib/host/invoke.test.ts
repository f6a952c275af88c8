// Tests of command calls and the host operations built on them, against a stubbed fetch.
import { afterEach, describe, expect, it, vi } from 'vitest';
import { answerBytes, currentWindow, invoke, openDialog, openUrl } from './index';

function answer(status: number, body: BodyInit | null, type: string) {
	const fetchMock = vi.fn(async (_url: string, _init?: RequestInit) =>
		new Response(body, { status, headers: { 'Content-Type': type } })
	);
	vi.stubGlobal('fetch', fetchMock);
	return fetchMock;
}

afterEach(() => {
	vi.unstubAllGlobals();
});

describe('invoke', () => {
	it.each([
		['null', null],
		['true', true],
		['0', 0],
		['"text"', 'text'],
		['[]', []],
		['{"a":[1,"b"],"c":null}', { a: [1, 'b'], c: null }]
	])('resolves a JSON answer %s to its value', async (body, value) => {
		answer(200, body, 'application/json');
		await expect(invoke('any')).resolves.toStrictEqual(value);
	});

	it.each([
		['bytes that are not JSON', [0x00, 0x01, 0x7f, 0x80, 0xfe, 0xff]],
		['bytes that look like JSON', [...new TextEncoder().encode('null')]],
		['no bytes', []]
	])('resolves a binary answer with %s to an ArrayBuffer of exactly those bytes', async (_, bytes) => {
		answer(200, new Uint8Array(bytes), 'application/octet-stream');
		const result = await invoke<ArrayBuffer>('get_map_image');
		expect(result).toBeInstanceOf(ArrayBuffer);
		expect([...new Uint8Array(result)]).toStrictEqual(bytes);
	});

	it.each([
		[404, 'Command no_such_command not found'],
		[403, 'Operation plugin:window|close is not allowed'],
		[500, 'Native dialogs are not available without the window'],
		[500, ''],
		[500, '{"not":"parsed"}']
	])('rejects a %i answer with its body text itself: %j', async (status, text) => {
		answer(status, text, 'text/plain');
		await expect(invoke('any')).rejects.toBe(text);
	});

	it('rejects a request that never reaches the host with its error text', async () => {
		vi.stubGlobal('fetch', vi.fn(async () => Promise.reject(new TypeError('Failed to fetch'))));
		await expect(invoke('any')).rejects.toBe('Failed to fetch');
	});

	it.each([
		['invalidate_caches', '/__rk/invoke/invalidate_caches'],
		['plugin:dialog|open', '/__rk/invoke/plugin%3Adialog%7Copen'],
		['plugin:window|set_size', '/__rk/invoke/plugin%3Awindow%7Cset_size'],
		['a b/c?d#e&f', '/__rk/invoke/a%20b%2Fc%3Fd%23e%26f'],
		['größe', '/__rk/invoke/gr%C3%B6%C3%9Fe']
	])('posts %j to %s', async (name, url) => {
		const fetchMock = answer(200, 'null', 'application/json');
		await invoke(name);
		expect(fetchMock).toHaveBeenCalledTimes(1);
		expect(fetchMock.mock.calls[0][0]).toBe(url);
	});

	it.each([
		['no arguments', undefined, '{}'],
		['an empty object', {}, '{}'],
		['nested values', { path: '/mods/a "b"', ids: [1, 2], on: false }, '{"path":"/mods/a \\"b\\"","ids":[1,2],"on":false}']
	])('sends %s as a same-origin JSON object body', async (_, args, body) => {
		const fetchMock = answer(200, 'null', 'application/json');
		await invoke('any', args);
		const init = fetchMock.mock.calls[0][1]!;
		expect(init.method).toBe('POST');
		expect(init.credentials).toBe('same-origin');
		expect(new Headers(init.headers).get('Content-Type')).toBe('application/json');
		expect(init.body).toBe(body);
	});
});

describe('answerBytes', () => {
	const every = Array.from({ length: 256 }, (_, b) => b);
	it.each([
		['no bytes', '', []],
		['one byte, two padding characters', 'AA==', [0]],
		['two bytes, one padding character', '//8=', [0xff, 0xff]],
		['three bytes, no padding', 'iVBO', [0x89, 0x50, 0x4e]],
		['every byte value in order', btoa(String.fromCharCode(...every)), every]
	])('reads %s', (_, field, bytes) => {
		const result = answerBytes(field);
		expect(result).toBeInstanceOf(Uint8Array);
		expect([...result]).toStrictEqual(bytes);
	});
});

describe('host operations', () => {
	const win = currentWindow();
	it.each([
		['openDialog', () => openDialog({ directory: true, title: 'Pick' }), 'plugin:dialog|open', { directory: true, title: 'Pick' }, '"/home/a"', '/home/a'],
		['openDialog cancelled', () => openDialog(), 'plugin:dialog|open', {}, 'null', null],
		['openDialog multiple', () => openDialog({ multiple: true, filters: [{ name: 'Images', extensions: ['png', 'dds'] }] }), 'plugin:dialog|open', { multiple: true, filters: [{ name: 'Images', extensions: ['png', 'dds'] }] }, '["/a","/b"]', ['/a', '/b']],
		['outerPosition', () => win.outerPosition(), 'plugin:window|outer_position', {}, '{"x":-5,"y":20}', { x: -5, y: 20 }],
		['outerSize', () => win.outerSize(), 'plugin:window|outer_size', {}, '{"width":800,"height":600}', { width: 800, height: 600 }],
		['isMaximized', () => win.isMaximized(), 'plugin:window|is_maximized', {}, 'true', true],
		['maximize', () => win.maximize(), 'plugin:window|maximize', {}, 'null', undefined],
		['unmaximize', () => win.unmaximize(), 'plugin:window|unmaximize', {}, 'null', undefined],
		['setSize', () => win.setSize({ width: 1024, height: 700 }), 'plugin:window|set_size', { width: 1024, height: 700 }, 'null', undefined],
		['setPosition', () => win.setPosition({ x: 0, y: -3 }), 'plugin:window|set_position', { x: 0, y: -3 }, 'null', undefined],
		['openUrl', () => openUrl('https://example.org/a?b=c'), 'plugin:opener|open_url', { url: 'https://example.org/a?b=c' }, 'null', undefined]
	])('%s calls %s with its arguments', async (_, call, name, args, body, value) => {
		const fetchMock = answer(200, body, 'application/json');
		await expect(call()).resolves.toStrictEqual(value);
		expect(fetchMock.mock.calls[0][0]).toBe(`/__rk/invoke/${encodeURIComponent(name)}`);
		expect(JSON.parse(fetchMock.mock.calls[0][1]!.body as string)).toStrictEqual(args);
	});

	it('passes a refused host operation on as its error text', async () => {
		answer(403, 'The URL file:///etc/passwd may not be opened', 'text/plain');
		await expect(openUrl('file:///etc/passwd')).rejects.toBe('The URL file:///etc/passwd may not be opened');
	});
});
