// A typed number that goes into script as it stands, and what a field says when its text cannot go there.

// The core's number form: a sign, digits with a fraction and an exponent, no blanks.
export const SCRIPT_NUMBER = /^[+-]?(\d+\.?\d*|\.\d+)([eE][+-]?\d+)?$/;

/** The text trimmed when it is a finite number as written in script; null otherwise. */
export function numberTextOf(text: string): string | null {
	const trimmed = text.trim();
	return SCRIPT_NUMBER.test(trimmed) && Number.isFinite(Number(trimmed)) ? trimmed : null;
}

export const WORD_MESSAGE = 'Type one word: no spaces, braces, quotes, "=" or "#".';
export const NUMBER_MESSAGE = 'Type a number, such as 12 or 0.5.';
