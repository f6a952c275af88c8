// The keys modders type for new script objects (decisions, missions, series): the rule they must follow and
// the readable title a key stands for until it is localised.

// A lower-case letter first, then lower-case letters, digits and "_": what every new object's key is held to.
const NEW_OBJECT_KEY = /^[a-z][a-z0-9_]*$/;

/** Whether a typed key (already trimmed) may name a new object. */
export function isNewObjectKey(key: string): boolean {
	return NEW_OBJECT_KEY.test(key);
}

/** The key split at "_", each part's first letter upper-cased, joined by spaces: my_decision reads My Decision. */
export function humanizeKey(key: string): string {
	return key
		.split('_')
		.map((part) => part.charAt(0).toUpperCase() + part.slice(1))
		.join(' ');
}
