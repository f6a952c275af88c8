// The colour of an area or region that exists only as a pending edit, until the next save gives it the core's.
import type { Rgb } from '$lib/edits/typedEdit';

/** FNV-1a (32 bits) over the key's UTF-16 code units, each byte of the hash lifted into 80..207. */
export function provisionalColor(key: string): Rgb {
	let h = 2166136261;
	for (let i = 0; i < key.length; i++) {
		h ^= key.charCodeAt(i);
		h = Math.imul(h, 16777619) >>> 0;
	}
	return [80 + (h & 127), 80 + ((h >>> 8) & 127), 80 + ((h >>> 16) & 127)];
}
