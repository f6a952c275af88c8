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

/** A script number's value ("+1" is 1); null for text that is no number. */
export function scriptNumberOf(text: string): number | null {
	const number = numberTextOf(text);
	return number === null ? null : Number(number);
}

/**
 * A script value as a number field shows it: a number field takes no plus sign and shows nothing for "+1", so a
 * number is shown by its value; other text stays as written.
 */
export function numberFieldText(text: string): string {
	const value = scriptNumberOf(text);
	return value === null ? text : String(value);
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
