// The core's headered answers (mode data, icon atlases): a little-endian u32 length, that many bytes of UTF-8
// JSON holding one object, then the payload to the end.

export interface HeaderedPayload {
	header: Record<string, unknown>;
	/** Byte offset of the payload in the answer. */
	start: number;
}

/** `what` names the answer in the errors ("Mode data", "Icon atlas"). */
export function readHeaderedPayload(bytes: ArrayBuffer, what: string): HeaderedPayload {
	if (bytes.byteLength < 4) throw new Error(`${what} too short: ${bytes.byteLength} bytes, the header length needs 4`);
	const headerLength = new DataView(bytes).getUint32(0, true);
	const start = 4 + headerLength;
	if (start > bytes.byteLength) throw new Error(`${what} header of ${headerLength} bytes runs past the end of the ${bytes.byteLength}-byte answer`);
	let header: unknown;
	try {
		header = JSON.parse(new TextDecoder().decode(new Uint8Array(bytes, 4, headerLength)));
	} catch (e) {
		throw new Error(`${what} header is not valid JSON: ${e instanceof Error ? e.message : String(e)}`);
	}
	if (typeof header !== 'object' || header === null || Array.isArray(header)) throw new Error(`${what} header is not a JSON object`);
	return { header: header as Record<string, unknown>, start };
}
