// The colour of an area or region that exists only as a pending edit, until the next save gives it the core's.
import type { Rgb } from '$lib/edits/typedEdit';
import { fnv1a32 } from '$lib/kit/fnv1a';

/** Each byte of the key's FNV-1a hash lifted into 80..207. */
export function provisionalColor(key: string): Rgb {
	const h = fnv1a32(key);
	return [80 + (h & 127), 80 + ((h >>> 8) & 127), 80 + ((h >>> 16) & 127)];
}
