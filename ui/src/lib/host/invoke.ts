// Command calls to the host over the loopback bridge: one POST per call, the answer as JSON or bytes.

/** A host call as the modules that are handed one take it: the host's own, or a test's. */
export type Invoke = <T>(command: string, args?: Record<string, unknown>) => Promise<T>;

/**
 * Calls a host command (or a "plugin:" host operation) and resolves with its answer: the parsed
 * JSON value, or an ArrayBuffer for a binary answer. Rejects with the host's error text itself.
 */
export async function invoke<T = unknown>(
	name: string,
	args: Record<string, unknown> = {}
): Promise<T> {
	let response: Response;
	try {
		response = await fetch(`/__rk/invoke/${encodeURIComponent(name)}`, {
			method: 'POST',
			credentials: 'same-origin',
			headers: { 'Content-Type': 'application/json' },
			body: JSON.stringify(args)
		});
	} catch (error) {
		// Callers show rejections as text; a failed request is no different from a host error.
		throw error instanceof Error ? error.message : String(error);
	}
	if (!response.ok) throw await response.text();
	const type = response.headers.get('Content-Type') ?? '';
	if (type.startsWith('application/octet-stream')) return (await response.arrayBuffer()) as T;
	return (await response.json()) as T;
}

/**
 * A byte field of a JSON answer (an imported icon's strip and tile, say) as its bytes: the host writes such a field
 * as a base64 string, a third larger than the bytes, where a list of numbers took three to four times their size.
 */
export function answerBytes(field: string): Uint8Array<ArrayBuffer> {
	const text = atob(field);
	const bytes = new Uint8Array(text.length);
	for (let i = 0; i < text.length; i++) bytes[i] = text.charCodeAt(i);
	return bytes;
}
