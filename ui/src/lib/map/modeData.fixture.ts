// Mode-data answers for tests, built as the core sends them.

/** An answer of `get_mode_data`: the header's UTF-8 length, the header, then the values little-endian. */
export function modeDataAnswer(header: string, values: number[]): ArrayBuffer {
	const text = new TextEncoder().encode(header);
	const bytes = new Uint8Array(4 + text.length + 2 * values.length);
	const view = new DataView(bytes.buffer);
	view.setUint32(0, text.length, true);
	bytes.set(text, 4);
	values.forEach((v, i) => view.setUint16(4 + text.length + 2 * i, v, true));
	return bytes.buffer;
}
