// Host events: one shared Server-Sent Events stream, each event name dispatched to its listeners.

export interface HostEvent<T> {
	event: string;
	payload: T;
}

let source: EventSource | undefined;

/** Subscribes to one host event; resolves with the function that ends the subscription. */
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
	return () => stream.removeEventListener(event, listener);
}
