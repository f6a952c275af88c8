// Command calls to the host over the loopback bridge: one POST per call, the answer as JSON or bytes.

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
