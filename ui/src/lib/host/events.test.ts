// Tests of host event subscriptions, against a stand-in EventSource.
import { beforeEach, describe, expect, it, vi } from 'vitest';

class FakeEventSource extends EventTarget {
	static opened: FakeEventSource[] = [];
	constructor(readonly url: string) {
		super();
		FakeEventSource.opened.push(this);
	}
	emit(event: string, payload: unknown) {
		this.dispatchEvent(new MessageEvent(event, { data: JSON.stringify(payload) }));
	}
}

// Fresh modules per test: the shared stream is module state.
let host: typeof import('./index');
beforeEach(async () => {
	FakeEventSource.opened = [];
	vi.stubGlobal('EventSource', FakeEventSource);
	vi.resetModules();
	host = await import('./index');
	return () => vi.unstubAllGlobals();
});

function stream() {
	expect(FakeEventSource.opened).toHaveLength(1);
	return FakeEventSource.opened[0];
}

describe('listen', () => {
	it('opens one shared stream on the events path, and only when first needed', async () => {
		expect(FakeEventSource.opened).toHaveLength(0);
		await host.listen('fork-progress', () => {});
		await host.listen('fork-finished', () => {});
		await host.currentWindow().onMoved(() => {});
		expect(stream().url).toBe('/__rk/events');
	});

	it.each([
		['fork-progress', { copiedBytes: 10, totalBytes: 20, currentFile: 'a.txt' }],
		['fork-finished', { error: null, canceled: false, path: '/mods/x', name: 'x' }],
		['window:moved', { x: 3, y: -4 }],
		['window:resized', { width: 640, height: 480 }],
		['anything', null]
	])('hands %s to its own handlers only, with name and payload', async (name, payload) => {
		const names = ['fork-progress', 'fork-finished', 'window:moved', 'window:resized', 'anything'];
		const seen: [string, unknown][] = [];
		for (const n of names) await host.listen(n, (e) => seen.push([n, e]));
		stream().emit(name, payload);
		expect(seen).toStrictEqual([[name, { event: name, payload }]]);
	});

	it('stops calling a handler after its unlisten, leaving the others subscribed', async () => {
		const first = vi.fn();
		const second = vi.fn();
		const unlistenFirst = await host.listen('fork-progress', first);
		await host.listen('fork-progress', second);

		stream().emit('fork-progress', 1);
		unlistenFirst();
		unlistenFirst();
		stream().emit('fork-progress', 2);

		expect(first.mock.calls).toStrictEqual([[{ event: 'fork-progress', payload: 1 }]]);
		expect(second.mock.calls).toStrictEqual([
			[{ event: 'fork-progress', payload: 1 }],
			[{ event: 'fork-progress', payload: 2 }]
		]);
	});

	it.each(['open', 'error'])('waits for a connecting stream to report %s before resolving', async (outcome) => {
		class ConnectingEventSource extends FakeEventSource {
			readyState = 0;
		}
		vi.stubGlobal('EventSource', ConnectingEventSource);
		vi.resetModules();
		host = await import('./index');
		let resolved = false;
		const subscribed = host.listen('fork-finished', () => {}).then(() => (resolved = true));
		await new Promise((r) => setTimeout(r, 10));
		expect(resolved).toBe(false);
		stream().dispatchEvent(new Event(outcome));
		await subscribed;
		expect(resolved).toBe(true);
	});

	it.each([
		['onMoved', 'window:moved', { x: 1, y: 2 }],
		['onResized', 'window:resized', { width: 3, height: 4 }]
	] as const)('window %s follows %s until unlistened', async (method, name, payload) => {
		const handler = vi.fn();
		const unlisten = await host.currentWindow()[method](handler);
		stream().emit(name === 'window:moved' ? 'window:resized' : 'window:moved', { other: true });
		stream().emit(name, payload);
		unlisten();
		stream().emit(name, payload);
		expect(handler.mock.calls).toStrictEqual([[{ event: name, payload }]]);
	});
});
