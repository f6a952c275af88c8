// The keys modders type for new script objects (decisions, missions, series): the rule they must follow and
// the readable title a key stands for until it is localised.

// A lower-case letter first, then lower-case letters, digits and "_": what every new object's key is held to.
const NEW_OBJECT_KEY = /^[a-z][a-z0-9_]*$/;

/** Whether a typed key (already trimmed) may name a new object. */
export function isValidObjectKey(key: string): boolean {
	return NEW_OBJECT_KEY.test(key);
}

/** What a view puts around the key of its kind: a prefix the key must begin with, the key of an empty name. */
export interface KeyShape {
	/** Put in front of a key that does not begin with it already. */
	prefix?: string;
	/** The key when nothing is left of the name; "key" unless given. */
	fallback?: string;
}

/**
 * The key a typed name stands for: lower-cased, decomposed (NFKD), each run of characters other than a to z and
 * 0 to 9 one "_", no "_" at either end, the shape's prefix in front; its fallback when nothing is left. An
 * accented letter splits: è gives "e_".
 */
export function keyFromName(name: string, shape: KeyShape = {}): string {
	const key = name
		.toLowerCase()
		.normalize('NFKD')
		.replace(/[^a-z0-9]+/g, '_')
		.replace(/^_+|_+$/g, '');
	if (key === '') return shape.fallback ?? 'key';
	const prefix = shape.prefix ?? '';
	return key.startsWith(prefix) ? key : `${prefix}${key}`;
}

/** The key split at "_", each part's first letter upper-cased, joined by spaces: my_decision reads My Decision. */
export function humanizeKey(key: string): string {
	return key
		.split('_')
		.map((part) => part.charAt(0).toUpperCase() + part.slice(1))
		.join(' ');
}
