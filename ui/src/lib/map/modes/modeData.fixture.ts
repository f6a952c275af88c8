// Mode data for tests: answers built as the core sends them, and parsed categorical data.
import type { ModeData } from './modeData';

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

/** Categorical mode data: one group per key (black), and each province's group index or `NO_VALUE`. */
export function categoricalModeData(keys: string[], values: number[]): ModeData {
	return {
		kind: 'categorical',
		groups: keys.map((key) => ({ key, label: key, color: [0, 0, 0] })),
		maxId: values.length - 1,
		valueScale: null,
		values: new Uint16Array(values),
		stripes: []
	};
}
