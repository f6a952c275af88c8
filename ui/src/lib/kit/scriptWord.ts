// One bare word of game script, the form of every typed value that goes into a file as it stands.

// Nothing that would end the token or start a block, quote or comment.
const WORD = /^[^\s={}"#]+$/;

/** A typed game key (a culture, religion or trade goods key when no list offers one); null unless it is one word. */
export function keyOf(text: string): string | null {
	const key = text.trim();
	return WORD.test(key) ? key : null;
}
