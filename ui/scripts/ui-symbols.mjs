// The symbols the UI shows, read from its sources: every non-ASCII sign (Unicode's symbol categories, and the
// fullwidth forms of the ASCII signs, such as "＋" and "－") in ui/src outside the unit tests, whose strings are
// test data. Letters, digits and punctuation are text and keep the text's font.
import { readdirSync, readFileSync } from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

export const uiSourceDir = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../src');

const SOURCE = /\.(svelte|ts|js|css|html)$/;
const UNIT_TEST = /\.test\.(ts|js)$/;

/** Whether the character is a sign: a symbol, or the fullwidth form of an ASCII sign. */
export function isSign(char) {
	const cp = char.codePointAt(0);
	if (cp < 0x80) return false;
	if (/\p{S}/u.test(char)) return true;
	return cp >= 0xff01 && cp <= 0xff5e && !/[\p{L}\p{N}]/u.test(char);
}

/** Pictographs outside the Basic Multilingual Plane ("📅", "🗑"): the colour emoji font draws them. */
export const isPictograph = (char) => char.codePointAt(0) > 0xffff;

function sourceFiles(dir) {
	return readdirSync(dir, { withFileTypes: true }).flatMap((entry) => {
		const full = path.join(dir, entry.name);
		if (entry.isDirectory()) return sourceFiles(full);
		return SOURCE.test(entry.name) && !UNIT_TEST.test(entry.name) ? [full] : [];
	});
}

/** The UI's signs, each once, in code point order. */
export function uiSymbols(dir = uiSourceDir) {
	const found = new Set();
	for (const file of sourceFiles(dir)) {
		for (const char of readFileSync(file, 'utf8')) if (isSign(char)) found.add(char);
	}
	return [...found].sort((a, b) => a.codePointAt(0) - b.codePointAt(0));
}
