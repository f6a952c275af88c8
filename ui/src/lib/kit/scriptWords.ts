// What a typed field may put into game script: one bare word, or a number in the core's form. A value that is
// neither would end the statement early, open a block or a comment, or read as another key.

// One bare word of game script: nothing that would end the token or start a block, quote or comment.
const WORD = /^[^\s={}"#]+$/;

// The core's number form: a sign, digits with a fraction and an exponent, no blanks.
export const NUMBER = /^[+-]?(\d+\.?\d*|\.\d+)([eE][+-]?\d+)?$/;

/** The text trimmed when it is one word; null otherwise. */
export function wordOf(text: string): string | null {
	const word = text.trim();
	return WORD.test(word) ? word : null;
}

/** The text trimmed when it is a finite number as written in script; null otherwise. */
export function numberTextOf(text: string): string | null {
	const trimmed = text.trim();
	return NUMBER.test(trimmed) && Number.isFinite(Number(trimmed)) ? trimmed : null;
}

export const WORD_MESSAGE = 'Type one word: no spaces, braces, quotes, "=" or "#".';
export const NUMBER_MESSAGE = 'Type a number, such as 12 or 0.5.';

/** Why the text cannot go into script as a word, or null when it can. */
export function wordError(text: string): string | null {
	return wordOf(text) === null ? WORD_MESSAGE : null;
}

/** Why the text cannot go into script as a number, or null when it can. */
export function numberError(text: string): string | null {
	return numberTextOf(text) === null ? NUMBER_MESSAGE : null;
}
