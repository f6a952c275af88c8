// Host events: one shared Server-Sent Events stream, each event name dispatched to its listeners.

export interface HostEvent<T> {
	event: string;
	payload: T;
}

let source: EventSource | undefined;

/** Subscribes to one host event; resolves, once the stream is connected, with the function that ends the subscription. */
export async function listen<T = unknown>(
	event: string,
	handler: (e: HostEvent<T>) => void
): Promise<() => void> {
	source ??= new EventSource('/__rk/events');
	const stream = source;
	const listener = (message: Event) => {
		handler({ event, payload: JSON.parse((message as MessageEvent<string>).data) as T });
	};
	stream.addEventListener(event, listener);
	await connected(stream);
	return () => stream.removeEventListener(event, listener);
}

/**
 * Waits while the stream is still connecting: the host sends an event only to streams it already holds, so
 * a call made right after subscribing could otherwise raise its event before the stream is there.
 */
function connected(stream: EventSource): Promise<void> {
	if (stream.readyState !== 0) return Promise.resolve();
	return new Promise((resolve) => {
		const done = () => {
			stream.removeEventListener('open', done);
			stream.removeEventListener('error', done);
			resolve();
		};
		stream.addEventListener('open', done);
		stream.addEventListener('error', done);
	});
}
