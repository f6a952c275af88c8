// Typed values that go into script as they stand (numbers, quoted texts), and what a field says when its text
// cannot go there.

// The core's number form: a sign, digits with a fraction and an exponent, no blanks.
export const SCRIPT_NUMBER = /^[+-]?(\d+\.?\d*|\.\d+)([eE][+-]?\d+)?$/;

const WHOLE_NUMBER = /^[+-]?\d+$/;

/** The text trimmed when it is a finite number as written in script; null otherwise. */
export function numberTextOf(text: string): string | null {
	const trimmed = text.trim();
	return SCRIPT_NUMBER.test(trimmed) && Number.isFinite(Number(trimmed)) ? trimmed : null;
}

/** The text trimmed when it is a whole number written with digits only (a sign allowed); null otherwise. */
export function wholeNumberTextOf(text: string): string | null {
	const trimmed = text.trim();
	return WHOLE_NUMBER.test(trimmed) ? trimmed : null;
}

// A quoted text has no escapes, so a double quote would end it early; a line break would spread it over lines.
const NOT_QUOTABLE = /["\r\n]/;

/** The text as it stands when it can be written between double quotes; null otherwise. */
export function quotedTextOf(text: string): string | null {
	return NOT_QUOTABLE.test(text) ? null : text;
}

export const WORD_MESSAGE = 'Type one word: no spaces, braces, quotes, "=" or "#".';
export const NUMBER_MESSAGE = 'Type a number, such as 12 or 0.5.';
export const WHOLE_NUMBER_MESSAGE = 'Type a whole number, such as 12.';
export const QUOTED_TEXT_MESSAGE = 'Type the text on one line, without double quotes.';
