// What a sprite icon shows until its picture is there: the label's first letter.

/** The first character of the trimmed label, upper-cased; "?" for an empty label. */
export function spriteLetter(label: string): string {
	const first = [...label.trim()][0];
	return first === undefined ? '?' : first.toUpperCase();
}
