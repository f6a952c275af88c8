// What the text of an object's block tells of its direct children where the record leaves it open (whether a
// colour or a sub-group container is written at all): a token scan that passes over quoted texts and comments.
import { asciiLower } from '$lib/edits/typedEdit';

type TokenKind = 'word' | 'string' | '=' | '{' | '}';

interface Token {
	kind: TokenKind;
	start: number;
	end: number;
}

const SPACE = /\s/;
const WORD_END = /[\s={}"#]/;

function tokensOf(text: string): Token[] {
	const tokens: Token[] = [];
	let i = 0;
	while (i < text.length) {
		const c = text[i];
		if (SPACE.test(c)) {
			i++;
		} else if (c === '#') {
			const end = text.indexOf('\n', i);
			i = end < 0 ? text.length : end + 1;
		} else if (c === '"') {
			const close = text.indexOf('"', i + 1);
			const end = close < 0 ? text.length : close + 1;
			tokens.push({ kind: 'string', start: i, end });
			i = end;
		} else if (c === '=' || c === '{' || c === '}') {
			tokens.push({ kind: c, start: i, end: i + 1 });
			i++;
		} else {
			let end = i + 1;
			while (end < text.length && !WORD_END.test(text[end])) end++;
			tokens.push({ kind: 'word', start: i, end });
			i = end;
		}
	}
	return tokens;
}

/**
 * The index of the first `key =` directly inside the text's first block (with `block`, the first `key = {`),
 * letter case aside; -1 when there is none.
 */
function firstChildAt(text: string, tokens: readonly Token[], key: string, block: boolean): number {
	const wanted = asciiLower(key);
	let depth = 0;
	for (let i = 0; i < tokens.length; i++) {
		const token = tokens[i];
		if (token.kind === '{') {
			depth++;
		} else if (token.kind === '}') {
			depth--;
			if (depth <= 0) return -1;
		} else if (depth === 1 && token.kind === 'word' && asciiLower(text.slice(token.start, token.end)) === wanted && tokens[i + 1]?.kind === '=') {
			if (!block || tokens[i + 2]?.kind === '{') return i;
		}
	}
	return -1;
}

/**
 * The body (between its braces, trimmed) of the first child block keyed `key` directly inside the text's first
 * block, letter case aside as block paths address it; null when that block has none. The text is a block from
 * its "{" (a record's `raw`) or a whole statement `key = { … }` (a pending object's).
 */
export function childBlockBody(text: string, key: string): string | null {
	const tokens = tokensOf(text);
	const at = firstChildAt(text, tokens, key, true);
	if (at < 0) return null;
	const open = tokens[at + 2];
	let inner = 0;
	for (let j = at + 2; j < tokens.length; j++) {
		if (tokens[j].kind === '{') inner++;
		else if (tokens[j].kind === '}' && --inner === 0) return text.slice(open.end, tokens[j].start).trim();
	}
	return text.slice(open.end).trim();
}

/**
 * The value (quotes removed) of the first child line `key = value` directly inside the text's first block,
 * letter case aside; null when that block has none, or when its first child of the key holds a block.
 */
export function childScalar(text: string, key: string): string | null {
	const tokens = tokensOf(text);
	const at = firstChildAt(text, tokens, key, false);
	const value = at < 0 ? undefined : tokens[at + 2];
	if (value === undefined || (value.kind !== 'word' && value.kind !== 'string')) return null;
	const written = text.slice(value.start, value.end);
	return value.kind === 'string' ? written.slice(1, written.endsWith('"') && written.length > 1 ? -1 : undefined) : written;
}
