// The FNV-1a hash (32 bits) of a key's UTF-16 code units: a stable pick from a key for what has no value of
// its own yet (a colour, an icon frame).

export function fnv1a32(key: string): number {
	let h = 2166136261;
	for (let i = 0; i < key.length; i++) {
		h ^= key.charCodeAt(i);
		h = Math.imul(h, 16777619) >>> 0;
	}
	return h;
}
